/*
 * Picks the order commands to offer from the state tab. Tab 0 also depends on the user type and
 * tab 11 on the ticked orders; tabs without a case offer nothing.
 */
#include "TradePlugin/commands/OrderCommandButtons.h"

#include "TradePlugin/query/OrderStateTabs.h"

namespace Zentrova {
namespace trade {

bool OrderCommandSet::operator==(const OrderCommandSet &other) const
{
    return stockOutPrint == other.stockOutPrint && stockOut == other.stockOut && waybill == other.waybill
           && slip == other.slip && oneStep == other.oneStep;
}

bool OrderCommandButtons::AllWaitingOutsideWarehouse(const QList<ORDER_LIST_STRUCT> &orders)
{
    // An empty list passes, so tab 11 offers all commands while nothing is ticked.
    for (const ORDER_LIST_STRUCT &order : orders) {
        if (order.order_state != 0 || order.store_order == OrderStateTabs::WarehouseWord())
            return false;
    }
    return true;
}

OrderCommandSet OrderCommandButtons::ForTab(int tabCode, int userType, const QList<ORDER_LIST_STRUCT> &checked)
{
    const OrderCommandSet all{true, true, true, true, true};
    switch (tabCode) {
    case 0: {
        OrderCommandSet set = all;
        set.waybill = userType != 911;
        return set;
    }
    case 10:
        return all;
    case 1:
    case 2:
    case 7:
        // The values follow the member order of OrderCommandSet, here waybill and slip; moving a
        // member would change the offer without an error.
        return {false, false, true, true, false};
    case 11:
        return AllWaitingOutsideWarehouse(checked) ? all : OrderCommandSet();
    default:
        return OrderCommandSet();
    }
}

} // namespace trade
} // namespace Zentrova
