#include "TradePlugin/printing/TemplatePicture.h"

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
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    const QSize size = reader.size();
    // A format that can't tell its size before decoding is not read either.
    if (!size.isValid())
        return QImage();
    if (info.size() > MaxFileBytes || qint64(size.width()) * size.height() > MaxPixels) {
        *refusal = RefusalText(path);
        return QImage();
    }
    return reader.read();
}

QString TemplatePicture::RefusalText(const QString &path)
{
    return QObject::tr("模板图片%1过大，未加载！").arg(path);
}

} // namespace trade
} // namespace Zentrova
