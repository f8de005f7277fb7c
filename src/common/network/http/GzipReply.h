#pragma once

#include <QByteArray>

namespace Zentrova {
namespace network {
namespace http {

// The inflated body of a gzip-compressed reply, at most the configured size
// (NetworkConfig::GetMaxInflatedBytes); empty, with a warning logged, when the
// body is corrupt or inflates to more. Callers read the empty body as the
// failed reply it is.
QByteArray InflateGzipReply(const QByteArray &body);

} // namespace http
} // namespace network
} // namespace Zentrova
