#pragma once

#include <QUrl>

namespace Zentrova {
namespace network {
namespace http {

// Only http and https addresses with a host are fetched or handed to the
// browser; file:, javascript: and the like never are.
bool IsWebAddress(const QUrl &url);

} // namespace http
} // namespace network
} // namespace Zentrova
