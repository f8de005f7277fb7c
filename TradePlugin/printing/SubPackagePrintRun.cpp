#include "TradePlugin/printing/SubPackagePrintRun.h"

#include "TradePlugin/commands/DefaultCarrier.h"
#include "TradePlugin/core/AwbCreateFactory.h"
#include "TradePlugin/core/UserInfo.h"
#include "TradePlugin/printing/ExpressPrinter.h"
#include "TradePlugin/printing/OrderPrintHelpers.h"
#include "TradePlugin/request/IZekOrderWaybillUpdate.h"
#include "common/utils/DotLog.h"
#include "common/utils/ZLog.h"
#include "common/utils/ZVLogStatisticsSingleton.h"

#include <QDir>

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
    const bool ownCompany = logisticsId >= 1 && logisticsId != kPackageSelfDelivery && known;
    QList<TemplateEntry> entries;
    for (const QString &name : QDir(templatesDir).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::NoSort)) {
        const int id = DefaultCarrier::TemplateCompanyId(templatesDir, name, -1);
        if (ownCompany ? id != logisticsId : !table.contains(id))
            continue;
        entries << TemplateEntry{name, table.value(id)};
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
    if (numbers.size() >= MaxNumbers)
        return numbers;
    numbers << start;
    QString current = start;
    for (int package = 2; package <= packages && numbers.size() < MaxNumbers && next; ++package) {
        current = next(current);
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

bool SubPackagePrintRun::MakeRequest()
{
    if (m_request)
        return true;
    m_request = IZekOrderWaybillUpdate::ForUserType(UserInfo::Instance()->GetUserType());
    if (!m_request) {
        ZLOG_INFO("trade", tr("ExpressPrintDialog未知用户类型"));
        return false;
    }
    connect(m_request.get(), &IZekOrderWaybillUpdate::WaybillUpdateFinished, this,
            &SubPackagePrintRun::OnWaybillUpdateFinished);
    return true;
}

// Nothing is sent for no package, and no answer is waited for that cannot come.
bool SubPackagePrintRun::UpdateWaybills(int count, const QString &start, bool incremental)
{
    m_updated = false;
    m_error.clear();
    if (count < 1) {
        ZLOG_ERROR("trade", QStringLiteral("SubPackagePrintExpressDlg package num < 1."));
        return false;
    }
    if (!MakeRequest())
        return false;
    std::function<QString(const QString &)> next;
    if (m_script)
        next = [this](const QString &number) { return m_script->CreateAwb(number); };
    m_newWaybill = PackageWaybills(m_order.awb_no, start, count, incremental, next).join(QLatin1Char(','));
    m_request->m_orderId = m_order.order_id;
    m_request->m_logisticsId = m_order.logisticsid;
    m_request->m_waybill = m_newWaybill;
    m_request->StartRequest();
    WaitForEventFinished(this, m_updateWaitMs);
    return m_updated;
}

void SubPackagePrintRun::OnWaybillUpdateFinished(qint64, bool ok, const QString &error)
{
    m_updated = ok;
    if (ok) {
        emit UpdateWaybillSignals(m_order.order_id, m_order.logisticsid, m_newWaybill);
        utils::DotLog::Instance()->Send(QStringLiteral("Trade"), QStringLiteral("OrderWaybillUpdate"), 0, QString());
    } else {
        m_error = error;
    }
    emit EvnetFinishedSignal();
}

void SubPackagePrintRun::PrintPackages(ExpressPrinter *printer, int count)
{
    for (int package = 0; package < count; ++package) {
        printer->PrintOneOrder(m_order.order_id);
        WaitMilliseconds(m_pauseMs);
    }
    emit UpdateAwbPrintState({m_order.order_id});
    utils::ZVLogStatisticsSingleton::Instance()->AddLogStatistics(kPackageStatisticCategory, kPackagesPrinted, 1);
}

} // namespace trade
} // namespace Zentrova
