#include "platform/picturegate/PictureGate.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

namespace Zentrova {
namespace picture {

QSize PictureGate::DeclaredSize(QIODevice *device)
{
    QImageReader reader(device);
    reader.setDecideFormatFromContent(true);
    return reader.size();
}

// A picture without a size of its own could be anything once decoded.
PictureGate::Verdict PictureGate::Judge(const QSize &declared)
{
    if (!declared.isValid() || declared.isEmpty())
        return Unreadable;
    return qint64(declared.width()) * declared.height() > kMaxPixels ? TooLarge : Fits;
}

PictureGate::Verdict PictureGate::JudgeBytes(const QByteArray &picture)
{
    QByteArray bytes(picture);
    QBuffer buffer(&bytes);
    return buffer.open(QIODevice::ReadOnly) ? Judge(DeclaredSize(&buffer)) : Unreadable;
}

PictureGate::Verdict PictureGate::JudgeFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? Judge(DeclaredSize(&file)) : Unreadable;
}

QString PictureGate::RefusalText(const QString &name, Verdict verdict)
{
    if (verdict == TooLarge)
        return QStringLiteral("picture refused, it declares more than %1 pixels: %2").arg(kMaxPixels).arg(name);
    return QStringLiteral("picture refused, its header tells no size: %1").arg(name);
}

} // namespace picture
} // namespace Zentrova
