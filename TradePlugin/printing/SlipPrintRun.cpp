/*
 * Prints the slips of a list of orders through the printer held in m_printer. Prepare makes or
 * adjusts that printer and Print hands it the order ids; the printer reports each order by a
 * signal, whose slot marks the order in the database, counts it and passes the result on. Print
 * does nothing while there is no printer, so Prepare has to come first.
 */
#include "TradePlugin/printing/SlipPrintRun.h"

#include "TradePlugin/Database/TradeDatabaseMgr.h"
#include "TradePlugin/printing/CustomInvoicePrinter.h"
#include "TradePlugin/printing/InvoicePrinter.h"

namespace Zentrova {
namespace trade {

SlipPrintRun::SlipPrintRun(const QList<qint64> &orderIds, QObject *parent)
    : PrintRun(tr("警告：订单正在打印，是否结束操作并退出?"), parent)
{
    SetOrderIds(orderIds);
}

SlipPrintRun::~SlipPrintRun() = default;

QSharedPointer<InvoicePrinterInterface> SlipPrintRun::MakePrinter(const Choice &choice)
{
    QSharedPointer<InvoicePrinterInterface> printer;
    if (choice.paperType == InvoicePrinterInterface::CustomTemplate)
        printer.reset(new CustomInvoicePrinter(choice.printerName, choice.paperType, choice.paperName, nullptr,
                                               choice.horizontalOffsetMm, choice.verticalOffsetMm));
    else
        printer.reset(new InvoicePrinter(choice.printerName, choice.paperType, nullptr, choice.horizontalOffsetMm,
                                         choice.verticalOffsetMm));
    // Without this link the slips would print, but no order would be marked or counted.
    connect(printer.data(), &InvoicePrinterInterface::OneOrderInvoicePrintedSignal, this,
            &SlipPrintRun::OnOneOrderInvoicePrintedSignal);
    return printer;
}

InvoicePrinterInterface *SlipPrintRun::Prepare(const Choice &choice, bool apply)
{
    if (!m_printer || m_printer->PaperTypeNumber() != choice.paperType) {
        m_printer = MakePrinter(choice);
    } else {
        m_printer->SetPaperType(choice.paperType, choice.paperName);
        m_printer->SetPrinterName(choice.printerName);
    }
    // Set on both paths, as neither MakePrinter nor the reuse branch passes the remark choice on.
    m_printer->SetPrintRemark(choice.printRemark);
    if (apply)
        m_printer->ApplyPaperSettings();
    return m_printer.data();
}

void SlipPrintRun::DropPrinter()
{
    // A Print under way holds its own reference, so the printer lives until that run returns.
    m_printer.reset();
}

void SlipPrintRun::Print()
{
    if (!m_printer)
        return;
    // From here to EndPrinting, CloseQuestion returns its text instead of an empty string.
    BeginPrinting();
    // The printer may go while the run processes events; the run keeps it.
    const QSharedPointer<InvoicePrinterInterface> printer = m_printer;
    printer->PrintOrders(OrderIds());
    EndPrinting();
}

void SlipPrintRun::CancelPrinter()
{
    // A cancel can come before Prepare or after DropPrinter; the base class has set its flag all
    // the same.
    if (m_printer)
        m_printer->Stop();
}

void SlipPrintRun::OnOneOrderInvoicePrintedSignal(qint64 orderId, bool bSuc)
{
    // SharedPrinter hands the printer out, so a signal can name an order outside this run. It is
    // neither marked nor counted here.
    if (!OrderIds().contains(orderId))
        return;
    const QSharedPointer<database::TradeInterface> db = database::TradeDatabaseMgr::Instance()->GetTradeDb();
    // The chain stops at the first false: a failed slip does not touch the database, and a slip
    // that printed but could not be marked counts as failed.
    const bool marked = bSuc && db && db->SetPrintState(orderId, true);
    CountOrder(marked);
    if (marked)
        emit OneOrderStockoutPrintedSignals(orderId);
    // Sent for failed orders too, so a listener can follow progress through both outcomes.
    emit OrderDone();
}

} // namespace trade
} // namespace Zentrova
