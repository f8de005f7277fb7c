#include "common/network/http/GzipReply.h"

#include "common/network/config/NetworkConfig.h"
#include "common/utils/ZLog.h"
#include "platform/unzip/UnZipFile.h"

namespace Zentrova {
namespace network {
namespace http {

QByteArray InflateGzipReply(const QByteArray &body)
{
    const qint64 maxBytes = config::NetworkConfig::Instance()->GetMaxInflatedBytes();
    const QByteArray inflated = UnZipFile::gUncompress(body, maxBytes);
    if (inflated.isEmpty() && !body.isEmpty())
        ZLOG_WARN("contol", QStringLiteral("gzip reply of %1 bytes refused: corrupt or inflating to more than %2 bytes")
                                .arg(body.size())
                                .arg(maxBytes));
    return inflated;
}

} // namespace http
} // namespace network
} // namespace Zentrova
