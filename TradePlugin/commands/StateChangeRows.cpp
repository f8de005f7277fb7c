/*
 * Maps a tab code and an order's new state to what the list should do with the row. The membership
 * rule decides whether the order still belongs to the tab, and the tab decides what follows from
 * that.
 */
#include "TradePlugin/commands/StateChangeRows.h"

#include "TradePlugin/commands/DownloadedOrderMembership.h"

namespace Zentrova {
namespace trade {

namespace {

const int kLastTab = 12;

bool Belongs(int tabCode, int state, int userType)
{
    return DownloadedOrderMembership::Belongs(tabCode, state, false, userType);
}

} // namespace

StateChangeRows::Action StateChangeRows::AfterMessage(int tabCode, int state, int userType)
{
    switch (tabCode) {
    case 0:
    case 5:
    case 6:
    case 7:
    case 10:
        return Belongs(tabCode, state, userType) ? Keep : Remove;
    case 1:
    case 3:
    case 8:
    case 9:
        // Unlike the tabs above, these read a row that stays again, so that it shows fresh data.
        return Belongs(tabCode, state, userType) ? Reload : Remove;
    case kLastTab:
        return RemoveAndReload;
    default:
        return Keep;
    }
}

StateChangeRows::Action StateChangeRows::AfterSync(int tabCode, int state, int userType)
{
    if (tabCode == 11 || tabCode == kLastTab)
        return SetState;
    // Leaves tabs 0 to 10 except 4 for the membership test; a row on any other tab stays
    // untouched.
    if (tabCode < 0 || tabCode > 10 || tabCode == 4)
        return Keep;
    return Belongs(tabCode, state, userType) ? Keep : Remove;
}

} // namespace trade
} // namespace Zentrova
