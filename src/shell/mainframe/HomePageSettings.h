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

private:
    QString m_imTipText;
};

} // namespace mainframe
} // namespace Zentrova
