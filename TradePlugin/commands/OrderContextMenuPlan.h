#pragma once

#include "TradePlugin/Database/entity/ORDER_LIST_STRUCT.h"

#include <QList>

namespace Zentrova {
namespace trade {

// One entry of the order table's context menu: a command with its text (in
// the order view's translation context) and whether it can be chosen, or a
// separator.
struct OrderMenuEntry
{
    enum Command {
        Separator,
        Check,
        Uncheck,
        SelectAll,
        EditPackageNum,
        StockOut,
        PrintInvoice,
        PrintPicking,
        PrintExpress,
        ModifyWaybill,
        ModifyConsignee,
        SubPackagePrintExpress,
        CopyOrderId,
        CopyOrderInfo,
        DeleteOrder,
        UpdateOrderState,
        OrderDetails
    };

    Command command = Separator;
    const char *text = nullptr;
    bool enabled = true;

    bool operator==(const OrderMenuEntry &other) const;
};

// What the order table's context menu offers on a state tab for the rows
// selected: the shipping and printing entries of the tab and the merchant
// type, the editing entries that work on one order only, and the delete
// entry, which the all-orders tab holds back while an order still waits to
// be shipped.
class OrderContextMenuPlan
{
public:
    static QList<OrderMenuEntry> Entries(int userType, int tabCode, const QList<ORDER_LIST_STRUCT> &selected);

private:
    static void AddPrinting(QList<OrderMenuEntry> &entries, int userType, int tabCode, bool single);
    static void AddDomesticShipping(QList<OrderMenuEntry> &entries, bool single);
    static bool HoldsUnshippedOrder(const QList<ORDER_LIST_STRUCT> &orders);
};

} // namespace trade
} // namespace Zentrova
