#include "common/core/plugin/PluginDir.h"

#include "common/network/config/AppPaths.h"
#include "common/utils/PathUtils.h"

#include <QDir>

namespace Zentrova {
namespace core {
namespace plugin {

QString GetPluginDir(const QString &name)
{
    // Plug-in names come from the service server: only a single folder name
    // may be joined to the plug-in folder.
    if (!utils::IsSinglePathComponent(name))
        return QString();
    const QString path = network::config::GetAppDirPath() + QStringLiteral("plugin") + QDir::separator() + name;
    if (QDir(path).exists() || QDir().mkpath(path))
        return path;
    return QString();
}

} // namespace plugin
} // namespace core
} // namespace Zentrova
