#include "common/core/plugin/PluginDir.h"

#include <QCoreApplication>
#include <QDir>

namespace Zentrova {
namespace core {
namespace plugin {

namespace {

// Plug-in names come from the service server: only a plain folder name may
// be joined to the plug-in folder.
bool IsPlainName(const QString &name)
{
    return !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
           && name != QLatin1String(".") && name != QLatin1String("..");
}

} // namespace

QString GetPluginDir(const QString &name)
{
    if (!IsPlainName(name))
        return QString();
    const QString path = QCoreApplication::applicationDirPath() + QDir::separator()
                         + QStringLiteral("plugin") + QDir::separator() + name;
    if (QDir(path).exists() || QDir().mkpath(path))
        return path;
    return QString();
}

} // namespace plugin
} // namespace core
} // namespace Zentrova
