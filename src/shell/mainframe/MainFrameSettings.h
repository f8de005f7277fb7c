#pragma once

#include <QString>

namespace Zentrova {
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

private:
    QString m_supportMail;
    QString m_weiboUrl;
};

} // namespace mainframe
} // namespace Zentrova
