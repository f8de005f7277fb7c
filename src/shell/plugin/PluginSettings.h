#pragma once

#include <QByteArray>
#include <QString>

namespace Zentrova {
namespace Plugin {

// What the plug-in manager reads from config/plugins.ini: in the group
// "archivesha256", under a plug-in's id, the lower-case hex SHA-256 its
// downloaded archive must have. Without an entry only an archive fetched
// over https is taken.
class PluginSettings
{
public:
    static QString GetConfigFilePath();
    static QByteArray ArchiveSha256(int pluginId);
};

} // namespace Plugin
} // namespace Zentrova
