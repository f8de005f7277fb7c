/*
 * Looks up the digest expected for a plug-in's archive in plugins.ini, opening the settings anew
 * for each query.
 */
#include "shell/plugin/PluginSettings.h"

#include "common/network/config/AppPaths.h"
#include "common/utils/IniSetting.h"

namespace Zentrova {
namespace Plugin {

QString PluginSettings::GetConfigFilePath()
{
    return network::config::ConfigFilePath(QStringLiteral("plugins.ini"));
}

QByteArray PluginSettings::ArchiveSha256(int pluginId)
{
    utils::IniSetting ini(GetConfigFilePath());
    const QVariant value = ini.GetValue(QStringLiteral("archivesha256"), QString::number(pluginId));
    // A value that is not text gives an empty array; " AB12 " becomes "ab12".
    return value.type() == QVariant::String ? value.toString().trimmed().toLower().toLatin1() : QByteArray();
}

} // namespace Plugin
} // namespace Zentrova
