#include "common/network/http/WebAddress.h"

namespace Zentrova {
namespace network {
namespace http {

bool IsWebAddress(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty()
           && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

} // namespace http
} // namespace network
} // namespace Zentrova
