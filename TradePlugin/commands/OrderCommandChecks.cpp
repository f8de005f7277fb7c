/*
 * Decides whether orders may go through a stock-out or print command and answers with a verdict: a
 * refusal text, or open set with perhaps a question to confirm, and facts such as cod or
 * logisticsId. Stock-out and the invoice, picking and express prints begin with Take, which
 * removes warehouse orders from the caller's own list, so the caller has to go on with the changed
 * list. Each command then applies its tests in order, and the first refusal ends the check. No
 * state is kept between calls.
 */
#include "TradePlugin/commands/OrderCommandChecks.h"

#include "TradePlugin/query/OrderStateTabs.h"

#include <QSet>

#include <algorithm>

namespace Zentrova {
namespace trade {

namespace {

// Marks a text for translation and leaves it a plain string, so whoever shows it has to translate
// it with this same context.
#define COMMAND_TEXT(text) QT_TRANSLATE_NOOP("Zentrova::trade::OrderPrintCommands", text)

using Verdict = OrderCommandVerdict;

const char *const kNoneChecked = COMMAND_TEXT("提示：请勾选要操作的订单");
const char *const kNoneCheckedToPrint = COMMAND_TEXT("提示：请勾选要打印的订单");
const char *const kNoneSelected = COMMAND_TEXT("没有选择任何订单！");
const char *const kQsalNoStockOut =
    COMMAND_TEXT("提示：您所选择的订单中包含QSAL订单，与商家类型不符，无法出库，请使用商家后台进行处理。");
const int kSelfDelivery = 0;
const int kFactoryDelivery = 1274;
const int kSfExpress = 467;
const int kTabReceived = 7;

Verdict Refusal(const char *text, Verdict::Box box = Verdict::InformationBox)
{
    Verdict verdict;
    verdict.box = box;
    verdict.text = text;
    return verdict;
}

// Shown and logged alike.
Verdict LoggedRefusal(const char *text, const char *logText)
{
    Verdict verdict = Refusal(text);
    verdict.logText = logText;
    return verdict;
}

// Sets no text, so the verdict carries at most a line for the log.
Verdict Silent(const char *logText = nullptr)
{
    Verdict verdict;
    verdict.logText = logText;
    return verdict;
}

// Ticked orders get the given text as a refusal; with another source the command's own verdict
// applies, which may be silent.
Verdict NoneVerdict(OrderCommandChecks::Source source, const char *checkedText, const Verdict &selectedVerdict)
{
    return source == OrderCommandChecks::CheckedOrders ? Refusal(checkedText) : selectedVerdict;
}

bool IsWarehouseOrder(const ORDER_LIST_STRUCT &order)
{
    return order.store_order == OrderStateTabs::WarehouseWord();
}

bool TakesCashOnDelivery(int userType)
{
    return userType == 0 || userType == 911;
}

} // namespace

bool OrderCommandChecks::IsOverseasStockOut(int userType, int tabCode)
{
    return userType == 911 && tabCode == 0;
}

OrderCommandVerdict OrderCommandChecks::StockOut(Source source, int userType, QList<ORDER_LIST_STRUCT> &orders)
{
    Verdict verdict;
    // Take has to come before RejectQsalOrders, which returns false for an empty list too and
    // would then give the QSAL message for a plain lack of orders.
    if (!Take(orders, NoneVerdict(source, kNoneChecked, Refusal(kNoneSelected)), verdict))
        return verdict;
    if (!RejectQsalOrders(userType, orders))
        return Refusal(kQsalNoStockOut);
    // The result is not needed: on a refusal the verdict has already been replaced.
    CheckWaybillAndCod(userType, orders, verdict);
    return verdict;
}

OrderCommandVerdict OrderCommandChecks::OverseasStockOut(Source source, QList<ORDER_LIST_STRUCT> &orders)
{
    Verdict verdict;
    // Take fills the verdict in both cases. The QSAL, waybill and cash on delivery tests of
    // StockOut are not made here.
    Take(orders, NoneVerdict(source, kNoneChecked, Refusal(kNoneSelected)), verdict);
    return verdict;
}

OrderCommandVerdict OrderCommandChecks::PrintInvoice(Source source, int userType, QList<ORDER_LIST_STRUCT> &orders)
{
    Verdict verdict;
    if (!Take(orders, NoneVerdict(source, kNoneCheckedToPrint, Silent()), verdict))
        return verdict;
    if (!RejectQsalOrders(userType, orders))
        return Refusal(COMMAND_TEXT("提示：您所选择的订单中包含QSAL订单，与商家类型不符，请在商家后台进行操作。"));
    for (const ORDER_LIST_STRUCT &order : orders) {
        // One printed order is enough for the question. It does not refuse: open stays set from
        // Take.
        if (order.print_state)
            verdict.question = source == CheckedOrders ? COMMAND_TEXT("提示：存在已经打印的订单，是否重复打印出库单？  ")
                                                       : COMMAND_TEXT("提示：存在已经打印的订单，是否重复打印？  ");
    }
    return verdict;
}

OrderCommandVerdict OrderCommandChecks::PrintPicking(QList<ORDER_LIST_STRUCT> &orders)
{
    Verdict verdict;
    Take(orders, Silent(kNoneSelected), verdict);
    return verdict;
}

OrderCommandVerdict OrderCommandChecks::PrintExpress(Source source, int userType, int tabCode,
                                                     QList<ORDER_LIST_STRUCT> &orders, const LogisticsMap &logistics)
{
    Verdict verdict;
    if (!Take(orders, NoneVerdict(source, kNoneCheckedToPrint, Silent()), verdict))
        return verdict;
    if (!RejectQsalOrders(userType, orders))
        return Refusal(COMMAND_TEXT("提示：您所选择的订单中包含QSAL订单，与商家类型不符，请使用商家后台进行处理。"));
    // Tested before the companies, so a list that mixes both payment kinds and carriers gets the
    // cash on delivery message.
    verdict.cod = CheckedCodState(userType, orders);
    if (verdict.cod == -1)
        return Refusal(COMMAND_TEXT("提示：请将货到付款订单与其他订单分别打印！"));
    // The set holds each id once, so a size of 1 means one shared company. Ids 467, 467 and 2087
    // give 2 and are refused.
    QSet<int> companies;
    for (const ORDER_LIST_STRUCT &order : orders)
        companies.insert(order.logisticsid);
    if (companies.size() != 1)
        return Refusal(COMMAND_TEXT("  请选择使用相同快递公司的订单  "), Verdict::ErrorBox);
    verdict.logisticsId = *companies.begin();
    if (WithoutAgreement(verdict.logisticsId, logistics))
        return Refusal(COMMAND_TEXT("非协议物流不支持快递单打印，请选择使用协议物流的订单 ！"));
    // These two ids are refused on each tab but 7, where the check goes on.
    if ((verdict.logisticsId == kSelfDelivery || verdict.logisticsId == kFactoryDelivery) && tabCode != kTabReceived)
        return Refusal(COMMAND_TEXT("厂家自送不支持快递单打印，请选择非厂家自送的订单！  "));
    for (const ORDER_LIST_STRUCT &order : orders) {
        if (order.awb_print_state)
            verdict.question = COMMAND_TEXT("提示：存在快递单已经打印的订单，是否重复打印快递单？");
    }
    return verdict;
}

OrderCommandVerdict OrderCommandChecks::EasyProcess(int userType, int tabCode, QList<ORDER_LIST_STRUCT> &orders)
{
    if (orders.isEmpty())
        return Refusal(COMMAND_TEXT("提示：请勾选要操作的订单。"));
    if (!RejectQsalOrders(userType, orders))
        return Refusal(kQsalNoStockOut);
    if (tabCode != 0)
        return Refusal(COMMAND_TEXT("提示：只处理未出库订单。"));
    Verdict verdict;
    verdict.open = true;
    // Orders with a number leave the caller's list here, before the question is answered. The list
    // can end up empty with open set; EasyProcessLeft refuses that case.
    if (DropOrdersWithWaybill(orders))
        verdict.question = COMMAND_TEXT("提示：本操作会忽略已有运单号的订单，是否继续？");
    return verdict;
}

// Checks what EasyProcess left over: the list must hold an order, and cash on delivery must not be
// mixed with other payment, or cod would fit just some of the orders.
OrderCommandVerdict OrderCommandChecks::EasyProcessLeft(int userType, const QList<ORDER_LIST_STRUCT> &orders)
{
    if (orders.isEmpty())
        return Refusal(COMMAND_TEXT("提示：没有需要处理的订单。"));
    Verdict verdict;
    verdict.cod = CheckedCodState(userType, orders);
    if (verdict.cod == -1)
        return Refusal(COMMAND_TEXT("提示：请将货到付款订单与其他订单分别出库。"));
    verdict.open = true;
    return verdict;
}

OrderCommandVerdict OrderCommandChecks::SubPackagePrintExpress(int userType, const QList<ORDER_LIST_STRUCT> &selected,
                                                               const LogisticsMap &logistics)
{
    if (selected.isEmpty())
        return Silent("OnMenuSubPackagePrintExpress selectitems is empty");
    // Only the first selected order counts. It is kept as a list of one so that the list checks
    // below can take it.
    const QList<ORDER_LIST_STRUCT> order = selected.mid(0, 1);
    if (IsWarehouseOrder(order.first()))
        return Refusal(COMMAND_TEXT("提示：岚仓订单将由岚港为您处理，要了解订单状态，点击同步订单状态。"));
    if (!RejectQsalOrders(userType, order))
        return Refusal(
            COMMAND_TEXT("提示：您所选择的订单为QSAL订单，与商家类型不符，无法进行该操作，请使用商家后台进行处理。"));
    // With a single order the answer is 0 or 1, as a mixture needs two, so testing for 1 is
    // enough.
    if (CheckedCodState(userType, order) == 1)
        return LoggedRefusal(COMMAND_TEXT("很抱歉，货到付款订单不支持分包打印！"), COMMAND_TEXT("货到付款订单不支持分包打印"));
    const int logisticsId = order.first().logisticsid;
    if (logisticsId == kSfExpress)
        return LoggedRefusal(COMMAND_TEXT("很抱歉，顺丰快递不支持分包打印！"), COMMAND_TEXT("顺丰快递不支持分包打印"));
    if (logisticsId == kFactoryDelivery)
        return LoggedRefusal(COMMAND_TEXT("很抱歉，厂家自送不支持分包打印！"), COMMAND_TEXT("很抱歉，厂家自送不支持分包打印！"));
    if (WithoutAgreement(logisticsId, logistics)) {
        const char *text = COMMAND_TEXT("非协议物流不支持分包打印，请选择使用协议物流的订单 ！");
        return LoggedRefusal(text, text);
    }
    Verdict verdict;
    verdict.open = true;
    verdict.logisticsId = logisticsId;
    return verdict;
}

// False means that no order is left, whether the list came in empty or held only warehouse orders.
// Take tests for the empty list first to tell the two apart.
bool OrderCommandChecks::RemoveStoreOrders(QList<ORDER_LIST_STRUCT> &orders)
{
    if (orders.isEmpty())
        return false;
    // remove_if moves the kept orders forward in their old sequence, and erase cuts off the rest.
    orders.erase(std::remove_if(orders.begin(), orders.end(), IsWarehouseOrder), orders.end());
    return !orders.isEmpty();
}

// True means that the orders may go on. Only user type 0 is tested, and one order with a filled
// cky2_name is enough for false; an empty list gives false for each user type.
bool OrderCommandChecks::RejectQsalOrders(int userType, const QList<ORDER_LIST_STRUCT> &orders)
{
    if (userType == 0) {
        for (const ORDER_LIST_STRUCT &order : orders) {
            if (!order.cky2_name.isEmpty())
                return false;
        }
    }
    return !orders.isEmpty();
}

// Answers 0 for no cash on delivery, 1 when all orders have it and -1 for a mixture. With pay_type
// 1, 1 and 2 the count is 2 of 3 orders, so the answer is -1. User types other than 0 and 911 get
// 0 whatever the orders say.
int OrderCommandChecks::CheckedCodState(int userType, const QList<ORDER_LIST_STRUCT> &orders)
{
    if (!TakesCashOnDelivery(userType) || orders.isEmpty())
        return 0;
    int cod = 0;
    for (const ORDER_LIST_STRUCT &order : orders)
        cod += order.pay_type == 1 ? 1 : 0;
    if (cod == 0)
        return 0;
    return cod == orders.size() ? 1 : -1;
}

// Answers 0 when no order has a waybill number, 1 when all have one and 2 for a mixture: two
// numbers among three orders give 2. An empty list gives 0.
int OrderCommandChecks::WaybillPresence(const QList<ORDER_LIST_STRUCT> &orders)
{
    int withWaybill = 0;
    for (const ORDER_LIST_STRUCT &order : orders)
        withWaybill += order.awb_no.isEmpty() ? 0 : 1;
    if (withWaybill == 0)
        return 0;
    return withWaybill == orders.size() ? 1 : 2;
}

bool OrderCommandChecks::DropOrdersWithWaybill(QList<ORDER_LIST_STRUCT> &orders)
{
    const int before = orders.size();
    orders.erase(std::remove_if(orders.begin(), orders.end(),
                                [](const ORDER_LIST_STRUCT &order) { return !order.awb_no.isEmpty(); }),
                 orders.end());
    // True when at least one order was dropped: 5 orders of which 2 have a number leave 3.
    return orders.size() != before;
}

QList<qint64> OrderCommandChecks::OrderIds(const QList<ORDER_LIST_STRUCT> &orders)
{
    QList<qint64> ids;
    for (const ORDER_LIST_STRUCT &order : orders)
        ids << order.order_id;
    return ids;
}

// The common first step: refuses an empty list with the caller's whenNone and a list of warehouse
// orders alone with its own text. Otherwise it sets open, and orders holds what is left.
bool OrderCommandChecks::Take(QList<ORDER_LIST_STRUCT> &orders, const OrderCommandVerdict &whenNone,
                              OrderCommandVerdict &verdict)
{
    if (orders.isEmpty()) {
        verdict = whenNone;
        return false;
    }
    if (!RemoveStoreOrders(orders)) {
        verdict = Refusal(COMMAND_TEXT("提示：岚仓订单将由岚港为您处理，要了解订单状态，点击同步订单状态！"));
        return false;
    }
    verdict.open = true;
    return true;
}

// Out-storage ships orders with waybills apart from those without, and cash
// on delivery apart from the rest.
bool OrderCommandChecks::CheckWaybillAndCod(int userType, const QList<ORDER_LIST_STRUCT> &orders,
                                            OrderCommandVerdict &verdict)
{
    verdict.waybill = WaybillPresence(orders);
    if (verdict.waybill == 2) {
        // Replaces the whole verdict, so the open set by Take and the waybill value above do not
        // survive the refusal.
        verdict = Refusal(COMMAND_TEXT("提示：请将有运单号的订单与运单号为空的订单分开出库！"));
        return false;
    }
    // Payment is looked at only when no order has a number. Orders that all have one may mix
    // payment kinds and get cod 0.
    verdict.cod = verdict.waybill == 0 ? CheckedCodState(userType, orders) : 0;
    if (verdict.cod == -1) {
        verdict = Refusal(COMMAND_TEXT("提示：请将货到付款订单与其他订单分别出库！"));
        return false;
    }
    return true;
}

bool OrderCommandChecks::WithoutAgreement(int logisticsId, const LogisticsMap &logistics)
{
    // A company missing from the map is not refused. The contains test is needed because value()
    // would answer an unknown id with a default entry.
    return logistics.contains(logisticsId) && !logistics.value(logisticsId).agreeFlag;
}

#undef COMMAND_TEXT

} // namespace trade
} // namespace Zentrova
