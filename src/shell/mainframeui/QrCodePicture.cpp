/*
 * Encodes a text with zint and paints the resulting rectangles into a square image, returning a
 * null image at each failure.
 */
#include "shell/mainframeui/QrCodePicture.h"

#include <QPainter>

#include <zint.h>

namespace Zentrova {
namespace mainframe {

namespace {

QImage PaintModules(const zint_vector &vector, int side)
{
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // Maps zint's units to pixels: a vector 100 wide on a side of 200 is scaled by 2.
    painter.scale(side / double(vector.width), side / double(vector.height));
    for (const zint_vector_rect *rect = vector.rectangles; rect; rect = rect->next)
        painter.fillRect(QRectF(rect->x, rect->y, rect->width, rect->height), Qt::black);
    return image;
}

} // namespace

QImage QrCodePicture::Draw(const QString &text, int side)
{
    if (text.isEmpty() || side <= 0)
        return QImage();
    zint_symbol *symbol = ZBarcode_Create();
    if (!symbol)
        return QImage();
    symbol->symbology = BARCODE_QRCODE;
    symbol->input_mode = UNICODE_MODE;
    symbol->output_options |= BARCODE_QUIET_ZONES;
    const QByteArray utf8 = text.toUtf8();
    QImage image;
    // Codes below ZINT_ERROR are success or mere warnings, so the symbol is still usable.
    if (ZBarcode_Encode(symbol, reinterpret_cast<const unsigned char *>(utf8.constData()), utf8.size()) < ZINT_ERROR
        && ZBarcode_Buffer_Vector(symbol, 0) < ZINT_ERROR && symbol->vector)
        image = PaintModules(*symbol->vector, side);
    // Frees the vector too, so painting has to be finished by now.
    ZBarcode_Delete(symbol);
    return image;
}

} // namespace mainframe
} // namespace Zentrova
