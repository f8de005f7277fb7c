/*
 * Carries one picking print dialog from the orders it takes to the finished job. TakeOrders comes
 * first: it also opens the user's settings, and until then the stored names read as empty and
 * storing does nothing. PreparePrinter then supplies the printer that Print runs, and a cancel
 * reaches that printer between two orders.
 */
#include "TradePlugin/printing/PickingPrintRun.h"

#include "TradePlugin/core/PickingPrintSettings.h"
#include "TradePlugin/core/TradePaths.h"
#include "TradePlugin/printing/PickingPrinter.h"
#include "common/network/config/AppPaths.h"
#include "common/utils/ZVLogStatisticsSingleton.h"

namespace Zentrova {
namespace trade {

namespace {

const int kStatisticCategory = 1;
const int kStatisticPicking = 207011;

} // namespace

PickingPrintRun::PickingPrintRun(QObject *parent)
    : PrintRun(tr("警告：订单正在打印，是否结束操作并退出?"), parent)
{
}

PickingPrintRun::~PickingPrintRun() = default;

bool PickingPrintRun::TakeOrders(QList<qint64> &orderIds)
{
    if (!OrderIds().isEmpty())
        return false;
    SetOrderIds(orderIds);
    orderIds.clear();
    m_settings.reset(new PickingPrintSettings(network::config::GetTradeIniPath(CurrentUid())));
    return true;
}

QString PickingPrintRun::StoredPrinter() const
{
    // A printer is matched by its name without surrounding blanks.
    return m_settings ? m_settings->Printer().trimmed() : QString();
}

QString PickingPrintRun::StoredPaperName() const
{
    return m_settings ? m_settings->PaperName() : QString();
}

void PickingPrintRun::StorePrinter(const QString &name)
{
    if (m_settings)
        m_settings->SetPrinter(name);
}

void PickingPrintRun::StorePaperName(const QString &entry)
{
    if (m_settings)
        m_settings->SetPaperName(entry);
}

QString PickingPrintRun::PaperLabel(const QString &entry)
{
    // "A6 105x148" gives "A6"; an entry without a blank stays whole.
    const int blank = entry.lastIndexOf(QLatin1Char(' '));
    return blank < 0 ? entry : entry.left(blank);
}

// The paper goes in before the name, because SetPrinterName defines the form with the current
// size. It also makes a new QPrinter, which is why applying the paper comes last.
PickingPrinter *PickingPrintRun::PreparePrinter(const QString &name, int paperType, const QString &entry, bool apply)
{
    if (!m_printer || m_printer->PaperType() != paperType) {
        // The shared pointer deletes the printer before the run's QObject base would delete it as
        // a child.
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
    BeginPrinting();
    if (m_printer)
        m_printer->PrintOrders(OrderIds());
    EndPrinting();
    // One for the run, however many orders it had.
    utils::ZVLogStatisticsSingleton::Instance()->AddLogStatistics(kStatisticCategory, kStatisticPicking, 1);
}

void PickingPrintRun::CancelPrinter()
{
    if (m_printer)
        m_printer->SetCancel(true);
}

bool PickingPrintRun::Count(qint64 orderId, bool bSuc)
{
    if (!OrderIds().contains(orderId))
        return false;
    CountOrder(bSuc);
    return true;
}

} // namespace trade
} // namespace Zentrova
