#include "WarePlugin/Database/WareImageFiles.h"

#include "WarePlugin/Database/WarePaths.h"
#include "common/utils/PathUtils.h"

namespace Zentrova {
namespace ware {

bool IsRemoteImageName(const QString &name)
{
    return name.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
           || name.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

bool IsLocalImageName(const QString &name)
{
    return utils::IsSinglePathComponent(name) && !name.contains(QLatin1Char(':'));
}

QString LocalImageFilePath(const QString &uid, const QString &name)
{
    if (!IsLocalImageName(name))
        return QString();
    const QString dir = GetUserImagesPath(uid);
    return dir.isEmpty() ? QString() : dir + name;
}

} // namespace ware
} // namespace Zentrova
