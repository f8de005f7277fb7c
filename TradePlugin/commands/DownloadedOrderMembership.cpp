#include "TradePlugin/commands/DownloadedOrderMembership.h"

namespace Zentrova {
namespace trade {

namespace {

// The state an order of a tab other than 7, 11 and 12 is in; -2 for none.
int TabState(int tabCode)
{
    switch (tabCode) {
    case 0:
        return 0;
    case 1:
        return 6;
    case 2:
    case 6:
        return 8;
    case 3:
        return 11;
    case 5:
        return 7;
    case 8:
    case 9:
        return 3;
    case 10:
        return 12;
    default:
        return -2;
    }
}

} // namespace

bool DownloadedOrderMembership::Belongs(int tabCode, int orderState, bool warehouse, int userType)
{
    if (tabCode == 11)
        return true;
    if (tabCode == 12)
        return warehouse;
    if (warehouse)
        return false;
    if (tabCode == 7)
        return (userType != 0 && userType != 911 && orderState == 9) || orderState == 10;
    return orderState == TabState(tabCode);
}

} // namespace trade
} // namespace Zentrova
