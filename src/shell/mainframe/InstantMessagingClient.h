#pragma once

#include <QString>
#include <QUrl>

namespace Zentrova {
namespace mainframe {

class HomePageSettings;

// The merchant's instant-messaging client: the program named in the home
// page's settings, or its web chat page when the program is not installed.
// The merchant signs in inside the client; only the uid is handed over, never
// a login sign, since a command line is readable by every local user.
class InstantMessagingClient
{
public:
    explicit InstantMessagingClient(const HomePageSettings &settings);

    static QString LoginArgument(const QString &uid);

    // True when the path names an executable file.
    bool IsInstalled() const;
    // Starts the program detached in its own folder; false when it is not
    // installed or did not start.
    bool StartProgram(const QString &uid) const;
    // Empty when the configured page is no web address.
    QUrl WebChatAddress() const;
    // What the merchant is told when neither the program nor a browser opens the chat.
    QString UnreachableText() const;

private:
    QString m_programPath;
    QString m_webChatUrl;
};

} // namespace mainframe
} // namespace Zentrova
