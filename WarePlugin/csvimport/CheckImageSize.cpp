#include "WarePlugin/csvimport/CheckImageSize.h"

#include "platform/picturegate/PictureGate.h"

#include <QFileInfo>
#include <QImageReader>

namespace Zentrova {
namespace ware {

// The gate judges the picture before Qt's reader looks at it.
bool CheckImageSize(const QSize &minimum, const QString &path, const QSize &maximum)
{
    if (path.trimmed().isEmpty() || maximum.width() < minimum.width() || maximum.height() < minimum.height()
        || !QFileInfo(path).isFile() || picture::PictureGate::JudgeFile(path) != picture::PictureGate::Fits)
        return false;
    QImageReader reader(path);
    if (!reader.canRead())
        return false;
    const QSize size = reader.size();
    return size.width() >= minimum.width() && size.height() >= minimum.height() && size.width() <= maximum.width()
           && size.height() <= maximum.height();
}

} // namespace ware
} // namespace Zentrova
