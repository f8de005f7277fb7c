#pragma once

#include <QString>

namespace zentrova {
namespace settings {

// Files of the ini provider, under the same folder as the settings databases.
// Empty when the folder cannot be made, or when the user name is no single
// folder name (it must never lead out of users/).
QString GetAppSettingsIniPath();
QString GetUserConfigIniPath(const QString &userName);

} // namespace settings
} // namespace zentrova
