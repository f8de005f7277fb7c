#pragma once

#include <QByteArray>

namespace Zentrova {
namespace network {
namespace http {

// The inflated body of a gzip-compressed reply, at most maxBytes (the
// exchange's limit) and never more than the configured size
// (NetworkConfig::GetMaxInflatedBytes); empty, with a warning logged, when the
// body is corrupt, inflates to more or at a ratio no real reply has. Callers
// read the empty body as the failed reply it is.
QByteArray InflateGzipReply(const QByteArray &body, qint64 maxBytes);

} // namespace http
} // namespace network
} // namespace Zentrova
