#pragma once

#include "TradePlugin/Database/entity/ORDER_LIST_STRUCT.h"

#include <QList>

namespace Zentrova {
namespace trade {

// Which of the five order commands a state tab offers for the ticked orders.
struct OrderCommandSet
{
    bool stockOutPrint = false;
    bool stockOut = false;
    bool waybill = false;
    bool slip = false;
    bool oneStep = false;

    bool operator==(const OrderCommandSet &other) const;
};

class OrderCommandButtons
{
public:
    // checked: the ticked orders, read only on tab 11, where only waiting
    // orders outside the warehouse can be shipped.
    static OrderCommandSet ForTab(int tabCode, int userType, const QList<ORDER_LIST_STRUCT> &checked);

private:
    static bool AllWaitingOutsideWarehouse(const QList<ORDER_LIST_STRUCT> &orders);
};

} // namespace trade
} // namespace Zentrova
