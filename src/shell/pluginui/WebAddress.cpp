/*
 * Keeps anything but web addresses from reaching the desktop's browser and reduces an address to
 * the text by which origins are compared.
 */
#include "shell/pluginui/WebAddress.h"

#include "common/network/http/LogRedaction.h"
#include "common/network/http/WebAddress.h"
#include "common/utils/ZLog.h"

#include <QDesktopServices>

namespace Zentrova {
namespace Plugin {

bool OpenWebAddress(const QUrl &url)
{
    if (!network::http::IsWebAddress(url)) {
        ZLOG_WARN("plugin", QStringLiteral("Not opened, no web address: %1")
                                .arg(network::http::RedactUrlForLog(url.toString(QUrl::FullyEncoded))));
        return false;
    }
    return QDesktopServices::openUrl(url);
}

QString OriginOf(const QUrl &url)
{
    if (url.host().isEmpty())
        return QString();
    QString origin = url.scheme().toLower() + QStringLiteral("://") + url.host();
    // QUrl gives -1 when the address names no port. A port written out is kept even if it is the
    // scheme's default, so host:443 and host differ.
    if (url.port() != -1)
        origin += QLatin1Char(':') + QString::number(url.port());
    return origin;
}

} // namespace Plugin
} // namespace Zentrova
