#pragma once

#include <QUrl>

namespace Zentrova {
namespace mainframe {

// A link of a page that opens in the merchant's browser already logged in: a
// login-free token from the service server handed over with the link.
class LoginFreeLink
{
public:
    // How long the token may take; the call blocks for at most this.
    static constexpr int kTokenTimeOutMs = 180000;

    // Only web links leave the program for the browser.
    static bool IsOpenable(const QUrl &link);
    // The hand-over address; empty when the link may not leave or no token came.
    static QUrl AddressFor(const QUrl &link, int timeOutMs = kTokenTimeOutMs);
};

} // namespace mainframe
} // namespace Zentrova
