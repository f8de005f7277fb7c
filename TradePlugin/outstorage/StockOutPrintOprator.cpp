/*
 * Ships a list of orders one at a time and turns each answer into a database update, an optional
 * printed slip and signals. A start fixes the first waybill number and the numbering rule, then
 * loops over rows or merge groups. Sending a row blocks in WaitForOutStorage while the finished
 * slot stores, prints and reports. That slot leaves its verdict in m_lastSuccess and m_lastState,
 * from which the loops count the row and choose the number m_waybill carries on. Logistics,
 * printer and merge flag belong before the start, which reads them as it goes.
 */
#include "TradePlugin/outstorage/StockOutPrintOprator.h"

#include "TradePlugin/Database/TradeDatabaseMgr.h"
#include "TradePlugin/core/AwbCreateFactory.h"
#include "TradePlugin/core/UserInfo.h"
#include "TradePlugin/printing/InvoicePrinterInterface.h"
#include "TradePlugin/printing/OrderPrintHelpers.h"
#include "TradePlugin/printing/WaybillRanOut.h"
#include "TradePlugin/request/IZekOutStorage.h"
#include "TradePlugin/request/LangangEtmsWaybillcodeGet.h"
#include "TradePlugin/request/ZekOverseasOutStorage.h"
#include "TradePlugin/shipping/InsuredValue.h"
#include "TradePlugin/shipping/MergeGroups.h"
#include "TradePlugin/shipping/PlatformParcelSend.h"
#include "common/utils/HubnestHelp.h"
#include "common/utils/ZLog.h"

#include <QEventLoop>
#include <QTimer>

