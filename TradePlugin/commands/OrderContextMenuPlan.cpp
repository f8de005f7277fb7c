/*
 * Builds the order table's context menu as a plain list of entries, from the merchant type, the
 * tab code and the selected rows. Entries lays down the ticking entries at the top and the copy,
 * delete and state entries at the bottom; the tab's own shipping and printing block goes between
 * them, mostly from two helpers that append to the same list. Entries appear in the order they are
 * appended, and nothing is kept between calls. Texts are only marked for translation here, so
 * whoever shows the menu must translate them.
 */
#include "TradePlugin/commands/OrderContextMenuPlan.h"

#include <QtGlobal>

namespace Zentrova {
namespace trade {

namespace {

using Entry = OrderMenuEntry;

// Registers the literal for translation in the order view's context and leaves it as it is; an
// edited literal no longer matches its stored translation.
#define VIEW_TEXT(text) QT_TRANSLATE_NOOP("Zentrova::trade::TradeMainWidget", text)

Entry MenuEntry(Entry::Command command, const char *text, bool enabled = true)
{
    Entry entry;
    entry.command = command;
    entry.text = text;
    entry.enabled = enabled;
    return entry;
}

// The default entry is a separator and its text is null, so a reader has to look at command before
// using text.
const Entry kSeparator;

bool ServesConsignees(int userType)
{
    return userType == 0 || userType == 911;
}

} // namespace

// The text is left out: it is a bare pointer, and the two StockOut entries, worded differently on
// tabs 0 and 10, count as equal.
bool OrderMenuEntry::operator==(const OrderMenuEntry &other) const
{
    return command == other.command && enabled == other.enabled;
}

QList<OrderMenuEntry> OrderContextMenuPlan::Entries(int userType, int tabCode,
                                                    const QList<ORDER_LIST_STRUCT> &selected)
{
    // An empty selection counts as single too: 0 or 1 rows leave the one-order entries enabled, 2
    // rows grey them out. The details entry at the end is stricter and needs exactly one row.
    const bool single = selected.size() <= 1;
    QList<Entry> entries{MenuEntry(Entry::Check, VIEW_TEXT("勾选")), MenuEntry(Entry::Uncheck, VIEW_TEXT("取消勾选")),
                         MenuEntry(Entry::SelectAll, VIEW_TEXT("全选")), kSeparator};
    // A tab code without a case, such as 11, gets no middle block, so the separators around it end
    // up next to each other.
    switch (tabCode) {
    case 0:
        entries << MenuEntry(Entry::EditPackageNum, VIEW_TEXT("编辑包裹数"), single)
                << MenuEntry(Entry::StockOut, VIEW_TEXT("出库")) << kSeparator;
        AddPrinting(entries, userType, tabCode, single);
        break;
    case 1:
    case 2:
    case 7:
        AddPrinting(entries, userType, tabCode, single);
        break;
    case 10:
        entries << MenuEntry(Entry::StockOut, VIEW_TEXT("发货")) << kSeparator;
        AddDomesticShipping(entries, single);
        break;
    default:
        break;
    }
    entries << kSeparator << MenuEntry(Entry::CopyOrderId, VIEW_TEXT("复制订单号"))
            << MenuEntry(Entry::CopyOrderInfo, VIEW_TEXT("复制订单信息"));
    // Orders still to be shipped are deleted nowhere: their tabs leave the entry out.
    if (tabCode != 0 && tabCode != 10)
        entries << MenuEntry(Entry::DeleteOrder, VIEW_TEXT("删除订单"), tabCode != 11 || !HoldsUnshippedOrder(selected));
    entries << kSeparator << MenuEntry(Entry::UpdateOrderState, VIEW_TEXT("同步订单状态及备注"));
    if (selected.size() == 1)
        entries << MenuEntry(Entry::OrderDetails, VIEW_TEXT("订单详情"));
    return entries;
}

// An overseas merchant's waiting orders get their waybill at home, not here.
void OrderContextMenuPlan::AddPrinting(QList<OrderMenuEntry> &entries, int userType, int tabCode, bool single)
{
    entries << MenuEntry(Entry::PrintInvoice, VIEW_TEXT("打印出库单"))
            << MenuEntry(Entry::PrintPicking, VIEW_TEXT("打印配货单"));
    // Both conditions must hold to leave these out: type 911 on tab 0 gets neither entry, while
    // type 911 on tab 1 gets both.
    if (userType != 911 || tabCode != 0)
        entries << MenuEntry(Entry::PrintExpress, VIEW_TEXT("打印快递单"))
                << MenuEntry(Entry::ModifyWaybill, VIEW_TEXT("修改快递单号"));
    if (ServesConsignees(userType))
        entries << MenuEntry(Entry::ModifyConsignee, VIEW_TEXT("修改收货人信息"), single) << kSeparator;
    if (tabCode == 2 && ServesConsignees(userType))
        entries << MenuEntry(Entry::SubPackagePrintExpress, VIEW_TEXT("分包打印快递单"), single);
}

// Takes no merchant type, so unlike AddPrinting it offers consignee editing to every type.
void OrderContextMenuPlan::AddDomesticShipping(QList<OrderMenuEntry> &entries, bool single)
{
    entries << MenuEntry(Entry::PrintInvoice, VIEW_TEXT("打印出库单"))
            << MenuEntry(Entry::PrintExpress, VIEW_TEXT("打印快递单"))
            << MenuEntry(Entry::PrintPicking, VIEW_TEXT("打印配货单"))
            << MenuEntry(Entry::ModifyWaybill, VIEW_TEXT("修改快递单号")) << kSeparator
            << MenuEntry(Entry::ModifyConsignee, VIEW_TEXT("修改收货人信息"), single) << kSeparator;
}

// One order in a listed state is enough to grey out deletion for the whole selection. An empty
// selection gives false, which leaves the entry enabled.
bool OrderContextMenuPlan::HoldsUnshippedOrder(const QList<ORDER_LIST_STRUCT> &orders)
{
    for (const ORDER_LIST_STRUCT &order : orders) {
        const int state = order.order_state;
        if (state == 0 || state == 4 || state == 12 || state == 13)
            return true;
    }
    return false;
}

#undef VIEW_TEXT

} // namespace trade
} // namespace Zentrova
