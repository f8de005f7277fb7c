#pragma once

#include <QString>

namespace Zentrova {
namespace network {
namespace config {

// The plug-ins' folders below <app>/users/<uid>, shared by every plug-in.
// Each answers the empty text, creating nothing, for a uid that is not one
// plain folder name. Plug-in folder texts end with a separator.

// The uid of Hubnest's current user; empty without one.
QString CurrentUid();
// <app>/users/<uid>, without a trailing separator.
QString GetUserDir(const QString &uid);
// <user folder>/plugin/<plug-in name>/; the user folder itself for an empty name.
QString GetUserPluginDir(const QString &uid, const QString &pluginName);
// GetUserPluginDir, created with its parents; empty when it cannot be made.
QString MakeUserPluginDir(const QString &uid, const QString &pluginName);

} // namespace config
} // namespace network
} // namespace Zentrova
