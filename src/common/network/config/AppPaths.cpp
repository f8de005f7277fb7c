#include "common/network/config/AppPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace Zentrova {
namespace network {
namespace config {

namespace {

QString &AppDirOverride()
{
    static QString dir;
    return dir;
}

// The user id comes from the login reply: only a plain folder name may be
// joined to users/.
bool IsPlainUserFolderName(const QString &name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
           && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'));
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
    if (!QDir().mkpath(dir) || !QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        return QString();
    return dir;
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

namespace {

// users/<uid>/plugin/<plugin>/<fileName>, its folder made when missing;
// empty for a uid that is no plain folder name or a folder that cannot be made.
QString UserPluginFilePath(const QString &uid, const QString &plugin, const QString &fileName)
{
    if (!IsPlainUserFolderName(uid))
        return QString();
    const QChar sep = QDir::separator();
    const QString dir = GetAppDirPath() + QStringLiteral("users") + sep + uid + sep + QStringLiteral("plugin")
                        + sep + plugin;
    if (!QDir(dir).exists() && !QDir().mkpath(dir))
        return QString();
    return dir + sep + fileName;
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

QString GetSystemTemplatesDir()
{
    const QChar sep = QDir::separator();
    return GetAppDirPath() + QStringLiteral("plugin") + sep + QStringLiteral("订单管理") + sep
           + QStringLiteral("Templates") + sep;
}

QString GetUserTemplatesDir(const QString &uid)
{
    if (!IsPlainUserFolderName(uid))
        return QString();
    const QChar sep = QDir::separator();
    return GetAppDirPath() + QStringLiteral("users") + sep + uid + sep + QStringLiteral("plugin") + sep
           + QStringLiteral("订单管理") + sep + QStringLiteral("Templates") + sep;
}

void OverrideAppDirPath(const QString &dir)
{
    AppDirOverride() = dir;
}

} // namespace config
} // namespace network
} // namespace Zentrova

