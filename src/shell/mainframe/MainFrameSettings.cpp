#include "shell/mainframe/MainFrameSettings.h"

#include "common/network/config/AppPaths.h"
#include "common/utils/IniSetting.h"

namespace Zentrova {
namespace mainframe {

MainFrameSettings::MainFrameSettings()
{
    utils::IniSetting ini(GetConfigFilePath());
    m_supportMail =
        ini.GetText(QStringLiteral("support"), QStringLiteral("mail"), QStringLiteral("support@zentrova.com"));
    m_weiboUrl =
        ini.GetText(QStringLiteral("links"), QStringLiteral("weibo"), QStringLiteral("https://weibo.com/zentrova"));
}

QString MainFrameSettings::GetConfigFilePath()
{
    return network::config::ConfigFilePath(QStringLiteral("mainframe.ini"));
}

} // namespace mainframe
} // namespace Zentrova
