#include "TradePlugin/printing/TemplatePicture.h"

#include "platform/picturegate/PictureGate.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QObject>

namespace Zentrova {
namespace trade {

QImage TemplatePicture::Read(const QString &path, QString *refusal)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return QImage();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QImage();
    using picture::PictureGate;
    const PictureGate::Verdict verdict = PictureGate::Judge(PictureGate::DeclaredSize(&file));
    // A format that can't tell its size before decoding is not read either.
    if (verdict == PictureGate::Unreadable)
        return QImage();
    if (info.size() > MaxFileBytes || verdict == PictureGate::TooLarge) {
        *refusal = RefusalText(path);
        return QImage();
    }
    file.seek(0);
    QImageReader reader(&file);
    reader.setDecideFormatFromContent(true);
    return reader.read();
}

QString TemplatePicture::RefusalText(const QString &path)
{
    return QObject::tr("模板图片%1过大，未加载！").arg(path);
}

} // namespace trade
} // namespace Zentrova
