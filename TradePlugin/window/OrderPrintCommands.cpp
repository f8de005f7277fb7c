/*
 * Runs the shipping and printing commands on the order list. A command collects the ticked or
 * selected orders, has OrderCommandChecks judge them, and lets Proceed show the verdict before a
 * modal dialog opens on them. While that dialog runs, its signals come back to the slots here,
 * which change single rows of the model; a waybill number or a waybill print mark goes to the
 * order database first and reaches the row only if the store succeeds. After the dialog closes,
 * out-storage, waybill printing and easy processing also reset the model, while slips and picking
 * lists do not.
 */
#include "TradePlugin/window/OrderPrintCommands.h"

#include "TradePlugin/Database/TradeDatabaseMgr.h"
#include "TradePlugin/table/TradeTableModel.h"
#include "TradePlugin/tableui/TradeTableView.h"
#include "TradePlugin/window/AbroadStockoutDialog.h"
#include "TradePlugin/window/AbroadStockoutPrintDialog.h"
#include "TradePlugin/window/EasyProcessingDlg.h"
#include "TradePlugin/window/EasyProcessingProgressBar.h"
#include "TradePlugin/window/ExpressDetailDialog.h"
#include "TradePlugin/window/ExpressPrintDialog.h"
#include "TradePlugin/window/InvoicePrintDialog.h"
#include "TradePlugin/window/OrderWareDetail.h"
#include "TradePlugin/window/PickingPrintDialog.h"
#include "TradePlugin/window/StockOutDialog.h"
#include "TradePlugin/window/StockOutPrintDialog.h"
#include "TradePlugin/window/SubPackagePrintExpressDlg.h"
#include "common/core/ui/BaseDialog.h"
#include "common/core/ui/ShowMsgBox.h"
#include "common/utils/HubnestHelp.h"
#include "common/utils/ZLog.h"

