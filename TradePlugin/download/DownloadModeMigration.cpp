/*
 * Takes the download mode out of the user's trade.ini and hands it to the user configuration, so a
 * later run finds no key to move.
 */
#include "TradePlugin/download/DownloadModeMigration.h"

#include "common/network/config/AppPaths.h"
#include "common/utils/IniSetting.h"
#include "settings/CUserConfig.h"

#include <QFileInfo>

namespace Zentrova {
namespace trade {

bool DownloadModeMigration::Run(const QString &uid)
{
    using zentrova::settings::CUserConfig;
    CUserConfig &config = CUserConfig::Instance();
    // Placed before the early returns, so the configuration is initialised for this uid even when
    // there is nothing to move.
    config.InitUserConfig(CUserConfig::PROVIDER_DB, uid);
    const QString iniPath = network::config::GetTradeIniPath(uid);
    if (iniPath.isEmpty() || !QFileInfo::exists(iniPath))
        return false;
    utils::IniSetting ini(iniPath);
    const QString group = QStringLiteral("order");
    const QString key = QStringLiteral("downloadOption");
    bool isInt = false;
    const int mode = ini.GetValue(group, key, -1).toInt(&isInt);
    // -1 is the default for a missing key; a stored -1 or a text that is no integer is likewise
    // left in place.
    if (!isInt || mode == -1)
        return false;
    ini.RemoveKey(group, key);
    return config.SetDownloadOrderOption(mode);
}

} // namespace trade
} // namespace Zentrova
