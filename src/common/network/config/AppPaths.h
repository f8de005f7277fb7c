#pragma once

#include <QString>

namespace Zentrova {
namespace network {
namespace config {

// The application folder followed by a separator; creates nothing.
QString GetAppDirPath();
// The application's config/ folder with a trailing separator, created when missing;
// empty when it neither exists nor can be created.
QString GetConfigDir();
// A file of the config folder (GetConfigDir, a separator, the name); empty without that folder.
QString ConfigFilePath(const QString &fileName);
// The application folder's "temp" folder with a trailing separator, created
// when missing and kept private to the user, since programs are run from it;
// empty when it cannot be made so.
QString GetTempDirPath();
// config/networkproxy.ini; creates nothing but the config folder.
QString GetNetworkProxyIniPath();
// The goods plug-in's per-user ini file, users/<uid>/plugin/商品管理/ware.ini of
// the application folder, its folder created when missing; empty when the user
// id is not a plain folder name or the folder cannot be made.
QString GetWareIniPath(const QString &uid);
// The same for the order plug-in's trade.ini (users/<uid>/plugin/订单管理).
QString GetTradeIniPath(const QString &uid);

// An installed plug-in's folder, <application folder>/plugin/<title>, without a
// trailing separator; creates nothing.
QString GetSystemPluginDir(const QString &title);
// The installed order plug-in, <application folder>/plugin/订单管理/; creates nothing.
QString GetSystemTradePluginDir();
// The installed waybill templates, <application folder>/plugin/订单管理/Templates/;
// creates nothing.
QString GetSystemTemplatesDir();
// The user's waybill templates, users/<uid>/plugin/订单管理/Templates/ with a
// trailing separator. The order plug-in's folder is made when missing, the
// templates folder is not; empty when the uid is no plain folder name or the
// plug-in's folder cannot be made.
QString GetUserTemplatesDir(const QString &uid);

// Lets tests run against a temporary application folder; an empty text restores the real one.
void OverrideAppDirPath(const QString &dir);

} // namespace config
} // namespace network
} // namespace Zentrova
