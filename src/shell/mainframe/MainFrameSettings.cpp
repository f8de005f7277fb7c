/*
 * Reads the main window's values once, when the object is built; a later change of the file shows
 * only in a new object. The getters return these copies without touching the file again.
 */
#include "shell/mainframe/MainFrameSettings.h"

#include "common/network/config/AppPaths.h"
#include "common/utils/IniSetting.h"
#include "shell/mainframe/LoginLimitCheck.h"

namespace Zentrova {
namespace mainframe {

MainFrameSettings::MainFrameSettings()
{
    utils::IniSetting ini(GetConfigFilePath());
    m_supportMail =
        ini.GetText(QStringLiteral("support"), QStringLiteral("mail"), QStringLiteral("support@zentrova.com"));
    m_weiboUrl =
        ini.GetText(QStringLiteral("links"), QStringLiteral("weibo"), QStringLiteral("https://weibo.com/zentrova"));
    m_loginCheckPeriodMs = ReadLoginCheckPeriod(ini);
}

// A value that is no number, or too short a cycle, keeps the built-in one.
int MainFrameSettings::ReadLoginCheckPeriod(utils::IniSetting &ini)
{
    bool number = false;
    // Text that is no number gives 0 and leaves the flag false. So "abc" and "500" both yield
    // 600000, while "1000", exactly the shortest period, and "30000" are taken as they are.
    const int period = ini.GetText(QStringLiteral("loginlimit"), QStringLiteral("periodms")).toInt(&number);
    return number && period >= LoginLimitCheck::kShortestPeriodMs ? period : LoginLimitCheck::kPeriodMs;
}

QString MainFrameSettings::GetConfigFilePath()
{
    return network::config::ConfigFilePath(QStringLiteral("mainframe.ini"));
}

} // namespace mainframe
} // namespace Zentrova
