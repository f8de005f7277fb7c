#include "common/network/config/AppPaths.h"

#include <QCoreApplication>
#include <QDir>

namespace Zentrova {
namespace network {
namespace config {

namespace {

QString &AppDirOverride()
{
    static QString dir;
    return dir;
}

} // namespace

QString GetAppDirPath()
{
    const QString &overridden = AppDirOverride();
    const QString dir = overridden.isEmpty() ? QCoreApplication::applicationDirPath() : overridden;
    return dir + QDir::separator();
}

QString GetConfigDir()
{
    const QString dir = GetAppDirPath() + QStringLiteral("config") + QDir::separator();
    if (QDir(dir).exists() || QDir().mkdir(dir))
        return dir;
    return QString();
}

QString ConfigFilePath(const QString &fileName)
{
    // Without a config folder the name alone would point at the file-system root.
    const QString dir = GetConfigDir();
    return dir.isEmpty() ? QString() : dir + QDir::separator() + fileName;
}

QString GetNetworkProxyIniPath()
{
    return ConfigFilePath(QStringLiteral("networkproxy.ini"));
}

void OverrideAppDirPath(const QString &dir)
{
    AppDirOverride() = dir;
}

} // namespace config
} // namespace network
} // namespace Zentrova

