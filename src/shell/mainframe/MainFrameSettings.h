#pragma once

#include <QString>

namespace Zentrova {
namespace utils {
class IniSetting;
} // namespace utils

namespace mainframe {

// Deployment values of the main window: config/mainframe.ini, each key with
// a built-in default.
class MainFrameSettings
{
public:
    MainFrameSettings();

    static QString GetConfigFilePath();

    // Named in the warning shown when the server's time cannot be had.
    QString GetSupportMail() const { return m_supportMail; }
    // The product's page on the microblog service.
    QString GetWeiboUrl() const { return m_weiboUrl; }
    // How often the login day is checked against the server's clock.
    int GetLoginCheckPeriodMs() const { return m_loginCheckPeriodMs; }

private:
    static int ReadLoginCheckPeriod(utils::IniSetting &ini);

    QString m_supportMail;
    QString m_weiboUrl;
    int m_loginCheckPeriodMs;
};

} // namespace mainframe
} // namespace Zentrova
