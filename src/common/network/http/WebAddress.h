#pragma once

#include <QUrl>

namespace Zentrova {
namespace network {
namespace http {

// Only http and https addresses with a host are fetched or handed to the
// browser; file:, javascript: and the like never are.
bool IsWebAddress(const QUrl &url);

// The address as QUrl::fromUserInput reads it, in one parse instead of two
// when it already starts with "http://" or "https://".
QUrl WebAddressFromInput(const QString &input);

} // namespace http
} // namespace network
} // namespace Zentrova
