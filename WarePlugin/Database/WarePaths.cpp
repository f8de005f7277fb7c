/*
 * Works out where the plug-in's folders, pages and QML files lie, either below the user's plug-in
 * folder or below the program's own folder. An empty text means failure and passes down the chain:
 * GetUserImagesPath stops on an empty GetWarePluginPath, and QmlFileUrl turns an empty GetQmlDir
 * into an empty address.
 */
#include "WarePlugin/Database/WarePaths.h"

#include "common/network/config/AppPaths.h"

#include <QDir>
#include <QUrl>
#include <QObject>

namespace Zentrova {
namespace ware {

namespace {

// The database library is asked with the same, untranslated name.
QString WarePluginName()
{
    return QObject::tr("商品管理");
}

} // namespace

QString GetWarePluginDir(const QString &uid)
{
    return MakeUserPluginDir(uid, WarePluginName());
}

QString GetWarePluginPath(const QString &uid)
{
    return GetUserPluginDir(uid, WarePluginName());
}

QString GetUserImagesPath(const QString &uid)
{
    const QString pluginDir = GetWarePluginPath(uid);
    // Without this stop the folder would become the relative "images/", looked for and created
    // wherever the program was started.
    if (pluginDir.isEmpty())
        return QString();
    const QString dir = pluginDir + QStringLiteral("images") + QDir::separator();
    if (QDir(dir).exists() || QDir(pluginDir).mkdir(QStringLiteral("images")))
        return dir;
    return QString();
}

QString GetPreviewPagePath()
{
    return network::config::GetAppDirPath() + QStringLiteral("plugin/") + WarePluginName()
           + QStringLiteral("/preview/preview.html");
}

QString GetQmlDir()
{
    const QString dir = network::config::GetAppDirPath() + QStringLiteral("plugin/") + WarePluginName()
                        + QStringLiteral("/qml/");
    return QDir().mkpath(dir) ? dir : QString();
}

QUrl QmlFileUrl(const QString &name)
{
    const QString dir = GetQmlDir();
    return dir.isEmpty() ? QUrl() : QUrl::fromLocalFile(dir + name);
}

} // namespace ware
} // namespace Zentrova