namespace Zentrova {
namespace trade {

namespace {

// Merge groups shipped under this id or kMakersDelivery may lack a waybill number without an error
// being logged.
const int kNoCompany = 0;
const int kMakersDelivery = 1274;
const int kPlatformExpress = 2087;
const int kCodesPerRequest = 100;
// The answer's own failure code; it is turned into IZekOutStorage::Failed before it is stored or
// reported.
const int kAnsweredFailed = -1;
const int kSentToCentre = 6;
const int kAwaitingReceipt = 8;
const int kOverseasAwaitingDelivery = 12;

// Without an AM/PM mark in the format, hh counts 00 to 23, so 3 pm is written as 15.
QString TimeText(const QDateTime &time)
{
    return time.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

} // namespace

StockOutPrintOprator::StockOutPrintOprator(const QList<ORDER_LIST_STRUCT> &rows, int logisticsId,
                                           const QString &templateName, const QString &startWaybill,
                                           QObject *parent)
    : QObject(parent)
    , m_rows(rows)
    , m_logisticsId(logisticsId)
    , m_startWaybill(startWaybill)
    , m_templateName(templateName)
    , m_userType(static_cast<qint16>(UserInfo::Instance()->GetUserType()))
{
}

StockOutPrintOprator::StockOutPrintOprator(const QList<ORDER_LIST_STRUCT> &rows, QObject *parent)
    : StockOutPrintOprator(rows, 0, QString(), QString(), parent)
{
}

// Defaulted here because the unique_ptr members can only delete their requests where those classes
// are complete; the header merely declares them.
StockOutPrintOprator::~StockOutPrintOprator() = default;

void StockOutPrintOprator::SetLogistics(int logisticsId, const QString &templateName, const QString &startWaybill)
{
    m_logisticsId = logisticsId;
    m_templateName = templateName;
    m_startWaybill = startWaybill;
}

void StockOutPrintOprator::SetPrinter(bool print, const QSharedPointer<InvoicePrinterInterface> &printer)
{
    m_print = print;
    m_printer = printer;
}

void StockOutPrintOprator::SetWaits(int outStorageMs, int printPauseMs, int platformMs)
{
    m_outStorageWaitMs = outStorageMs;
    m_printPauseMs = printPauseMs;
    m_platformWaitMs = platformMs;
}

// Can arrive in the middle of a run because the waits spin an event loop. The flag is tested
// before each row, so an order already sent is still stored and counted; rows not reached count
// neither as shipped nor as failed.
void StockOutPrintOprator::Cancel()
{
    m_stop = true;
}

int StockOutPrintOprator::GetStepCount()
{
    if (!m_bCombine)
        return m_rows.size();
    BuildMergeGroups();
    return m_mergeGroups.size();
}

int StockOutPrintOprator::GetMergeCount()
{
    if (m_bCombine)
        BuildMergeGroups();
    return m_mergeCount;
}

// The groups hold indexes into m_rows and are built once, so the rows must keep their order and
// number afterwards. The platform express changes only fields inside the rows.
void StockOutPrintOprator::BuildMergeGroups()
{
    if (!m_mergeGroups.isEmpty())
        return;
    // The namespace is spelled out because the member of the same name would hide the free
    // function.
    m_mergeGroups = trade::BuildMergeGroups(m_rows, m_userType);
    m_mergeCount = MergeCount(m_mergeGroups);
}

bool StockOutPrintOprator::CanShip()
{
    // The request made for this test is dropped at once; ShipRow makes a fresh one for each order.
    if (IZekOutStorage::ForUserType(m_userType))
        return true;
    ZLOG_ERROR("trade", QStringLiteral("用户类型%1没有出库请求，%2个订单未出库").arg(m_userType).arg(m_rows.size()));
    m_failed += m_rows.size();
    // Emitted even though nothing was sent, so a caller waiting for the end of the run still gets
    // it.
    emit OrderStockOutFinishedSignal(m_stop, m_succeeded, m_failed, 0);
    return false;
}

void StockOutPrintOprator::StartStockOut()
{
    if (!CanShip())
        return;
    m_waybill = m_startWaybill;
    m_waybillRule = IZekOutStorage::MakeWaybillRule(m_logisticsId, m_templateName);
    if (m_bCombine) {
        BuildMergeGroups();
        StartMergeOrderStockOut();
        return;
    }
    for (const ORDER_LIST_STRUCT &row : qAsConst(m_rows)) {
        if (m_stop)
            break;
        ShipRow(row);
        // ShipRow's return value only tells whether the row was dealt with within the wait, and it
        // is true for a refused order too. Success is read from m_lastSuccess.
        Count(m_lastSuccess);
    }
    emit OrderStockOutFinishedSignal(m_stop, m_succeeded, m_failed, 0);
}

void StockOutPrintOprator::Count(bool succeeded)
{
    if (succeeded)
        ++m_succeeded;
    else
        ++m_failed;
    // Advances for failed and timed-out orders as well. ReportOrder runs before this, so the first
    // order is reported at position 1 and the second at 2.
    ++m_position;
}

void StockOutPrintOprator::StartMergeOrderStockOut()
{
    if (m_mergeGroups.isEmpty()) {
        ZLOG_ERROR("trade", QStringLiteral("StartMergeOrderStockOut 合并的订单数为空！"));
        emit OrderStockOutFinishedSignal(false, 0, m_rows.size(), 0);
        return;
    }
    int merged = 0;
    m_merging = true;
    for (const QList<int> &group : qAsConst(m_mergeGroups)) {
        if (m_stop)
            break;
        ShipMergeGroup(group, merged);
    }
    m_merging = false;
    emit OrderStockOutFinishedSignal(m_stop, m_succeeded, m_failed, merged);
}

// Every member ships under the group's number. Once one of them shipped, the
// next group takes the number after it, also when the group's last member
// failed: else two receivers would share a waybill.
void StockOutPrintOprator::ShipMergeGroup(const QList<int> &group, int &merged)
{
    const QString groupWaybill = m_waybill;
    if (m_logisticsId != kNoCompany && m_logisticsId != kMakersDelivery && WaybillRanOut(groupWaybill))
        ZLOG_ERROR("trade", QStringLiteral("运单号为空！"));
    QString nextWaybill = groupWaybill;
    int shipped = 0;
    for (int index : group) {
        if (m_stop)
            break;
        // A member that shipped has already moved m_waybill on, so the group's number is put back
        // each time. With group number 100 and a rule that gives 101 next, the first member leaves
        // 101, the second is sent with 100 again, and the next group starts at 101. If no member
        // shipped, the next group starts at 100.
        m_waybill = groupWaybill;
        ShipRow(m_rows.at(index));
        if (m_lastSuccess) {
            nextWaybill = m_waybill;
            ++shipped;
        }
        Count(m_lastSuccess);
    }
    // Counts orders, not groups, and only where at least two went out together: three members with
    // two shipped add 2, with one shipped add 0.
    if (shipped > 1)
        merged += shipped;
    m_waybill = nextWaybill;
}

void StockOutPrintOprator::StartPlatformExpressStockOut(const SENDER_INFO &sender)
{
    if (!CanShip())
        return;
    // Each row gets its number from the fetched codes, so no rule may continue a number chain;
    // without one, NumbersRanOut is false for every row.
    m_waybillRule.reset();
    if (!TakePlatformWaybillCodes(FetchPlatformWaybillCodes(m_rows.size(), sender.CustomerCode)))
        return;
    PlatformParcelSend send(sender, m_bGuaranteeValue, InsuredLimits::FromUserConfig());
    send.SetWaitMs(m_platformWaitMs);
    for (const ORDER_LIST_STRUCT &row : qAsConst(m_rows)) {
        if (m_stop)
            break;
        ShipPlatformRow(row, send);
    }
    emit OrderStockOutFinishedSignal(m_stop, m_succeeded, m_failed, 0);
}

QStringList StockOutPrintOprator::FetchPlatformWaybillCodes(int count, const QString &customerCode)
{
    if (!m_codeGet)
        m_codeGet = new LangangEtmsWaybillcodeGet(this);
    QStringList codes;
    while (codes.size() < count) {
        // Asks only for what is still lacking: 250 rows lead to requests for 100, 100 and 50 when
        // each is answered in full.
        m_codeGet->SetParam(qMin(kCodesPerRequest, count - codes.size()), customerCode);
        if (!m_codeGet->StartSyncRequest(m_platformWaitMs))
            break;
        codes << m_codeGet->GetWaybillCodes();
    }
    return codes;
}

bool StockOutPrintOprator::TakePlatformWaybillCodes(const QStringList &codes)
{
    // Nothing is sent unless the counts match exactly, as code i goes to row i. With no rows, no
    // codes are fetched and the empty lists match.
    if (codes.size() == m_rows.size()) {
        for (int i = 0; i < m_rows.size(); ++i) {
            m_rows[i].awb_no = codes.at(i);
            m_rows[i].logisticsid = kPlatformExpress;
        }
        return true;
    }
    const QString text = tr("获取岚港快递运单号个数不对应。");
    ZLOG_ERROR("trade", text);
    emit StockMessageSignal(text);
    m_failed += m_rows.size();
    emit OrderStockOutFinishedSignal(m_stop, m_succeeded, m_failed, 0);
    // Only the first order carries the error text, though all rows count as failed.
    const qint64 firstId = m_rows.value(0).order_id;
    emit UpdateErrorMessageSignals(firstId, tr("订单%1获取岚港快递单号失败：%2！").arg(firstId).arg(m_codeGet->GetErrorMsg()));
    return false;
}

// An order whose parcel reached the express service but that failed to ship
// for another reason than having shipped before keeps the platform's number.
void StockOutPrintOprator::ShipPlatformRow(const ORDER_LIST_STRUCT &row, PlatformParcelSend &send)
{
    const bool sent = send.Send(row.order_id, row.awb_no);
    if (sent)
        ShipRow(row);
    else
        emit UpdateErrorMessageSignals(row.order_id, send.ErrorText());
    // An unsent row never reached ShipRow, so m_lastSuccess still holds the previous row's result;
    // testing sent first keeps that from counting.
    const bool shipped = sent && m_lastSuccess;
    if (shipped)
        emit UpdateErrorMessageSignals(row.order_id, QString());
    else if (sent && m_lastState != IZekOutStorage::ShippedBefore)
        emit UpdateWaybillSignals(row.order_id, kPlatformExpress, row.awb_no);
    Count(shipped);
}

// The request starts from m_waybill, and only a shipped order moves that number on. A refused or
// timed-out order therefore leaves it for the next row.
bool StockOutPrintOprator::ShipRow(const ORDER_LIST_STRUCT &row)
{
    m_lastSuccess = false;
    m_lastState = -1;
    if (NumbersRanOut(row)) {
        const QString reason = AwbCreateFactory::NoNextNumberText(row.order_id);
        ZLOG_ERROR("trade", reason);
        emit UpdateErrorMessageSignals(row.order_id, reason);
        ReportOrder(row.order_id, IZekOutStorage::Failed, reason);
        // True because no answer is outstanding; m_lastSuccess stays false, so the row counts as
        // failed. m_waybill is unchanged, so later rows without a number of their own end here
        // too.
        return true;
    }
    m_request = IZekOutStorage::ForUserType(m_userType);
    // The parent takes over when the wait runs out and the unique_ptr lets go. Until then the
    // unique_ptr owns the request, and deleting it also removes it from the parent.
    m_request->setParent(this);
    connect(m_request.get(), &IZekOutStorage::OutStorageFinished, this, &StockOutPrintOprator::OnOutStorageFinished);
    m_request->SetLogistics(m_logisticsId, m_waybill);
    m_request->SetWaybillRule(m_waybillRule);
    // Both fields must be set before SetOrder, or an answer given during that call would be
    // dropped as not awaited.
    m_awaitedOrderId = row.order_id;
    m_answered = false;
    m_request->SetOrder(row);
    if (!WaitForOutStorage()) {
        // Its answer may still come: the operator, its parent, keeps it to drop it then.
        m_request.release();
        return false;
    }
    if (m_lastSuccess)
        m_waybill = m_request->GetWaybill();
    m_request.reset();
    return true;
}

// The typed number led the chain and the template's script gave none after
// the last, or blanks: shipping the order would send and store no number. A
// merge group ships under its number whatever it is; the group logs its lack.
bool StockOutPrintOprator::NumbersRanOut(const ORDER_LIST_STRUCT &row) const
{
    return !m_merging && m_waybillRule && !m_startWaybill.isEmpty() && WaybillRanOut(m_waybill) && row.awb_no.isEmpty();
}

bool StockOutPrintOprator::WaitForOutStorage()
{
    QEventLoop loop;
    QTimer timer;
    // A coarse timer may end a short wait 5 % early.
    timer.setTimerType(Qt::PreciseTimer);
    timer.setSingleShot(true);
    connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    connect(this, &StockOutPrintOprator::OneOutStorageFinishedSignal, &loop, &QEventLoop::quit);
    timer.start(m_outStorageWaitMs);
    // An answer given while sending has already emitted its signal, and a quit before exec has no
    // effect; entering the loop then would last until the time-out.
    if (!m_answered)
        loop.exec();
    m_awaitedOrderId = 0;
    // The flag decides, not what ended the loop. With a 60000 ms wait, an answer at 59000 ms
    // followed by a 1600 ms slip pause still counts as answered.
    return m_answered;
}

// Must be called directly from a slot, since sender() is only valid there. The sender is compared
// as well as the id, so an abandoned request cannot answer for a newer one, and m_answered turns
// away a second answer.
bool StockOutPrintOprator::IsAwaited(qint64 orderId)
{
    // At most one of the two requests is held at a time, because each is reset or released before
    // the next row.
    const QObject *current = m_request ? static_cast<QObject *>(m_request.get())
                                       : static_cast<QObject *>(m_overseasRequest.get());
    if (orderId == m_awaitedOrderId && sender() == current && !m_answered)
        return true;
    ZLOG_ERROR("trade", QStringLiteral("订单%1的出库结果在等待结束后才到，不再保存").arg(orderId));
    return false;
}

void StockOutPrintOprator::OnOutStorageFinished(qint64 orderId, int nState, const QString &errorMsg)
{
    if (!IsAwaited(orderId))
        return;
    // Set before storing and printing, so a time-out during the slip's pause does not turn a
    // shipped order into an unanswered one.
    m_answered = true;
    m_lastState = nState;
    m_lastSuccess = nState == IZekOutStorage::Shipped;
    int stored = nState == kAnsweredFailed ? IZekOutStorage::Failed : nState;
    if (m_lastSuccess) {
        // The order leaves here with the stored state, not the answered one: user types 0 and 911
        // store and report 8, the others 6.
        stored = (m_userType == 0 || m_userType == 911) ? kAwaitingReceipt : kSentToCentre;
        StoreShipped(orderId, stored, m_request->GetLogisticsId(), m_request->GetWaybill(),
                     m_request->GetOutStorageTime());
        // Only here is the number the order was stored under known: the request moves on after this slot.
        if (!m_merging)
            ZLOG_INFO("trade", QStringLiteral("订单%1出库完成，运单号是%2").arg(orderId).arg(m_request->GetWaybill()));
        PrintShipped(orderId);
    } else {
        StoreFailed(orderId, stored, errorMsg);
    }
    // Comes last because it ends the wait: the next order is not sent until this one is stored and
    // its slip is done.
    ReportOrder(orderId, stored, errorMsg);
}

void StockOutPrintOprator::ReportOrder(qint64 orderId, int state, const QString &errorMsg)
{
    emit OneOrderStockOutFinishedSignal(orderId, m_position, state, errorMsg);
    emit OneOutStorageFinishedSignal();
}

void StockOutPrintOprator::StartOverseasStockOut()
{
    for (const ORDER_LIST_STRUCT &row : qAsConst(m_rows)) {
        if (m_stop)
            break;
        ShipOverseasRow(row.order_id);
        // An overseas out-storage keeps the number the order had.
        if (m_lastSuccess)
            ZLOG_INFO("trade", QStringLiteral("订单%1出库完成，运单号是%2").arg(row.order_id).arg(row.awb_no));
        Count(m_lastSuccess);
    }
    emit OrderStockOutFinishedSignal(m_stop, m_succeeded, m_failed, 0);
}

bool StockOutPrintOprator::ShipOverseasRow(qint64 orderId)
{
    m_lastSuccess = false;
    m_overseasRequest = std::make_unique<ZekOverseasOutStorage>(this);
    connect(m_overseasRequest.get(), &ZekOverseasOutStorage::OutStorageFinished, this,
            &StockOutPrintOprator::OnOverseasOutStorageFinished);
    m_awaitedOrderId = orderId;
    m_answered = false;
    m_overseasRequest->StartOutStorage(orderId);
    if (!WaitForOutStorage()) {
        // Left to the operator as parent, so a late answer still finds a living object and is
        // logged instead of stored.
        m_overseasRequest.release();
        return false;
    }
    m_overseasRequest.reset();
    return true;
}

// The signal carries the state as answered (1 on success), the row the
// overseas state it stands for.
void StockOutPrintOprator::OnOverseasOutStorageFinished(qint64 orderId, int nState, const QString &errorMsg)
{
    if (!IsAwaited(orderId))
        return;
    m_answered = true;
    m_lastState = nState;
    m_lastSuccess = nState == IZekOutStorage::Shipped;
    if (m_lastSuccess) {
        StoreOverseasShipped(orderId, m_overseasRequest->GetOutStorageTime());
        PrintShipped(orderId);
    } else {
        StoreFailed(orderId, nState, errorMsg);
    }
    ReportOrder(orderId, nState, errorMsg);
}

void StockOutPrintOprator::StoreShipped(qint64 orderId, int state, int logisticsId, const QString &waybill,
                                        const QDateTime &outTime)
{
    // The values bind by position and must follow the order of the question marks. Here the date
    // comes before the error text, in StoreState after it.
    StoreRow(orderId,
             QStringLiteral("UPDATE order_data SET order_state=?,logisticsid=?,awb_no=?,out_bound_date=?,"
                            "error_msg=? WHERE order_id=?"),
             {state, logisticsId, waybill, TimeText(outTime), QStringLiteral(""), orderId});
}

void StockOutPrintOprator::StoreOverseasShipped(qint64 orderId, const QDateTime &outTime)
{
    StoreState(orderId, kOverseasAwaitingDelivery, QStringLiteral(""), outTime);
}

// Leaves logisticsid and awb_no as they were. The server's time goes into out_bound_date, although
// the order did not ship.
void StockOutPrintOprator::StoreFailed(qint64 orderId, int state, const QString &errorMsg)
{
    StoreState(orderId, state, errorMsg, utils::HubnestHelp::Instance()->GetServerTime());
}

void StockOutPrintOprator::StoreState(qint64 orderId, int state, const QString &errorMsg, const QDateTime &time)
{
    StoreRow(orderId, QStringLiteral("UPDATE order_data SET order_state=?,error_msg=?,out_bound_date=? WHERE order_id=?"),
             {state, errorMsg, TimeText(time), orderId});
}

void StockOutPrintOprator::StoreRow(qint64 orderId, const QString &sql, const QVariantList &values)
{
    LogUnstored(orderId, database::TradeDatabaseMgr::Instance()->GetTradeDb()->ExecSql(sql, values));
}

// A failed write is only logged; the order keeps its outcome in the counts and signals.
void StockOutPrintOprator::LogUnstored(qint64 orderId, bool stored)
{
    if (!stored)
        ZLOG_ERROR("trade", QStringLiteral("订单%1出库操作后，订单状态保存失败").arg(orderId));
}

// A slip is stored and reported as printed only once its job drew it.
void StockOutPrintOprator::PrintShipped(qint64 orderId)
{
    if (!m_print || !m_printer)
        return;
    // A slip that fails to print does not undo the shipment: the order stays counted as shipped,
    // but its print state is not set and OneStockOutPrintSignal is not sent.
    if (!m_printer->PrintOrder(orderId)) {
        ZLOG_ERROR("trade", QStringLiteral("订单%1已出库，出库单未能打印").arg(orderId));
        return;
    }
    LogUnstored(orderId, database::TradeDatabaseMgr::Instance()->GetTradeDb()->SetPrintState(orderId, true));
    WaitMilliseconds(m_printPauseMs);
    emit OneStockOutPrintSignal(orderId);
}

} // namespace trade
} // namespace Zentrova
