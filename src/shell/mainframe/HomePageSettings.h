#pragma once

#include <QString>

namespace Zentrova {
namespace mainframe {

// Deployment values of the home page: config/homepage.ini, each key with a
// built-in default.
class HomePageSettings
{
public:
    HomePageSettings();

    static QString GetConfigFilePath();

    // The tip of the common-functions panel's instant-messaging button, naming the client.
    QString GetImTipText() const;
    // The instant-messaging client's program; empty or not an executable
    // file: the client is not installed here.
    QString GetImProgramPath() const;
    // The web chat page opened in the browser when the client is missing;
    // none built in.
    QString GetWebChatUrl() const;
    // What the QR codes of the subscription account and of the mobile
    // application encode; none built in, and no code without one.
    QString GetSubscribeCodeAddress() const;
    QString GetMobileCodeAddress() const;

private:
    QString m_imTipText;
    QString m_imProgramPath;
    QString m_webChatUrl;
    QString m_subscribeCodeAddress;
    QString m_mobileCodeAddress;
};

} // namespace mainframe
} // namespace Zentrova
