/*
 * Decides which local picture file may be uploaded by mapping a path to the current user's
 * pictures folder. Both functions look the bare file name up through LocalImageFilePath, so the
 * folder part of the input serves only for checking.
 */
#include "WarePlugin/request/UserImageFile.h"

#include "WarePlugin/Database/WareImageFiles.h"
#include "WarePlugin/Database/WarePaths.h"

#include <QDir>
#include <QFileInfo>

namespace Zentrova {
namespace ware {
namespace request {

QString UserImageFileOf(const QString &path)
{
    const QFileInfo file(path);
    const QString inFolder = LocalImageFilePath(CurrentUid(), file.fileName());
    // A file of the same name in another folder fails this comparison of absolute paths.
    if (inFolder.isEmpty() || QFileInfo(inFolder).absoluteFilePath() != file.absoluteFilePath())
        return QString();
    return inFolder;
}

QString LogoImageFile(const QString &logo)
{
    if (logo.isEmpty() || logo.contains(QLatin1String("http://"), Qt::CaseInsensitive))
        return QString();
    const QString uid = CurrentUid();
    const QString marker = QStringLiteral("users") + QDir::separator() + uid + QDir::separator() + QStringLiteral("images");
    const QFileInfo file(logo);
    if (file.isAbsolute() && !logo.contains(marker) && UserImageFileOf(logo).isEmpty())
        return QString();
    // Only the name survives: "old/a.jpg" is looked up as "a.jpg" in the current user's folder.
    return LocalImageFilePath(uid, file.fileName());
}

} // namespace request
} // namespace ware
} // namespace Zentrova
