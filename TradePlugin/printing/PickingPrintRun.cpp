#include "TradePlugin/printing/PickingPrintRun.h"

#include "TradePlugin/core/TradePaths.h"
#include "TradePlugin/printing/PickingPrinter.h"
#include "common/network/config/AppPaths.h"
#include "common/utils/IniSetting.h"
#include "common/utils/ZLog.h"
#include "common/utils/ZVLogStatisticsSingleton.h"

namespace Zentrova {
namespace trade {

namespace {

const char kGroup[] = "Picking";
const char kPrinterKey[] = "printer";
const char kPaperKey[] = "paper_name";
const int kStatisticCategory = 1;
const int kStatisticPicking = 207011;

} // namespace

PickingPrintRun::PickingPrintRun(QObject *parent)
    : QObject(parent)
{
}

PickingPrintRun::~PickingPrintRun() = default;

bool PickingPrintRun::TakeOrders(QList<qint64> &orderIds)
{
    if (!m_orders.isEmpty())
        return false;
    m_orders.swap(orderIds);
    m_settings.reset(new utils::IniSetting(network::config::GetTradeIniPath(CurrentUid())));
    return true;
}

QString PickingPrintRun::StoredPrinter() const
{
    return m_settings ? m_settings->GetText(QLatin1String(kGroup), QLatin1String(kPrinterKey)) : QString();
}

QString PickingPrintRun::StoredPaperName() const
{
    return m_settings ? m_settings->GetValue(QLatin1String(kGroup), QLatin1String(kPaperKey)).toString() : QString();
}

void PickingPrintRun::StorePrinter(const QString &name)
{
    if (m_settings)
        m_settings->SetValue(QLatin1String(kGroup), QLatin1String(kPrinterKey), name);
}

void PickingPrintRun::StorePaperName(const QString &entry)
{
    if (m_settings)
        m_settings->SetValue(QLatin1String(kGroup), QLatin1String(kPaperKey), entry);
}

QString PickingPrintRun::PaperLabel(const QString &entry)
{
    const int blank = entry.lastIndexOf(QLatin1Char(' '));
    return blank < 0 ? entry : entry.left(blank);
}

PickingPrinter *PickingPrintRun::PreparePrinter(const QString &name, int paperType, const QString &entry, bool apply)
{
    if (!m_printer || m_printer->PaperType() != paperType) {
        m_printer.reset(new PickingPrinter(name, paperType, this));
        emit PrinterMade(m_printer.data());
    }
    m_printer->SetPaperType(paperType, PaperLabel(entry));
    m_printer->SetPrinterName(name);
    if (apply)
        m_printer->ApplyPaperSettings();
    return m_printer.data();
}

void PickingPrintRun::DropPrinter()
{
    m_printer.reset();
}

void PickingPrintRun::Print()
{
    m_printing = true;
    if (m_printer)
        m_printer->PrintOrders(m_orders);
    m_printing = false;
    utils::ZVLogStatisticsSingleton::Instance()->AddLogStatistics(kStatisticCategory, kStatisticPicking, 1);
}

void PickingPrintRun::Cancel()
{
    m_cancelled = true;
    if (m_printer)
        m_printer->SetCancel(true);
}

bool PickingPrintRun::Count(qint64 orderId, bool bSuc)
{
    if (!m_orders.contains(orderId))
        return false;
    ++(bSuc ? m_success : m_failure);
    return true;
}

QString PickingPrintRun::ResultText() const
{
    if (!m_cancelled)
        return tr("打印完成，共<font color = red>%1</font>个订单，成功<font color = red>%2</font>个订单，失败"
                  "<font color = red>%3</font>个订单")
            .arg(m_orders.size())
            .arg(m_success)
            .arg(m_failure);
    ZLOG_INFO("trade", tr("打印任务被取消，共%1个订单，成功打印%2个订单，失败%3个订单")
                           .arg(m_orders.size())
                           .arg(m_success)
                           .arg(m_failure));
    return tr("打印被取消，共<font color = red>%1</font>个订单，成功打印<font color = red>%2</font>个订单，失败"
              "<font color = red>%3</font>个订单")
        .arg(m_orders.size())
        .arg(m_success)
        .arg(m_failure);
}

} // namespace trade
} // namespace Zentrova
