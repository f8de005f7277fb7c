/*
 * Builds the program's file and folder paths as text, all starting from GetAppDirPath, so that one
 * override moves every one of them. Some functions also create the folder they name, and those
 * answer an empty text on failure; a caller has to test for that before appending anything.
 * Per-user paths go through MakeUserPluginDir, which also refuses an unsuitable uid.
 */
#include "common/network/config/AppPaths.h"

#include "common/network/config/UserPluginPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace Zentrova {
namespace network {
namespace config {

namespace {

// A function-local static is built on first use, so paths can be asked for during static
// initialisation too. The reference lets OverrideAppDirPath write to it.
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

QString GetTempDirPath()
{
    const QString dir = GetAppDirPath() + QStringLiteral("temp") + QDir::separator();
    // mkpath also succeeds for a folder that exists, and the permissions are set on each call, so
    // a folder made earlier with wider rights is narrowed. The owner needs the execute right to
    // enter the folder.
    if (!QDir().mkpath(dir) || !QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        return QString();
    return dir;
}

QString GetConfigDir()
{
    const QString dir = GetAppDirPath() + QStringLiteral("config") + QDir::separator();
    // mkdir makes one level only, so the application folder itself must exist already.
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

namespace {

// users/<uid>/plugin/<plugin>/<fileName>, its folder made when missing;
// empty for a uid that is no plain folder name or a folder that cannot be made.
QString UserPluginFilePath(const QString &uid, const QString &plugin, const QString &fileName)
{
    const QString dir = MakeUserPluginDir(uid, plugin);
    return dir.isEmpty() ? QString() : dir + fileName;
}

} // namespace

QString GetWareIniPath(const QString &uid)
{
    return UserPluginFilePath(uid, QStringLiteral("商品管理"), QStringLiteral("ware.ini"));
}

QString GetTradeIniPath(const QString &uid)
{
    return UserPluginFilePath(uid, QStringLiteral("订单管理"), QStringLiteral("trade.ini"));
}

QString GetSystemPluginDir(const QString &title)
{
    return GetAppDirPath() + QStringLiteral("plugin") + QDir::separator() + title;
}

QString GetSystemTradePluginDir()
{
    return GetSystemPluginDir(QStringLiteral("订单管理")) + QDir::separator();
}

QString GetSystemTemplatesDir()
{
    return GetSystemTradePluginDir() + QStringLiteral("Templates") + QDir::separator();
}

QString GetUserTemplatesDir(const QString &uid)
{
    // The folder name is passed as the file name, so the helper creates the plug-in's folder and
    // merely appends this part.
    return UserPluginFilePath(uid, QStringLiteral("订单管理"), QStringLiteral("Templates") + QDir::separator());
}

void OverrideAppDirPath(const QString &dir)
{
    AppDirOverride() = dir;
}

} // namespace config
} // namespace network
} // namespace Zentrova

