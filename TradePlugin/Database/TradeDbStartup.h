#pragma once

#include <QString>

namespace Zentrova {
namespace database {

// Readies the order database for the shop before the order window opens.
// Only a file that names another shop is emptied, and the download times of
// trade.ini with it; one whose shop cannot be read keeps its orders.
class TradeDbStartup
{
public:
    enum Outcome
    {
        Ready,
        EmptiedForThisShop,
        ShopUnknown
    };

    // venderId: the shop as decimal text; uid: the merchant, for the log.
    static Outcome Run(const QString &venderId, const QString &uid);

private:
    static Outcome EmptyForThisShop(const QString &venderId, const QString &uid);
    static void ForgetDownloadTimes(const QString &uid);
};

} // namespace database
} // namespace Zentrova
