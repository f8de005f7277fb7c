/*
 * Builds per-user folder paths in layers: GetUserDir checks the uid, GetUserPluginDir adds a
 * checked plug-in name, and MakeUserPluginDir creates the result. A refusal travels up as an empty
 * text.
 */
#include "common/network/config/UserPluginPaths.h"

#include "common/network/config/AppPaths.h"
#include "common/utils/HubnestHelp.h"
#include "common/utils/PathUtils.h"

#include <QDir>

namespace Zentrova {
namespace network {
namespace config {

QString CurrentUid()
{
    const hubnest::CurrentUser *user = utils::HubnestHelp::Instance()->GetCurrentUser();
    return user ? user->GetUid() : QString();
}

QString GetUserDir(const QString &uid)
{
    if (!utils::IsSinglePathComponent(uid))
        return QString();
    return GetAppDirPath() + QStringLiteral("users") + QDir::separator() + uid;
}

QString GetUserPluginDir(const QString &uid, const QString &pluginName)
{
    const QString userDir = GetUserDir(uid);
    // One return serves two cases: a refused uid passes on its empty text, and an empty plug-in
    // name yields the user folder without a trailing separator.
    if (userDir.isEmpty() || pluginName.isEmpty())
        return userDir;
    if (!utils::IsSinglePathComponent(pluginName))
        return QString();
    return userDir + QDir::separator() + QStringLiteral("plugin") + QDir::separator() + pluginName
           + QDir::separator();
}

QString MakeUserPluginDir(const QString &uid, const QString &pluginName)
{
    const QString dir = GetUserPluginDir(uid, pluginName);
    // The emptiness test comes first because QDir takes an empty path for the current folder.
    if (dir.isEmpty() || QDir(dir).exists() || QDir().mkpath(dir))
        return dir;
    return QString();
}

} // namespace config
} // namespace network
} // namespace Zentrova
