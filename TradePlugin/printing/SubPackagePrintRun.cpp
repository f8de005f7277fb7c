/*
 * Gives one order the waybill numbers of its packages and prints its waybill once per package.
 * UpdateWaybills derives the numbers through the script set beforehand, sends them as one
 * comma-joined text and waits for the answer or the time limit. m_awaited marks the request whose
 * answer counts, and m_updated and m_error carry the outcome from the slot back to the waiting
 * call. PrintPackages does not look at that outcome, so its caller decides whether printing may
 * follow.
 */
#include "TradePlugin/printing/SubPackagePrintRun.h"

#include "TradePlugin/commands/DefaultCarrier.h"
#include "TradePlugin/core/AwbCreateFactory.h"
#include "TradePlugin/core/UserInfo.h"
#include "TradePlugin/printing/ExpressPrinter.h"
#include "TradePlugin/printing/OrderPrintHelpers.h"
#include "TradePlugin/printing/WaybillRanOut.h"
#include "TradePlugin/request/IZekOrderWaybillUpdate.h"
#include "common/utils/DotLog.h"
#include "common/utils/ZLog.h"
#include "common/utils/ZVLogStatisticsSingleton.h"

#include <QDir>

#include <memory>

namespace Zentrova {
namespace trade {

namespace {

const int kPackageSelfDelivery = 1274;
const int kPackageStatisticCategory = 1;
const int kPackagesPrinted = 207005;

} // namespace

SubPackagePrintRun::SubPackagePrintRun(const ORDER_LIST_STRUCT &order, QObject *parent)
    : QObject(parent)
    , m_order(order)
{
}

SubPackagePrintRun::~SubPackagePrintRun() = default;

QList<SubPackagePrintRun::TemplateEntry> SubPackagePrintRun::Templates(const QString &templatesDir, int logisticsId,
                                                                       const utils::HubnestHelp::LogisticsMap &table,
                                                                       const QString &last, QString &chosen)
{
    const bool known = table.contains(logisticsId);
    chosen = logisticsId >= 1 && known ? table.value(logisticsId).logisticsName : last;
    // For kPackageSelfDelivery the company's name is still preselected when the table has it, but
    // the list is not narrowed: the templates of all companies in the table are offered.
    const bool ownCompany = logisticsId >= 1 && logisticsId != kPackageSelfDelivery && known;
    QList<TemplateEntry> entries;
    for (const QString &name : QDir(templatesDir).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::NoSort)) {
        const int id = DefaultCarrier::TemplateCompanyId(templatesDir, name, -1);
        if (ownCompany ? id != logisticsId : !table.contains(id))
            continue;
        entries << TemplateEntry{name, table.value(id)};
        // The last used template replaces the company's name only if its folder belongs to the
        // same company; otherwise the preselection made above stays.
        if (ownCompany && name == last)
            chosen = last;
    }
    return entries;
}

// An order without a waybill has no number of its own, not an empty one.
QStringList SubPackagePrintRun::PackageWaybills(const QString &existing, const QString &start, int count,
                                                bool incremental, const std::function<QString(const QString &)> &next)
{
    const int packages = qMin(count, int(MaxNumbers));
    QStringList numbers;
    if (incremental && !existing.isEmpty())
        numbers = existing.split(QLatin1Char(','));
    // An order that already has the full count keeps its numbers as they are, and start is not
    // used.
    if (numbers.size() >= MaxNumbers)
        return numbers;
    numbers << start;
    QString current = start;
    // The limit counts the order's own numbers too: with "A1,A2" existing, start "B1" and three
    // packages, the list is full at A1, A2, B1 and next is never called. Without existing numbers
    // the same call gives B1 and the two numbers after it.
    for (int package = 2; package <= packages && numbers.size() < MaxNumbers && next; ++package) {
        current = next(current);
        // One missing number discards the whole list, so the caller sends nothing instead of a
        // part of the packages.
        if (WaybillRanOut(current))
            return QStringList();
        numbers << current;
    }
    return numbers;
}

void SubPackagePrintRun::SetScript(const QSharedPointer<AwbCreateFactory> &script)
{
    m_script = script;
}

void SubPackagePrintRun::SetWaits(int updateMs, int pauseMs)
{
    m_updateWaitMs = updateMs;
    m_pauseMs = pauseMs;
}

// A request of its own per attempt: the answer of an attempt that ran out of
// time names the same order, and only its request tells it apart.
IZekOrderWaybillUpdate *SubPackagePrintRun::MakeRequest()
{
    std::unique_ptr<IZekOrderWaybillUpdate> made = IZekOrderWaybillUpdate::ForUserType(UserInfo::Instance()->GetUserType());
    if (!made) {
        ZLOG_INFO("trade", tr("ExpressPrintDialog未知用户类型"));
        return nullptr;
    }
    // From here this object owns the request: a request that is never answered lives until the run
    // is destroyed, an answered one goes by deleteLater, because it is still emitting its signal
    // at that point.
    IZekOrderWaybillUpdate *request = made.release();
    request->setParent(this);
    connect(request, &IZekOrderWaybillUpdate::WaybillUpdateFinished, this,
            [this, request](qint64, bool ok, const QString &error) {
                request->deleteLater();
                if (request == m_awaited)
                    OnWaybillUpdateFinished(ok, error);
                else
                    ZLOG_INFO("trade", QStringLiteral("订单%1的分包运单号更新结果在等待结束后才到，已丢弃")
                                           .arg(m_order.order_id));
            });
    return request;
}

// Nothing is sent for no package, and no answer is waited for that cannot come.
bool SubPackagePrintRun::UpdateWaybills(int count, const QString &start, bool incremental)
{
    // Both are reset first, so that an early return cannot show the outcome of the attempt before.
    // Without packages or without a request Error() stays empty, and only the log tells why.
    m_updated = false;
    m_error.clear();
    if (count < 1) {
        ZLOG_ERROR("trade", QStringLiteral("SubPackagePrintExpressDlg package num < 1."));
        return false;
    }
    // Without a script this stays empty, and start is the only number added, whatever the count.
    std::function<QString(const QString &)> next;
    if (m_script)
        next = [this](const QString &number) { return m_script->CreateAwb(number); };
    const QStringList numbers = PackageWaybills(m_order.awb_no, start, count, incremental, next);
    if (numbers.isEmpty()) {
        m_error = AwbCreateFactory::NoNextNumberText(m_order.order_id);
        ZLOG_ERROR("trade", m_error);
        return false;
    }
    IZekOrderWaybillUpdate *request = MakeRequest();
    if (!request)
        return false;
    m_newWaybill = numbers.join(QLatin1Char(','));
    request->m_orderId = m_order.order_id;
    request->m_logisticsId = m_order.logisticsid;
    request->m_waybill = m_newWaybill;
    // Set before the request starts, so that its answer is recognised whenever it comes.
    m_awaited = request;
    request->StartRequest();
    WaitForEventFinished(this, m_updateWaitMs);
    // From here on a late answer no longer matches and is only logged. After a timeout m_updated
    // is still false, so the update counts as failed, with no error text.
    m_awaited = nullptr;
    return m_updated;
}

void SubPackagePrintRun::OnWaybillUpdateFinished(bool ok, const QString &error)
{
    m_updated = ok;
    if (ok) {
        emit UpdateWaybillSignals(m_order.order_id, m_order.logisticsid, m_newWaybill);
        utils::DotLog::Instance()->Send(QStringLiteral("Trade"), QStringLiteral("OrderWaybillUpdate"), 0, QString());
    } else {
        m_error = error;
    }
    // Comes last because it announces the end of the wait: the result must be stored and the new
    // waybill reported before UpdateWaybills goes on.
    emit EvnetFinishedSignal();
}

void SubPackagePrintRun::PrintPackages(ExpressPrinter *printer, int count)
{
    for (int package = 0; package < count; ++package) {
        printer->PrintOneOrder(m_order.order_id);
        WaitMilliseconds(m_pauseMs);
    }
    // Reported once for the whole run, after the last pause, and not per package.
    emit UpdateAwbPrintState({m_order.order_id});
    utils::ZVLogStatisticsSingleton::Instance()->AddLogStatistics(kPackageStatisticCategory, kPackagesPrinted, 1);
}

} // namespace trade
} // namespace Zentrova
