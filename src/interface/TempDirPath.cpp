/*
 * Prepares the temp folder under the application folder and returns its path.
 */
#include "interface/TempDirPath.h"

#include "common/network/config/AppPaths.h"

#include <QDir>
#include <QFile>

namespace Zentrova {
namespace Interface {

QString GetTempDirPath()
{
    const QString dir = network::config::GetAppDirPath() + QStringLiteral("temp") + QDir::separator();
    // mkpath also succeeds on an existing folder, so the permissions are set again on each call.
    if (!QDir().mkpath(dir) || !QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        return QString();
    return dir;
}

} // namespace Interface
} // namespace Zentrova
