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

namespace {

// fromUserInput parses the input as it is and again with "http://" before
// it; for an input that names its web scheme the first parse is the answer.
QUrl ParseWebAddress(const QString &input)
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

} // namespace

// Exchanges go to the same few addresses over and over: the last one read
// is kept, per thread, and handed out shared instead of parsed again.
QUrl WebAddressFromInput(const QString &input)
{
    thread_local QString lastInput;
    thread_local QUrl lastUrl;
    if (input != lastInput) {
        lastUrl = ParseWebAddress(input);
        lastInput = input;
    }
    return lastUrl;
}

} // namespace http
} // namespace network
} // namespace Zentrova
