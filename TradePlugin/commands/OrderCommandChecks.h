#pragma once

#include "TradePlugin/Database/entity/ORDER_LIST_STRUCT.h"
#include "platform/hubnest/LogisticsInfo.h"

#include <QList>
#include <QMap>

namespace Zentrova {
namespace trade {

// What an order command does after its checks: tell why it ends (a message
// box, a log line or both), or open its dialog with what the dialog needs,
// after a question when one is set. Texts are in the print commands'
// translation context.
struct OrderCommandVerdict
{
    enum Box { NoBox, InformationBox, ErrorBox };

    bool open = false;
    Box box = NoBox;
    const char *text = nullptr;
    // Logged (info, "trade").
    const char *logText = nullptr;
    // Only Yes opens the dialog.
    const char *question = nullptr;
    // -1, 0 or 1 as CheckedCodState; 0, 1 or 2 as WaybillPresence.
    int cod = 0;
    int waybill = 0;
    int logisticsId = -1;
};

// The checks the order view runs before a shipping or printing dialog opens,
// on the command's own copies of the orders: warehouse orders are the
// platform's to ship, QSAL orders the back office's; orders with and without
// a waybill, or with and without cash on delivery, go separately; a waybill
// needs one agreement company. Every refusal has its text.
class OrderCommandChecks
{
public:
    // Where a command takes its orders from: the ticked rows (tool bar) or
    // the selected rows (context menu).
    enum Source { CheckedOrders, SelectedRows };
    using LogisticsMap = QMap<int, LOGISTICS_INFO>;

    // An overseas merchant's waiting tab ships through the overseas dialogs.
    static bool IsOverseasStockOut(int userType, int tabCode);
    // Out-storage, with or without its slips.
    static OrderCommandVerdict StockOut(Source source, int userType, QList<ORDER_LIST_STRUCT> &orders);
    // An overseas merchant's out-storage from its waiting tab: no waybill
    // and no cash-on-delivery check, as nothing is shipped at home yet.
    static OrderCommandVerdict OverseasStockOut(Source source, QList<ORDER_LIST_STRUCT> &orders);
    static OrderCommandVerdict PrintInvoice(Source source, int userType, QList<ORDER_LIST_STRUCT> &orders);
    static OrderCommandVerdict PrintPicking(QList<ORDER_LIST_STRUCT> &orders);
    static OrderCommandVerdict PrintExpress(Source source, int userType, int tabCode, QList<ORDER_LIST_STRUCT> &orders,
                                            const LogisticsMap &logistics);
    // One-step processing of the ticked orders, up to the question about
    // orders that already hold a waybill number (dropped from orders).
    static OrderCommandVerdict EasyProcess(int userType, int tabCode, QList<ORDER_LIST_STRUCT> &orders);
    // Its checks once the question is answered Yes.
    static OrderCommandVerdict EasyProcessLeft(int userType, const QList<ORDER_LIST_STRUCT> &orders);
    // On the first of the selected orders.
    static OrderCommandVerdict SubPackagePrintExpress(int userType, const QList<ORDER_LIST_STRUCT> &selected,
                                                      const LogisticsMap &logistics);

    // Drops the warehouse orders; false when none is left.
    static bool RemoveStoreOrders(QList<ORDER_LIST_STRUCT> &orders);
    // False when a QSA merchant's list holds a QSAL order, or is empty.
    static bool RejectQsalOrders(int userType, const QList<ORDER_LIST_STRUCT> &orders);
    // 1 all cash on delivery, 0 none (or a merchant type without it), -1 mixed.
    static int CheckedCodState(int userType, const QList<ORDER_LIST_STRUCT> &orders);
    // 0 no order has a waybill number, 1 all have one, 2 mixed.
    static int WaybillPresence(const QList<ORDER_LIST_STRUCT> &orders);
    // Drops the orders with a waybill number; true when one was dropped.
    static bool DropOrdersWithWaybill(QList<ORDER_LIST_STRUCT> &orders);

    static QList<qint64> OrderIds(const QList<ORDER_LIST_STRUCT> &orders);

private:
    // The checks every command starts with: orders there (else whenNone),
    // not all of the warehouse.
    static bool Take(QList<ORDER_LIST_STRUCT> &orders, const OrderCommandVerdict &whenNone,
                     OrderCommandVerdict &verdict);
    static bool CheckWaybillAndCod(int userType, const QList<ORDER_LIST_STRUCT> &orders,
                                   OrderCommandVerdict &verdict);
    static bool WithoutAgreement(int logisticsId, const LogisticsMap &logistics);
};

} // namespace trade
} // namespace Zentrova