namespace Zentrova {
namespace trade {

namespace {

// An out-storage dialog with the orders and their flags; orders that all
// hold a waybill need no company and number, so it is lower.
template <typename Content>
core::ui::BaseDialog<Content> *NewOutStorageDialog(QWidget *parent, QList<ORDER_LIST_STRUCT> &orders,
                                                   const OrderCommandVerdict &verdict, int contentHeight,
                                                   int dialogHeight)
{
    // The two flags are read differently: any nonzero cod counts as true, but waybill must be
    // exactly 1. StockOutOrders passes 150 and 190, so with waybill 1 the content is fixed at 150
    // pixels inside a dialog of 190; with any other value both keep their own heights.
    auto *dialog = new core::ui::BaseDialog<Content>(parent);
    dialog->Content()->SetOrders(orders, verdict.cod != 0, verdict.waybill == 1);
    if (verdict.waybill == 1) {
        dialog->Content()->setFixedHeight(contentHeight);
        dialog->setFixedHeight(dialogHeight);
    }
    // Not shown yet: the caller connects the content's signals, runs the dialog and releases it
    // with deleteLater.
    return dialog;
}

} // namespace

OrderPrintCommands::OrderPrintCommands(const OrderViewParts &parts, QObject *parent)
    : QObject(parent)
    , m_parts(parts)
{
}

QList<ORDER_LIST_STRUCT> OrderPrintCommands::CheckedOrders() const
{
    // The list is the command's own, so rows taken out of the model while a dialog runs do not
    // shorten it.
    QList<ORDER_LIST_STRUCT> orders;
    m_parts.model->GetCheckedOrders(orders);
    return orders;
}

QList<ORDER_LIST_STRUCT> OrderPrintCommands::SelectedOrders() const
{
    QList<ORDER_LIST_STRUCT> orders;
    // selectedRows() gives only rows selected across all their columns. With none, the list stays
    // empty and the command's check has to deal with that.
    m_parts.model->GetOrdersAt(orders, m_parts.table->selectionModel()->selectedRows());
    return orders;
}

bool OrderPrintCommands::IsOverseasStockOut() const
{
    // The tab is asked for at each call, so the answer follows the tab shown at that moment. The
    // tabCode function must be set in the parts, as calling an empty std::function throws.
    return OrderCommandChecks::IsOverseasStockOut(m_parts.userType, m_parts.tabCode());
}

bool OrderPrintCommands::Proceed(const OrderCommandVerdict &verdict)
{
    // The order of steps matters: log, box, open, question. The texts are translated here, so the
    // checks can hand over plain untranslated ones.
    if (verdict.logText)
        ZLOG_INFO("trade", tr(verdict.logText));
    if (verdict.box == OrderCommandVerdict::ErrorBox)
        core::ui::ShowAppErrorMsgBox(tr(verdict.text), m_parts.view);
    else if (verdict.box == OrderCommandVerdict::InformationBox)
        core::ui::ShowAppMsgBox(tr(verdict.text), m_parts.view);
    // Tested after the box, so a verdict can tell the user something and still go on. A verdict
    // that does not open ends here and its question is not asked.
    if (!verdict.open)
        return false;
    // Without a question the command goes on at once. With one, only Yes continues; every other
    // answer ends the command.
    return !verdict.question
           || core::ui::ShowAppQuestionMsgBox(tr(verdict.question), m_parts.view) == QMessageBox::Yes;
}

void OrderPrintCommands::StockOutChecked()
{
    StockOut(OrderCommandChecks::CheckedOrders, CheckedOrders());
}

void OrderPrintCommands::StockOutSelected()
{
    StockOut(OrderCommandChecks::SelectedRows, SelectedOrders());
}

// Shared by the ticked and the selected variant; source tells the checks which of the two it was.
// The list is taken by value and passed on by reference, so the dialog gets it as the checks left
// it.
void OrderPrintCommands::StockOut(OrderCommandChecks::Source source, QList<ORDER_LIST_STRUCT> orders)
{
    if (IsOverseasStockOut()) {
        if (Proceed(OrderCommandChecks::OverseasStockOut(source, orders)))
            StockOutOverseas(orders);
        return;
    }
    // The verdict is kept, not just tested, because its cod and waybill values also shape the
    // dialog.
    const OrderCommandVerdict verdict = OrderCommandChecks::StockOut(source, m_parts.userType, orders);
    if (Proceed(verdict))
        StockOutOrders(orders, verdict);
}

void OrderPrintCommands::StockOutOrders(QList<ORDER_LIST_STRUCT> &orders, const OrderCommandVerdict &verdict)
{
    auto *dialog = NewOutStorageDialog<StockOutDialog>(m_parts.view, orders, verdict, 150, 190);
    StockOutDialog *content = dialog->Content();
    connect(content, &StockOutDialog::OneOrderStockoutFinishedSignals, this,
            &OrderPrintCommands::OnOrderStockOutFinished);
    connect(content, &StockOutDialog::UpdateWaybillSignals, this, &OrderPrintCommands::OnUpdateWaybill);
    connect(content, &StockOutDialog::UpdateErrorMessageSignals, this, &OrderPrintCommands::OnUpdateErrorMessage);
    // exec() blocks in its own event loop, and the results arrive through the slots during that
    // time, so the connections have to be made before it.
    dialog->exec();
    // Frees the dialog once control is back in the event loop; without it each run would leave one
    // more dialog behind.
    dialog->deleteLater();
    ReloadAfterOutStorage();
}

// The overseas dialog reports only finished orders. No waybill or error slot is connected and the
// companies are not listed anew, so a model reset is enough afterwards.
void OrderPrintCommands::StockOutOverseas(QList<ORDER_LIST_STRUCT> &orders)
{
    auto *dialog = new core::ui::BaseDialog<AbroadStockoutDialog>(m_parts.view);
    dialog->Content()->SetOrders(orders);
    connect(dialog->Content(), &AbroadStockoutDialog::OneOrderStockoutFinishedSignals, this,
            &OrderPrintCommands::OnOrderStockOutFinished);
    dialog->exec();
    dialog->deleteLater();
    m_parts.model->ResetModel();
}

// Like StockOutOverseas, with the printed signal added so that each slip's mark reaches its row
// while the dialog is still open.
void OrderPrintCommands::StockOutPrintOverseas(QList<ORDER_LIST_STRUCT> &orders)
{
    auto *dialog = new core::ui::BaseDialog<AbroadStockoutPrintDialog>(m_parts.view);
    dialog->Content()->SetOrders(orders);
    connect(dialog->Content(), &AbroadStockoutPrintDialog::OneOrderStockoutFinishedSignals, this,
            &OrderPrintCommands::OnOrderStockOutFinished);
    connect(dialog->Content(), &AbroadStockoutPrintDialog::OneOrderStockoutPrintedSignals, this,
            &OrderPrintCommands::OnPrintOneInvoiceFinished);
    dialog->exec();
    dialog->deleteLater();
    m_parts.model->ResetModel();
}

void OrderPrintCommands::StockOutPrintChecked()
{
    // The same two checks as for plain out-storage decide here, so both commands accept the same
    // ticked orders; only the dialogs differ.
    QList<ORDER_LIST_STRUCT> orders = CheckedOrders();
    if (IsOverseasStockOut()) {
        if (Proceed(OrderCommandChecks::OverseasStockOut(OrderCommandChecks::CheckedOrders, orders)))
            StockOutPrintOverseas(orders);
        return;
    }
    const OrderCommandVerdict verdict =
        OrderCommandChecks::StockOut(OrderCommandChecks::CheckedOrders, m_parts.userType, orders);
    if (!Proceed(verdict))
        return;
    // With waybill 1 the content is 320 high and the dialog 370, otherwise the sizes are left
    // alone.
    auto *dialog = NewOutStorageDialog<StockOutPrintDialog>(m_parts.view, orders, verdict, 320, 370);
    StockOutPrintDialog *content = dialog->Content();
    connect(content, &StockOutPrintDialog::OneOrderStockoutFinishedSignals, this,
            &OrderPrintCommands::OnOrderStockOutFinished);
    connect(content, &StockOutPrintDialog::OneOrderStockoutPrintedSignals, this,
            &OrderPrintCommands::OnPrintOneInvoiceFinished);
    connect(content, &StockOutPrintDialog::UpdateWaybillSignals, this, &OrderPrintCommands::OnUpdateWaybill);
    connect(content, &StockOutPrintDialog::UpdateErrorMessageSignals, this,
            &OrderPrintCommands::OnUpdateErrorMessage);
    dialog->exec();
    dialog->deleteLater();
    ReloadAfterOutStorage();
}

void OrderPrintCommands::ReloadAfterOutStorage()
{
    // The dialog's result is not looked at before this, so it also runs after a cancelled dialog:
    // some orders may have gone out before it was closed.
    m_parts.logisticsAdded();
    m_parts.model->ResetModel();
}

void OrderPrintCommands::PrintInvoiceChecked()
{
    PrintInvoice(OrderCommandChecks::CheckedOrders, CheckedOrders());
}

void OrderPrintCommands::PrintInvoiceSelected()
{
    PrintInvoice(OrderCommandChecks::SelectedRows, SelectedOrders());
}

void OrderPrintCommands::PrintInvoice(OrderCommandChecks::Source source, QList<ORDER_LIST_STRUCT> orders)
{
    // No model reset follows this command, since printing a slip does not move an order to another
    // tab; OnPrintOneInvoiceFinished marks the rows one by one.
    if (!Proceed(OrderCommandChecks::PrintInvoice(source, m_parts.userType, orders)))
        return;
    auto *dialog = new core::ui::BaseDialog<InvoicePrintDialog>(m_parts.view);
    QList<qint64> ids = OrderCommandChecks::OrderIds(orders);
    dialog->Content()->SetOrders(ids);
    connect(dialog->Content(), &InvoicePrintDialog::OneOrderStockoutPrintedSignals, this,
            &OrderPrintCommands::OnPrintOneInvoiceFinished);
    dialog->exec();
    dialog->deleteLater();
}

void OrderPrintCommands::EasyProcess()
{
    // Two verdicts in a row on the same list: the first also weighs the tab, the second supplies
    // the cod value for the choices dialog. Either one can show a box, ask a question or end the
    // command.
    QList<ORDER_LIST_STRUCT> orders = CheckedOrders();
    if (!Proceed(OrderCommandChecks::EasyProcess(m_parts.userType, m_parts.tabCode(), orders)))
        return;
    const OrderCommandVerdict verdict = OrderCommandChecks::EasyProcessLeft(m_parts.userType, orders);
    if (!Proceed(verdict))
        return;
    // Lives on the stack, unlike the other dialogs: it is needed only until exec() returns, and no
    // deleteLater may be called on it.
    core::ui::BaseDialog<EasyProcessingDlg> choices(m_parts.view);
    choices.SetResizable(false);
    // InitData takes no argument, so what it should know of the orders has to be set before the
    // call.
    choices.Content()->m_bCodOrders = verdict.cod != 0;
    choices.Content()->InitData();
    // The previews open from inside this dialog, before anything is accepted, and gather the
    // ticked orders for themselves.
    connect(choices.Content(), &EasyProcessingDlg::invoicePrintPreview, this,
            &OrderPrintCommands::OnShowInvoicePrintPreview);
    connect(choices.Content(), &EasyProcessingDlg::expressPrintPreview, this,
            &OrderPrintCommands::OnShowExpressPrintPreview);
    // Closing the choices in any way but accepting leaves every order unprocessed.
    if (choices.exec() == QDialog::Accepted)
        RunEasyProcessing(orders);
}

void OrderPrintCommands::RunEasyProcessing(QList<ORDER_LIST_STRUCT> &orders)
{
    auto *dialog = new core::ui::BaseDialog<EasyProcessingProgressBar>(m_parts.view);
    dialog->SetResizable(false);
    EasyProcessingProgressBar *content = dialog->Content();
    connect(content, &EasyProcessingProgressBar::OneOrderStockoutFinishedSignals, this,
            &OrderPrintCommands::OnOrderStockOutFinished);
    connect(content, &EasyProcessingProgressBar::OneOrderStockoutPrintedSignals, this,
            &OrderPrintCommands::OnPrintOneInvoiceFinished);
    connect(content, &EasyProcessingProgressBar::UpdateWaybillSignals, this, &OrderPrintCommands::OnUpdateWaybill);
    connect(content, &EasyProcessingProgressBar::UpdateErrorMessageSignals, this,
            &OrderPrintCommands::OnUpdateErrorMessage);
    connect(content, &EasyProcessingProgressBar::UpdateAwbPrintState, this,
            &OrderPrintCommands::OnUpdateAwbPrintState);
    // Comes after the connections, so a signal raised from here on already finds its slot.
    content->SetOrders(orders);
    dialog->exec();
    dialog->deleteLater();
    ReloadAfterOutStorage();
}

void OrderPrintCommands::OnShowInvoicePrintPreview()
{
    // The two preview slots differ only in the kind they pass on: 0 for slips, 1 for waybills.
    ShowEasyProcessingPreview(0);
}

void OrderPrintCommands::OnShowExpressPrintPreview()
{
    ShowEasyProcessingPreview(1);
}

// The hidden window lives as long as its preview, which shows the orders the
// run would process: those with a waybill number it leaves out.
void OrderPrintCommands::ShowEasyProcessingPreview(int kind)
{
    QList<ORDER_LIST_STRUCT> orders = CheckedOrders();
    OrderCommandChecks::DropOrdersWithWaybill(orders);
    // With every ticked order dropped there is nothing to preview, and no window is made. Of three
    // ticked orders with two numbers already given, the preview shows one.
    if (orders.isEmpty())
        return;
    auto *window = new EasyProcessingProgressBar(m_parts.view);
    window->hide();
    // There is no exec() to wait for here, so the window frees itself when its preview closes. The
    // connection has to precede ShowPrintPreview, so that a preview closed before that call
    // returns is noticed too.
    connect(window, &EasyProcessingProgressBar::PreviewClosed, window, &QObject::deleteLater);
    window->SetOrders(orders);
    window->ShowPrintPreview(kind);
}

// The picking list's dialog comes with its own printer.
void OrderPrintCommands::PrintPickingSelected()
{
    QList<ORDER_LIST_STRUCT> orders = SelectedOrders();
    // This check takes neither source nor user type. The dialog's signals are not connected and
    // the model is not reset, so the rows stay as they are.
    if (!Proceed(OrderCommandChecks::PrintPicking(orders)))
        return;
    auto *dialog = new core::ui::BaseDialog<PickingPrintDialog>(m_parts.view);
    QList<qint64> ids = OrderCommandChecks::OrderIds(orders);
    dialog->Content()->SetOrders(ids);
    dialog->exec();
    dialog->deleteLater();
}

void OrderPrintCommands::PrintExpressChecked()
{
    PrintExpressOrders(OrderCommandChecks::CheckedOrders, CheckedOrders());
}

void OrderPrintCommands::PrintExpressSelected()
{
    PrintExpressOrders(OrderCommandChecks::SelectedRows, SelectedOrders());
}

void OrderPrintCommands::PrintExpressOrders(OrderCommandChecks::Source source, QList<ORDER_LIST_STRUCT> orders)
{
    // Read once, so the check and the dialog work with the same tab even if it could change while
    // a question is open.
    const int tab = m_parts.tabCode();
    const OrderCommandVerdict verdict = OrderCommandChecks::PrintExpress(
        source, m_parts.userType, tab, orders, utils::HubnestHelp::Instance()->GetLogisticsInfo());
    if (!Proceed(verdict))
        return;
    auto *dialog = new core::ui::BaseDialog<ExpressPrintDialog>(m_parts.view);
    ExpressPrintDialog *content = dialog->Content();
    // Here cod must be exactly 1 to count, whereas the out-storage dialogs accept any nonzero
    // value. The verdict also names the logistics company the dialog starts with.
    content->SetOrders(orders, verdict.logisticsId, qint16(tab), verdict.cod == 1);
    connect(content, &ExpressPrintDialog::UpdateWaybillSignals, this, &OrderPrintCommands::OnUpdateWaybill);
    connect(content, &ExpressPrintDialog::UpdateAwbPrintState, this, &OrderPrintCommands::OnUpdateAwbPrintState);
    connect(content, &ExpressPrintDialog::UpdateErrorMessageSignals, this, &OrderPrintCommands::OnUpdateErrorMessage);
    dialog->exec();
    dialog->deleteLater();
    // The rows are reset first, then the express panel takes up its sender details anew, whatever
    // the dialog's outcome was.
    m_parts.model->ResetModel();
    m_parts.expressDetail->UpdateSenderInfo();
}

void OrderPrintCommands::SubPackagePrintExpress()
{
    const QList<ORDER_LIST_STRUCT> selected = SelectedOrders();
    // first() needs an element, so the check must not open the command for an empty selection. The
    // call is reached only after Proceed has agreed.
    if (Proceed(OrderCommandChecks::SubPackagePrintExpress(m_parts.userType, selected,
                                                           utils::HubnestHelp::Instance()->GetLogisticsInfo())))
        ShowSubPackagePrintExpress(selected.first());
}

void OrderPrintCommands::ShowSubPackagePrintExpress(const ORDER_LIST_STRUCT &order)
{
    // A negative order number opens no dialog and leaves the list alone.
    if (order.order_id < 0)
        return;
    auto *dialog = new core::ui::BaseDialog<SubPackagePrintExpressDlg>(m_parts.view);
    SubPackagePrintExpressDlg *content = dialog->Content();
    content->SetOrder(order);
    connect(content, &SubPackagePrintExpressDlg::UpdateWaybillSignals, this, &OrderPrintCommands::OnUpdateWaybill);
    connect(content, &SubPackagePrintExpressDlg::UpdateAwbPrintState, this,
            &OrderPrintCommands::OnUpdateAwbPrintState);
    dialog->exec();
    dialog->deleteLater();
    m_parts.model->ResetModel();
}

// A failed out-storage keeps the order on its tab; any other state moves it off.
void OrderPrintCommands::OnOrderStockOutFinished(qint64 orderId, int state, const QString &)
{
    // States 4 and 13 are written into the row; 5, for example, would take the row off the list.
    // The third argument is not used here.
    if (state == 4 || state == 13)
        m_parts.model->SetOrderState(orderId, state);
    else
        m_parts.model->RemoveOrder(orderId);
}

void OrderPrintCommands::OnPrintOneInvoiceFinished(qint64 orderId)
{
    // Only the row is marked here; unlike the waybill print state, nothing is written to the
    // database by this slot.
    m_parts.model->SetInvoicePrinted(orderId);
}

void OrderPrintCommands::OnUpdateWaybill(qint64 orderId, int logisticsId, const QString &waybill)
{
    // The database comes first, so after a failed store the row keeps its old number and the list
    // does not show one that was never saved.
    if (!database::TradeDatabaseMgr::Instance()->GetTradeDb()->SetWaybill(orderId, logisticsId, waybill)) {
        core::ui::ShowAppErrorMsgBox(tr("修改快递单号出错，数据库更新失败！"), m_parts.view);
        ZLOG_ERROR("trade", tr("修改快递单号出错,数据库更新失败"));
        return;
    }
    m_parts.model->SetWaybill(orderId, logisticsId, waybill);
}

void OrderPrintCommands::OnUpdateAwbPrintState(const QList<qint64> &orderIds)
{
    // An empty batch touches neither the database nor the model.
    if (orderIds.isEmpty())
        return;
    // The whole batch is stored in one call. A failure is only logged, with no box as for a
    // waybill number, and none of the rows is marked.
    if (!database::TradeDatabaseMgr::Instance()->GetTradeDb()->SetAwbsPrinted(orderIds)) {
        ZLOG_ERROR("trade", tr("快递单打印状态更新失败"));
        return;
    }
    m_parts.model->SetAwbPrinted(orderIds);
}

void OrderPrintCommands::OnUpdateErrorMessage(qint64 orderId, const QString &text)
{
    // The row gets the text in any case. Each detail panel is asked separately for its own order
    // number, so a panel showing another order keeps its text.
    m_parts.model->SetErrorMessage(orderId, text);
    if (m_parts.orderDetail->OrderId() == orderId)
        m_parts.orderDetail->SetErrorText(text);
    if (m_parts.expressDetail->OrderId() == orderId)
        m_parts.expressDetail->SetErrorText(text);
}

} // namespace trade
} // namespace Zentrova
