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

// fromUserInput parses the input as it is and again with "http://" before
// it; for an input that names its web scheme the first parse is the answer.
QUrl WebAddressFromInput(const QString &input)
{
    const QString trimmed = input.trimmed();
    if (trimmed.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
        || trimmed.startsWith(QLatin1String("https://"), Qt::CaseInsensitive)) {
        const QUrl url(trimmed, QUrl::TolerantMode);
        if (url.isValid())
            return url;
    }
    return QUrl::fromUserInput(input);
}

} // namespace http
} // namespace network
} // namespace Zentrova
