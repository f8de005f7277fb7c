#pragma once

#include <QImage>
#include <QString>

namespace Zentrova {
namespace mainframe {

// A QR code of a text, painted from zint's vector output, with its quiet zone.
class QrCodePicture
{
public:
    // side x side pixels, black on white; null for an empty text or one zint
    // cannot encode.
    static QImage Draw(const QString &text, int side);
};

} // namespace mainframe
} // namespace Zentrova
