#include "WarePlugin/csvimport/CheckImageSize.h"

#include "platform/picturegate/PictureGate.h"

#include <QFileInfo>

namespace Zentrova {
namespace ware {

// The gate decodes the picture once, within its bounds; it is measured as
// decoded.
bool CheckImageSize(const QSize &minimum, const QString &path, const QSize &maximum)
{
    if (path.trimmed().isEmpty() || maximum.width() < minimum.width() || maximum.height() < minimum.height()
        || !QFileInfo(path).isFile())
        return false;
    const picture::CheckedPicture checked = picture::PictureGate::LoadFile(path);
    const QSize size = checked.image.size();
    return checked.Passed() && size.width() >= minimum.width() && size.height() >= minimum.height()
           && size.width() <= maximum.width() && size.height() <= maximum.height();
}

} // namespace ware
} // namespace Zentrova
