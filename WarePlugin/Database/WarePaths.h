#pragma once

#include "common/network/config/UserPluginPaths.h"

#include <QString>
#include <QUrl>

namespace Zentrova {
namespace ware {

// The goods plug-in's folders below <app>/users/<uid>. Every function
// answers the empty text, creating nothing, for a uid that is not one plain
// folder name. Folder texts of the plug-in end with a separator.

using network::config::CurrentUid;
using network::config::GetUserDir;
using network::config::GetUserPluginDir;
using network::config::MakeUserPluginDir;
// The goods plug-in's folder, created when missing.
QString GetWarePluginDir(const QString &uid);
// The goods plug-in's folder; creates nothing.
QString GetWarePluginPath(const QString &uid);
// The pictures folder, created as one level below an existing plug-in folder;
// empty while the plug-in folder is missing.
QString GetUserImagesPath(const QString &uid);

// The goods preview's page: <app>/plugin/<plug-in name>/preview/preview.html.
QString GetPreviewPagePath();
// The plug-in's QML files: <app>/plugin/<plug-in name>/qml/, created when
// missing; empty when it can't be made.
QString GetQmlDir();
// The QML file of that name in that folder; no address without the folder,
// so nothing is looked for where the program happens to run.
QUrl QmlFileUrl(const QString &name);

} // namespace ware
} // namespace Zentrova
