/*
 * Carries out the order view's commands on the rows selected in its table. Each command takes the
 * selection anew, reads the orders from the model and ends early when there is nothing to work on.
 * Commands that change orders go through a database call or a dialog first and touch the model
 * after that has succeeded. The widgets, the model and the callbacks come from OrderViewParts and
 * are used without null checks, so they must be set and outlive this object.
 */
#include "TradePlugin/window/OrderEditCommands.h"

#include "TradePlugin/Database/TradeDatabaseMgr.h"
#include "TradePlugin/commands/OrderCommandChecks.h"
#include "TradePlugin/query/OrderStateTabs.h"
#include "TradePlugin/table/TradeTableModel.h"
#include "TradePlugin/tableui/TradeTableView.h"
#include "TradePlugin/window/ExpressDetailDialog.h"
#include "TradePlugin/window/ModifyConsigneeInfo.h"
#include "TradePlugin/window/ModifySingleAWD.h"
#include "TradePlugin/window/SetOrderPackageDialog.h"
#include "common/core/ui/BaseDialog.h"
#include "common/core/ui/ShowMsgBox.h"
#include "common/network/config/NetworkConfig.h"
#include "common/network/http/WebAddress.h"
#include "common/utils/ZLog.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QMap>
#include <QStatusBar>
#include <QUrl>

