/*
 * Paints a barcode by encoding the text twice. The first run uses a fixed bar height just to learn
 * the symbol's width and the size of its text band; FittingHeight derives from these the bar
 * height for the second run, and PaintVector scales and centres that result in the box. One Symbol
 * serves both runs and frees the encoder's memory when Draw returns.
 */
#include "TradePlugin/printing/ZintBarcode.h"

#include "TradePlugin/printing/PrintFonts.h"
#include "common/utils/ZLog.h"

#include <QFontMetricsF>
#include <QPainter>
#include <zint.h>

namespace Zentrova {
namespace trade {

namespace {

// Bar height of the trial encoding, in modules.
const float kTrialHeight = 50;

// Owns the encoder's handle. Copying is barred because two owners would delete the same pointer.
struct Symbol
{
    Symbol() : data(ZBarcode_Create()) {}
    ~Symbol() { ZBarcode_Delete(data); }
    Symbol(const Symbol &) = delete;
    Symbol &operator=(const Symbol &) = delete;
    zint_symbol *data;
};

bool Encode(zint_symbol *symbol, const QByteArray &utf8, float height)
{
    // Drops the output of the trial run, so its vector must not be used after this call.
    ZBarcode_Clear(symbol);
    symbol->symbology = BARCODE_CODE128;
    symbol->input_mode = UNICODE_MODE;
    symbol->show_hrt = 1;
    symbol->whitespace_width = 0;
    symbol->height = height;
    const int result = ZBarcode_Encode_and_Buffer_Vector(
        symbol, reinterpret_cast<const unsigned char *>(utf8.constData()), utf8.size(), 0);
    // Codes below ZINT_ERROR are warnings and still give a symbol. The vector is tested because
    // callers dereference it.
    return result < ZINT_ERROR && symbol->vector;
}

// Bars tall enough that the whole symbol has the box's aspect; vector units
// are two per module, the text band does not grow with the bars.
float FittingHeight(const zint_vector &trial, const QRectF &box)
{
    const float textBand = trial.height - 2 * kTrialHeight;
    // A 200 × 100 box with a trial 200 wide and 118 high: the text band is 118 - 100 = 18, wanted
    // is 100 - 18 = 82, so the bars get 41 modules. A very flat box would go below zero, hence the
    // minimum of 1.
    const float wanted = float(box.height() / box.width()) * trial.width - textBand;
    return qMax(1.0f, wanted / 2);
}

void PaintVector(QPainter *painter, const zint_vector &vector, const QRectF &box)
{
    // The smaller ratio keeps the symbol inside the box undistorted; the space left over is split
    // evenly by origin.
    const qreal scale = qMin(box.width() / vector.width, box.height() / vector.height);
    const QPointF origin(box.x() + (box.width() - vector.width * scale) / 2,
                         box.y() + (box.height() - vector.height * scale) / 2);
    for (const zint_vector_rect *bar = vector.rectangles; bar; bar = bar->next)
        painter->fillRect(QRectF(origin.x() + bar->x * scale, origin.y() + bar->y * scale, bar->width * scale,
                                 bar->height * scale),
                          Qt::black);
    for (const zint_vector_string *line = vector.strings; line; line = line->next) {
        QFont font = PrintFonts::LayoutFont(10);
        // The font size is in vector units and scales with the bars. It stays at 1 or more because
        // Qt refuses a pixel size of 0.
        font.setPixelSize(qMax(1, int(line->fsize * scale)));
        const QString text = QString::fromUtf8(reinterpret_cast<const char *>(line->text));
        // Measured for the painter's own device, since line->x is used as the middle of the text
        // and half the width is taken off.
        const qreal width = QFontMetricsF(font, painter->device()).horizontalAdvance(text);
        painter->setFont(font);
        painter->drawText(QPointF(origin.x() + line->x * scale - width / 2, origin.y() + line->y * scale), text);
    }
}

} // namespace

bool ZintBarcode::Draw(QPainter *painter, const QRectF &box, const QString &text)
{
    // FittingHeight divides by the box width, so an empty box has to stop here.
    if (!painter || box.width() <= 0 || box.height() <= 0)
        return false;
    const QByteArray utf8 = text.toUtf8();
    Symbol symbol;
    // The second height is computed from the trial vector before Encode is entered and clears it;
    // a failed trial skips the second run.
    if (!Encode(symbol.data, utf8, kTrialHeight)
        || !Encode(symbol.data, utf8, FittingHeight(*symbol.data->vector, box))) {
        ZLOG_ERROR("trade", QStringLiteral("条形码无法编码%1：%2").arg(text, QString::fromLatin1(symbol.data->errtxt)));
        return false;
    }
    // The font is put back afterwards; the pen stays black.
    const QFont kept = painter->font();
    painter->setPen(Qt::black);
    PaintVector(painter, *symbol.data->vector, box);
    painter->setFont(kept);
    return true;
}

} // namespace trade
} // namespace Zentrova
