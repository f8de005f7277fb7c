#pragma once

#include <QString>
#include <QUrl>

namespace Zentrova {
namespace Plugin {

// Hands a web address to the desktop's browser; false, and nothing opened,
// for any other address.
bool OpenWebAddress(const QUrl &url);
// "scheme://host[:port]"; empty for an address without a host.
QString OriginOf(const QUrl &url);

} // namespace Plugin
} // namespace Zentrova
