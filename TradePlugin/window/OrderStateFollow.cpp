/*
 * Keeps the rows of the order list in step with order states that change elsewhere. Pushed
 * messages are applied by OrderMessageHandler, and StateChangeRows then decides whether each row
 * goes, is read again or stays. A sync asks OrderStateSync about one order at a time, first all
 * states and then all remarks, and its answers return as signals that update the rows while the
 * loop waits. Both ways judge a row by the tab shown, the new state and the user type.
 */
#include "TradePlugin/window/OrderStateFollow.h"

#include "TradePlugin/commands/OrderMessageHandler.h"
#include "TradePlugin/commands/OrderStateSync.h"
#include "TradePlugin/commands/StateChangeRows.h"
#include "TradePlugin/printing/OrderPrintHelpers.h"
#include "TradePlugin/query/OrderStateTabs.h"
#include "TradePlugin/table/TradeTableModel.h"
#include "TradePlugin/tableui/TradeTableView.h"
#include "TradePlugin/window/OrderWareDetail.h"
#include "common/core/ui/ShowMsgBox.h"
#include "common/core/ui/VaProgressDialog.h"
#include "common/utils/ZLog.h"

namespace Zentrova {
namespace trade {

OrderStateFollow::OrderStateFollow(const OrderViewParts &parts, QObject *parent)
    : QObject(parent)
    , m_parts(parts)
    , m_sync(new OrderStateSync(this))
{
    // The answers come only through these signals; RunPass sends the questions and never sees a
    // result itself.
    connect(m_sync, &OrderStateSync::StateStored, this, &OrderStateFollow::OnStateStored);
    connect(m_sync, &OrderStateSync::RemarkStored, this, &OrderStateFollow::OnRemarkStored);
}

void OrderStateFollow::HandleMessages(const QVariant &list)
{
    // A null variant carries no messages, so nothing is handed to the handler.
    if (list.isNull())
        return;
    for (const OrderStateChange &change : OrderMessageHandler::ApplyPushed(list))
        OnMessageState(change.orderId, change.state);
}

void OrderStateFollow::OnMessageState(qint64 orderId, int state)
{
    switch (StateChangeRows::AfterMessage(m_parts.tabCode(), state, m_parts.userType)) {
    case StateChangeRows::Remove:
        m_parts.model->RemoveOrder(orderId);
        break;
    case StateChangeRows::Reload:
        ReloadOrder(orderId);
        break;
    case StateChangeRows::RemoveAndReload:
        // Removed first, so the order comes back as a new row instead of being updated in place.
        // If it cannot be loaded again, the row stays gone.
        m_parts.model->RemoveOrder(orderId);
        ReloadOrder(orderId);
        break;
    default:
        break;
    }
}

// The order read again as the list reads it, its row replaced or added.
void OrderStateFollow::ReloadOrder(qint64 orderId)
{
    ORDER_LIST_STRUCT order;
    // When the load fails, the list is left as it is.
    if (!OrderStateTabs::LoadOrder(orderId, order))
        return;
    m_parts.model->AddOrUpdateOrder(order);
    m_parts.model->InsertPendingRows();
}

void OrderStateFollow::SyncChecked()
{
    QList<qint64> ids;
    m_parts.model->GetCheckedOrderIds(ids);
    if (ids.isEmpty()) {
        core::ui::ShowAppMsgBox(tr("提示：请勾选要操作的订单"), m_parts.view);
        return;
    }
    Sync(ids);
}

void OrderStateFollow::SyncSelected()
{
    const QModelIndexList rows = m_parts.table->selectionModel()->selectedRows();
    if (rows.isEmpty()) {
        core::ui::ShowAppErrorMsgBox(tr("您未选中订单！"), m_parts.view);
        return;
    }
    QList<qint64> ids;
    m_parts.model->GetOrderIdsAt(ids, rows);
    Sync(ids);
}

// The states first, then the remarks; the window stays with the outcome
// until the merchant closes it.
void OrderStateFollow::Sync(const QList<qint64> &orderIds)
{
    const int count = orderIds.size();
    core::ui::VaProgressDialog progress;
    // Two steps per order: with 5 orders the bar runs to 10, the states filling 1 to 5 and the
    // remarks 6 to 10.
    progress.Create(tr("正在同步订单状态..."), tr("取消"), 0, 2 * count, m_parts.view);
    if (!RunPass(progress, orderIds, true)) {
        progress.SetFinished();
        progress.SetText(tr("同步订单状态被取消"));
    } else {
        progress.SetText(tr("同步完成%1个订单状态").arg(count));
        // Cancelling here does not undo the first pass; the states already taken over stay.
        const bool done = RunPass(progress, orderIds, false);
        progress.SetFinished();
        progress.SetText(done ? tr("同步完成%1个订单状态及备注").arg(count) : tr("同步商家备注被取消"));
    }
    progress.SetButtonText(tr("确定"));
    progress.Exec();
    progress.Close();
}

// One question at a time; an answer that does not come in time is passed over.
bool OrderStateFollow::RunPass(core::ui::VaProgressDialog &progress, const QList<qint64> &orderIds, bool states)
{
    const int count = orderIds.size();
    for (int i = 0; i < count; ++i) {
        progress.SetText((states ? tr("正在同步第%1个订单状态，共%2个订单") : tr("正在同步第%1个商家备注，共%2个订单"))
                             .arg(i + 1)
                             .arg(count));
        // Cancel is looked at once per order, before its question, so a click during a wait takes
        // effect when that wait is over.
        if (progress.IsCanceled())
            return false;
        if (states)
            m_sync->AskState(orderIds.at(i));
        else
            m_sync->AskRemark(orderIds.at(i));
        // The limit holds for each question, not for the whole run. The default of 180000 ms is
        // three minutes, so 5 orders can take up to 30 minutes over both passes if no answer
        // comes.
        WaitForEventFinished(m_sync, m_answerWaitMs);
        // The bar moves on even without an answer. For the third of 5 orders, i is 2 and the value
        // is 3 in the state pass and 8 in the remark pass.
        progress.SetValue(states ? i + 1 : count + i + 1);
    }
    return true;
}

void OrderStateFollow::OnStateStored(qint64 orderId, int state, int logisticsId, const QString &waybill)
{
    // Done before the state, which may take the row away. Without a positive company id the row
    // keeps the waybill it has.
    if (logisticsId > 0)
        m_parts.model->SetWaybill(orderId, logisticsId, waybill);
    switch (StateChangeRows::AfterSync(m_parts.tabCode(), state, m_parts.userType)) {
    case StateChangeRows::SetState:
        m_parts.model->SetOrderState(orderId, state);
        break;
    case StateChangeRows::Remove:
        m_parts.model->RemoveOrder(orderId);
        break;
    default:
        break;
    }
}

// Both detail panels show the order they showed again, with the new remark.
void OrderStateFollow::OnRemarkStored(qint64 orderId, const QString &remark)
{
    // Without a valid order number no row changes, but the panels below are still refreshed.
    if (orderId > 0)
        m_parts.model->SetSellerRemark(orderId, remark);
    m_parts.showOrderDetail(m_parts.orderDetail->OrderId());
}

} // namespace trade
} // namespace Zentrova
