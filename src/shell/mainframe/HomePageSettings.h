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
    // The web chat page opened in the browser when the client is missing.
    QString GetWebChatUrl() const;

private:
    QString m_imTipText;
    QString m_imProgramPath;
    QString m_webChatUrl;
};

} // namespace mainframe
} // namespace Zentrova
