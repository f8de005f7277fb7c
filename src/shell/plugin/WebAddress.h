#pragma once

#include <QString>
#include <QUrl>

namespace Zentrova {
namespace Plugin {

// Only http and https addresses with a host leave the program for the browser.
bool IsWebAddress(const QUrl &url);
// Hands a web address to the desktop's browser; false, and nothing opened,
// for any other address.
bool OpenWebAddress(const QUrl &url);
// "scheme://host[:port]"; empty for an address without a host.
QString OriginOf(const QUrl &url);

} // namespace Plugin
} // namespace Zentrova
