/*
 * Inflates a compressed reply body under a size cap and logs a warning when a body that held bytes
 * yields none.
 */
#include "common/network/http/GzipReply.h"

#include "common/network/config/NetworkConfig.h"
#include "common/utils/ZLog.h"
#include "platform/unzip/UnZipFile.h"

namespace Zentrova {
namespace network {
namespace http {

QByteArray InflateGzipReply(const QByteArray &body, qint64 maxBytes)
{
    // The smaller limit wins: with maxBytes 1000 and 5000 configured, the cap is 1000.
    const qint64 cap = qMin(maxBytes, config::NetworkConfig::Instance()->GetMaxInflatedBytes());
    const QByteArray inflated = UnZipFile::gUncompress(body, cap);
    // An empty body inflates to nothing without having failed, so it is not logged.
    if (inflated.isEmpty() && !body.isEmpty())
        ZLOG_WARN("contol", QStringLiteral("gzip reply of %1 bytes refused: corrupt, inflating to more than %2 bytes "
                                           "or at more than %3 times its size")
                                .arg(body.size())
                                .arg(cap)
                                .arg(UnZipFile::kMaxInflateRatio));
    return inflated;
}

} // namespace http
} // namespace network
} // namespace Zentrova
