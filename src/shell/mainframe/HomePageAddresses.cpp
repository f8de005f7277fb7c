/*
 * Builds page addresses from the configured URLs, passing the token through PercentEncoded()
 * wherever one is added.
 */
#include "shell/mainframe/HomePageAddresses.h"

#include "common/network/config/NetworkConfig.h"

#include <QUrl>
#include <QUrlQuery>

namespace Zentrova {
namespace mainframe {

namespace {

using network::config::NetworkConfig;

QString PercentEncoded(const QByteArray &token)
{
    // Reserved characters must not act as query syntax: "a+b=" becomes "a%2Bb%3D".
    return QString::fromLatin1(QUrl::toPercentEncoding(QString::fromLatin1(token)));
}

} // namespace

QString HomePageAddresses::EntranceAddress()
{
    return NetworkConfig::Instance()->GetWebPortalUrl();
}

QString HomePageAddresses::PolicyAddress(const QByteArray &token)
{
    const QString address = NetworkConfig::Instance()->GetPolicyUrl();
    if (address.contains(QLatin1String("%1")))
        return address.arg(PercentEncoded(token));
    return address + PercentEncoded(token);
}

QString HomePageAddresses::FeedbackAddress(const QByteArray &token)
{
    QUrl address(NetworkConfig::Instance()->GetFeedbackUrl());
    // Starts from the query already there, so "?x=1" keeps x and gains token and platform. The
    // token goes in encoded because QUrlQuery would leave a bare "+" as it is.
    QUrlQuery query(address);
    query.addQueryItem(QStringLiteral("token"), PercentEncoded(token));
    query.addQueryItem(QStringLiteral("platform"), QStringLiteral("pc"));
    address.setQuery(query);
    return address.toString(QUrl::FullyEncoded);
}

} // namespace mainframe
} // namespace Zentrova
