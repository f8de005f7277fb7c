/*
 * Turns a page's link into a hand-over address: the link is checked, a token is fetched, and
 * NetworkConfig joins the two.
 */
#include "shell/mainframe/LoginFreeLink.h"

#include "common/network/config/NetworkConfig.h"
#include "common/network/http/WebAddress.h"
#include "common/network/request/ZVGetPassportToken.h"
#include "common/utils/ZLog.h"

namespace Zentrova {
namespace mainframe {

bool LoginFreeLink::IsOpenable(const QUrl &link)
{
    return network::http::IsWebAddress(link);
}

QUrl LoginFreeLink::AddressFor(const QUrl &link, int timeOutMs)
{
    // Checked before the token request, so a refused link costs no blocking call; only its scheme
    // is logged.
    if (!IsOpenable(link)) {
        ZLOG_WARN("main", QStringLiteral("refused to open %1 outside").arg(link.scheme()));
        return QUrl();
    }
    network::request::ZVGetPassportToken token;
    if (!token.StartSyncRequest(timeOutMs))
        return QUrl();
    // Full encoding turns spaces and non-ASCII letters into percent codes before the link goes
    // inside another URL.
    return QUrl(network::config::NetworkConfig::Instance()->GetLoginFreeUrl(token.GetToken(),
                                                                            link.toString(QUrl::FullyEncoded)));
}

} // namespace mainframe
} // namespace Zentrova
