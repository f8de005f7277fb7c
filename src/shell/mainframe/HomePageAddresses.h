#pragma once

#include <QByteArray>
#include <QString>

namespace Zentrova {
namespace mainframe {

// The back-office pages the home page shows, from the network configuration.
// The token is the merchant's access token: the pages read it from their query.
class HomePageAddresses
{
public:
    // The common entrances, a page of links.
    static QString EntranceAddress();
    // The permission management of a sub-account. A template with "%1" gets
    // the token there; one without, as the shipped "...?token=", gets it
    // appended, so the page never loads without it.
    static QString PolicyAddress(const QByteArray &token);
    // Help and feedback: the token and the platform join the page's own query.
    static QString FeedbackAddress(const QByteArray &token);
};

} // namespace mainframe
} // namespace Zentrova
