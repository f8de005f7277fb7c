/*
 * Carries waybill orders from the taken rows to printed pages and an end text. TakeOrders comes
 * first, then CreatePrinter, then a print call, which returns at once without a printer. A
 * template run hands order ids to the printer, whose signal after each waybill comes back to
 * OnOneOrderExpressPrintSuc; there the waybill is numbered, counted and reported, or the printer
 * is cancelled. A platform run gets numbers and hands over parcels first, and leaves rows for
 * which that failed out of the print.
 */
#include "TradePlugin/printing/ExpressPrintRun.h"

#include "TradePlugin/printing/ExpressPrinter.h"
#include "TradePlugin/core/UserInfo.h"
#include "TradePlugin/request/LangangEtmsWaybillcodeGet.h"
#include "TradePlugin/shipping/MergeGroups.h"
#include "common/utils/ZLog.h"

#include <QSet>

namespace Zentrova {
namespace trade {

ExpressPrintRun::ExpressPrintRun(QObject *parent)
    : PrintRun(tr("警告：正在打印快递单，是否结束操作并退出?"), parent)
{
    connect(&m_numbering, &WaybillNumbering::UpdateWaybillSignals, this, &ExpressPrintRun::UpdateWaybillSignals);
}

ExpressPrintRun::~ExpressPrintRun() = default;

bool ExpressPrintRun::TakeOrders(QList<ORDER_LIST_STRUCT> &orders, qint16 listState)
{
    if (m_taken)
        return false;
    m_taken = true;
    m_orders.swap(orders);
    m_listState = listState;
    QList<qint64> ids;
    for (const ORDER_LIST_STRUCT &row : qAsConst(m_orders))
        ids << row.order_id;
    SetOrderIds(ids);
    return true;
}

bool ExpressPrintRun::OrdersWaiting() const
{
    // Before TakeOrders the state is -1, which counts as not waiting.
    return m_listState == 0 || m_listState == 10;
}

ExpressPrinter *ExpressPrintRun::CreatePrinter(const EXPRESS_PRINT_PARAM &param, bool applyPaperForm, int logisticsId)
{
    // Dropping the old printer first keeps two from existing side by side, unless a print run
    // still holds it. The returned pointer stays owned here, so callers must not keep it past the
    // next call.
    m_printer.reset();
    m_printer.reset(new ExpressPrinter(param));
    // Both objects live in the GUI thread, so the slot runs inside the printer's emit, before the
    // print loop goes on.
    connect(m_printer.data(), &ExpressPrinter::OneOrderExpressPrintSuc, this, &ExpressPrintRun::OnOneOrderExpressPrintSuc);
    if (applyPaperForm)
        m_printer->ApplyPaperSettings(logisticsId != PlatformExpressId);
    return m_printer.data();
}

void ExpressPrintRun::LoadSortingCenterInfo(const QString &path)
{
    if (!path.isEmpty() && m_printer)
        m_printer->LoadSortingCenters(path);
}

int ExpressPrintRun::RowWithoutSortingCenter() const
{
    for (int i = 0; i < m_orders.size(); ++i) {
        // Without a printer there are no addresses, so the first row is returned; an empty list
        // gives -1.
        if (!m_printer || !m_printer->SortingCenterInfos().contains(m_orders.at(i).cky2_name))
            return i;
    }
    return -1;
}

void ExpressPrintRun::BuildMergeGroups()
{
    if (!m_mergeGroups.isEmpty())
        return;
    const QVector<QList<int>> groups = trade::BuildMergeGroups(m_orders, UserInfo::Instance()->GetUserType());
    m_mergedCount = MergeCount(groups);
    // Groups {0,2} and {1} make rows 0 and 1 openers. With numbers A, B, C in row order, row 2
    // finds C under neither opener and sets the mismatch; with A it passes. No group may be empty,
    // since first() is taken.
    QVector<bool> opens(m_orders.size(), false);
    for (const QList<int> &group : groups) {
        opens[group.first()] = true;
        QList<qint64> ids;
        for (const int row : group)
            ids << m_orders.at(row).order_id;
        m_mergeGroups << ids;
    }
    QSet<QString> openingNumbers;
    for (int row = 0; row < m_orders.size(); ++row) {
        if (opens.at(row))
            openingNumbers.insert(m_orders.at(row).awb_no);
        else if (!openingNumbers.contains(m_orders.at(row).awb_no))
            m_waybillMismatch = true;
    }
}

void ExpressPrintRun::PrintByTemplate(bool merge, bool numbering, int logisticsId)
{
    if (!m_printer)
        return;
    BeginPrinting();
    ResetCounts();
    m_merging = merge;
    m_numberingOn = numbering;
    m_logisticsId = logisticsId;
    if (numbering && !OrdersWaiting())
        m_numbering.CreateWaybillUpdateRequest();
    // The printer may be replaced while the run processes events; the run keeps it.
    const QSharedPointer<ExpressPrinter> printer = m_printer;
    if (merge) {
        BuildMergeGroups();
        printer->PrintMergedOrders(m_mergeGroups);
    } else {
        printer->PrintOrders(OrderIds());
    }
    EndPrinting();
}

void ExpressPrintRun::OnOneOrderExpressPrintSuc(QList<qint64> orderIds)
{
    if (!IsPrinting() || orderIds.isEmpty())
        return;
    // Each order of a merged waybill gets numbered; otherwise just the first id.
    const QList<qint64> numbered = m_merging ? orderIds : orderIds.mid(0, 1);
    // The waybill lies printed under a number the marketplace did not take: a failure, not a print.
    if (m_numberingOn && !m_numbering.Assign(numbered, m_logisticsId, !OrdersWaiting())) {
        m_printer->SetCancel(true);
        emit WaybillUpdateFailed(m_numbering.FailedOrder());
        FailRow(m_numbering.FailedOrder(), m_numbering.FailureText());
        return;
    }
    CountOrder(true);
    emit PrintedCountChanged(Succeeded());
    emit UpdateAwbPrintState(orderIds);
}

void ExpressPrintRun::PrintPlatformExpress(const SENDER_INFO &sender, bool insuredBox, const InsuredLimits &limits)
{
    if (!m_printer)
        return;
    BeginPrinting();
    ResetCounts();
    // The rows carry their numbers before printing starts, so the print signal must not assign
    // any.
    m_numberingOn = false;
    PlatformParcelSend send(sender, insuredBox, limits);
    send.SetWaitMs(m_waitMs);
    QList<ORDER_LIST_STRUCT> printList;
    for (ORDER_LIST_STRUCT &row : m_orders) {
        // A number from another courier does not count: such a row gets a new one. Rows are taken
        // by reference, so the number stays in m_orders and is in the copy put into printList.
        const bool numbered = !row.awb_no.isEmpty() && row.logisticsid == PlatformExpressId;
        if (!numbered && !SendWaybillInfo(row, send))
            continue;
        printList << row;
        emit UpdateErrorMessageSignals(row.order_id, QString());
    }
    if (!printList.isEmpty()) {
        const QSharedPointer<ExpressPrinter> printer = m_printer;
        printer->PrintPlatformOrders(printList);
    }
    EndPrinting();
}

// Takes the row's number and hands its parcel over; a failure is the row's.
bool ExpressPrintRun::SendWaybillInfo(ORDER_LIST_STRUCT &order, PlatformParcelSend &send)
{
    const QString number = GetPlatformWaybillCode(send.Sender());
    if (number.isEmpty()) {
        FailRow(order.order_id, tr("订单%1获取岚港快递单号失败：%2").arg(order.order_id).arg(m_codeGet->GetErrorMsg()));
        return false;
    }
    order.awb_no = number;
    order.logisticsid = PlatformExpressId;
    if (!send.Send(order.order_id, number)) {
        FailRow(order.order_id, tr("订单%1发送订单信息到玄枢系统失败：%2").arg(order.order_id).arg(send.ErrorText()));
        return false;
    }
    // Sent after the hand-over, so listeners hear of no number whose parcel was refused.
    emit UpdateWaybillSignals(order.order_id, PlatformExpressId, number);
    return true;
}

QString ExpressPrintRun::GetPlatformWaybillCode(const SENDER_INFO &sender)
{
    // Kept after the call, because SendWaybillInfo reads the error text from it.
    if (!m_codeGet)
        m_codeGet.reset(new LangangEtmsWaybillcodeGet);
    m_codeGet->SetParam(1, sender.CustomerCode);
    if (!m_codeGet->StartSyncRequest(m_waitMs))
        return QString();
    // An empty list gives an empty string, which the caller treats like a failed request.
    return m_codeGet->GetWaybillCodes().value(0);
}

void ExpressPrintRun::FailRow(qint64 orderId, const QString &text)
{
    ZLOG_ERROR("trade", text);
    emit UpdateErrorMessageSignals(orderId, text);
    CountOrder(false);
}

void ExpressPrintRun::CancelPrinter()
{
    if (m_printer)
        m_printer->SetCancel(true);
}

void ExpressPrintRun::SetWaitMs(int ms)
{
    m_waitMs = ms;
    m_numbering.SetUpdateWaitMs(ms);
}

QString ExpressPrintRun::ResultText(int units) const
{
    if (Failed() > 0)
        return tr("<font color = red>存在打印失败的快递单，关闭当前界面后，请查看失败订单信息。</font>");
    if (IsCancelled()) {
        // With 5 units and a cancel after 2 successes, both texts say 5 and 2; the logged one has
        // no colour tags.
        ZLOG_INFO("trade", tr("打印任务被取消，共%1个订单，打印了%2个订单").arg(units).arg(Succeeded()));
        return tr("打印被取消，共<font color = red>%1</font>个订单，打印了<font color = red>%2</font>个订单")
            .arg(units)
            .arg(Succeeded());
    }
    ZLOG_INFO("trade", tr("打印完成，共%1个订单，打印了%2个订单").arg(units).arg(Succeeded()));
    return tr("打印完成，共<font color = red>%1</font>个订单，打印了<font color = red>%2</font>个订单")
        .arg(units)
        .arg(Succeeded());
}

} // namespace trade
} // namespace Zentrova