namespace Zentrova {
namespace trade {

namespace {

const int kStatusMs = 3000;
// The answer of the question box that lets the deletion go on; any other value ends it.
const int kYes = 0x4000;
const char kLineEnd[] = "\r\n";

} // namespace

OrderEditCommands::OrderEditCommands(const OrderViewParts &parts, QObject *parent)
    : QObject(parent)
    , m_parts(parts)
{
}

// Qt reports a row here only if all its cells are selected, so a few marked cells do not make a
// selected row.
QModelIndexList OrderEditCommands::SelectedRows() const
{
    return m_parts.table->selectionModel()->selectedRows();
}

void OrderEditCommands::Check()
{
    const QModelIndexList rows = SelectedRows();
    if (rows.isEmpty())
        return;
    m_parts.model->SetRowsChecked(rows, true);
    // The header gets its tick once no row is left out. The callback gets true without asking, as
    // at least one row was just checked.
    if (m_parts.model->IsAllChecked())
        m_parts.table->SetTopCheckState(Qt::Checked);
    m_parts.checkedChanged(true);
}

void OrderEditCommands::Uncheck()
{
    const QModelIndexList rows = SelectedRows();
    if (rows.isEmpty())
        return;
    m_parts.model->SetRowsChecked(rows, false);
    // One unchecked row is enough to clear the header's tick, but others may still be checked.
    // With three checked and one of them unchecked, the header is off and the callback still gets
    // true.
    m_parts.table->SetTopCheckState(Qt::Unchecked);
    m_parts.checkedChanged(m_parts.model->HasVisibleCheckedRow());
}

void OrderEditCommands::CopyOrderIds()
{
    const QModelIndexList rows = SelectedRows();
    if (rows.isEmpty()) {
        core::ui::ShowAppErrorMsgBox(tr("您未选中订单！"), m_parts.view);
        return;
    }
    QList<qint64> ids;
    m_parts.model->GetOrderIdsAt(ids, rows);
    QStringList lines;
    for (qint64 id : qAsConst(ids))
        lines << QString::number(id);
    QApplication::clipboard()->setText(lines.join(QLatin1String(kLineEnd)));
}

// Each shown cell's text and a blank, a line per row in row order, every
// line ended.
void OrderEditCommands::CopyOrderLines()
{
    const QModelIndexList cells = m_parts.table->selectionModel()->selectedIndexes();
    if (cells.isEmpty())
        return;
    // The selection gives its cells in no promised order; the map sorts by row number, so row 2 is
    // copied before row 5 even if it was selected later.
    QMap<int, QString> lines;
    for (const QModelIndex &cell : cells) {
        // Selecting a row selects its hidden columns too, and their text must not reach the
        // clipboard.
        if (!m_parts.table->isColumnHidden(cell.column()))
            lines[cell.row()] += cell.data(Qt::DisplayRole).toString() + QLatin1Char(' ');
    }
    QString text;
    for (const QString &line : qAsConst(lines))
        text += line + QLatin1String(kLineEnd);
    QApplication::clipboard()->setText(text);
}

// The configured address is outside input: only http and https go to the browser.
void OrderEditCommands::OpenOrderPage()
{
    const QModelIndexList rows = SelectedRows();
    if (rows.isEmpty()) {
        ZLOG_INFO("trade", tr("没有选择任何订单！"));
        return;
    }
    const qint64 orderId = m_parts.model->GetOrderAt(rows.first().row()).order_id;
    const QUrl url(QStringLiteral("%1?orderId=%2")
                       .arg(network::config::NetworkConfig::Instance()->GetOrderInfo())
                       .arg(orderId));
    // The check comes first, so a refused address never reaches openUrl. Both kinds of failure end
    // in the same log line.
    if (!network::http::IsWebAddress(url) || !QDesktopServices::openUrl(url))
        ZLOG_ERROR("trade", tr("打开订单 %1 详情页失败").arg(orderId));
}

// The rows go only once the database has let the orders go.
void OrderEditCommands::DeleteLocalOrders()
{
    if (core::ui::ShowAppQuestionMsgBox(tr("本地订单将被删除，是否继续？"), m_parts.view) != kYes)
        return;
    // Read after the question, because the table may have changed while the box was open and older
    // indexes could be out of date.
    const QModelIndexList rows = SelectedRows();
    if (rows.isEmpty())
        return;
    QList<qint64> ids;
    m_parts.model->GetOrderIdsAt(ids, rows);
    if (!database::TradeDatabaseMgr::Instance()->GetTradeDb()->DeleteOrder(ids)) {
        m_parts.statusBar->showMessage(tr("删除订单失败"), kStatusMs);
        return;
    }
    m_parts.model->RemoveOrdersAt(rows, ids);
    m_parts.model->ResetModel();
    // Order 0 takes the place of a detail that may belong to a deleted order.
    m_parts.showOrderDetail(0);
}

void OrderEditCommands::EditPackageNum()
{
    const QModelIndexList rows = SelectedRows();
    if (rows.isEmpty())
        return;
    const int row = rows.first().row();
    // A copy, so the order number used for storing stays the same while the dialog is open.
    const ORDER_LIST_STRUCT order = m_parts.model->GetOrderAt(row);
    if (!OrderCommandChecks::RejectQsalOrders(m_parts.userType, {order})) {
        core::ui::ShowAppMsgBox(tr("提示：您所选择的订单为QSAL订单，与商家类型不符，请在商家后台进行操作。"), m_parts.view);
        return;
    }
    core::ui::BaseDialog<SetOrderPackageDialog> dialog(m_parts.view);
    dialog.Content()->SetOrder(order);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const int count = dialog.Content()->GetPackageNum();
    // The table shows the new count only after the database has taken it.
    if (database::TradeDatabaseMgr::Instance()->GetTradeDb()->SetPackageNum(order.order_id, count))
        m_parts.model->SetPackageNum(row, count);
}

void OrderEditCommands::ModifyWaybill()
{
    const QModelIndexList rows = SelectedRows();
    if (rows.isEmpty()) {
        ZLOG_INFO("trade", tr("没有选择任何订单！"));
        return;
    }
    QList<ORDER_LIST_STRUCT> orders;
    m_parts.model->GetOrdersAt(orders, rows);
    // The checks run in turn, and each can end the command with its own message. A false result
    // means refusal, for both this check and the next.
    if (!OrderCommandChecks::RemoveStoreOrders(orders)) {
        core::ui::ShowAppMsgBox(tr("提示：岚仓订单将由岚港为您处理，要了解订单状态，点击同步订单状态！"), m_parts.view);
        return;
    }
    if (!OrderCommandChecks::RejectQsalOrders(m_parts.userType, orders)) {
        core::ui::ShowAppMsgBox(tr("提示：您所选择的订单中包含QSAL订单，与商家类型不符，无法修改运单号，请使用商家后台进行处理。"),
                                m_parts.view);
        return;
    }
    // -1 stands for a mix of cash-on-delivery and other orders, which one run cannot handle; 1
    // means cash on delivery, and other values are passed on as false.
    const int cod = OrderCommandChecks::CheckedCodState(m_parts.userType, orders);
    if (cod == -1) {
        core::ui::ShowAppMsgBox(tr("提示：请将货到付款订单与其他订单分别修改！"), m_parts.view);
        return;
    }
    const int tab = m_parts.tabCode();
    core::ui::BaseDialog<ModifySingleAWD> dialog(m_parts.view);
    // On tabs 0 and 10 the last argument is false and the change stays local; on another tab, such
    // as 3, it is true and goes to the marketplace too.
    dialog.Content()->SetOrders(orders, cod == 1, tab != 0 && tab != 10);
    // Connected by text, so the signatures are matched at run time. Renaming the signal or the
    // slot still compiles, but the results would then no longer reach the view.
    connect(dialog.Content(), SIGNAL(UpdateWaybillSignals(qint64, int, QString)), m_parts.view,
            SLOT(OnUpdateWaybill(qint64, int, QString)));
    if (dialog.exec() == QDialog::Accepted)
        m_parts.model->ResetModel();
}

void OrderEditCommands::ModifyConsignee()
{
    const QModelIndexList rows = SelectedRows();
    if (rows.isEmpty()) {
        ZLOG_INFO("trade", tr("没有选择任何订单！"));
        return;
    }
    // The dialog writes into this local copy, which is declared before the dialog and so outlives
    // it.
    ORDER_LIST_STRUCT order = m_parts.model->GetOrderAt(rows.first().row());
    if (order.store_order == OrderStateTabs::WarehouseWord()) {
        core::ui::ShowAppMsgBox(tr("提示：岚仓订单将由岚港为您处理，要了解订单状态，点击同步订单状态。"), m_parts.view);
        return;
    }
    core::ui::BaseDialog<ModifyConsigneeInfo> dialog(m_parts.view);
    dialog.Content()->SetOrderInfo(&order);
    // An open detail window follows the saved changes; a hidden one is not connected.
    if (m_parts.expressDetail->isVisible())
        connect(dialog.Content(), &ModifyConsigneeInfo::saveModifyConsigneeInfoSignal, m_parts.expressDetail,
                &ExpressDetailDialog::OnModifyOrderInfo);
    dialog.exec();
    // Decided by whether something was stored, not by how the dialog was closed; otherwise the
    // copy is dropped and the table keeps its row.
    if (dialog.Content()->IsModified())
        m_parts.model->AddOrUpdateOrder(order);
}

} // namespace trade
} // namespace Zentrova
