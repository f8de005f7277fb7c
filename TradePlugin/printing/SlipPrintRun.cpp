#include "TradePlugin/printing/SlipPrintRun.h"

#include "TradePlugin/Database/TradeDatabaseMgr.h"
#include "TradePlugin/printing/CustomInvoicePrinter.h"
#include "TradePlugin/printing/InvoicePrinter.h"
#include "common/utils/ZLog.h"

namespace Zentrova {
namespace trade {

SlipPrintRun::SlipPrintRun(const QList<qint64> &orderIds, QObject *parent)
    : QObject(parent)
    , m_orderIds(orderIds)
{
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
    m_printer->SetPrintRemark(choice.printRemark);
    if (apply)
        m_printer->ApplyPaperSettings();
    return m_printer.data();
}

void SlipPrintRun::DropPrinter()
{
    m_printer.reset();
}

void SlipPrintRun::Print()
{
    if (!m_printer)
        return;
    m_printing = true;
    // The printer may go while the run processes events; the run keeps it.
    const QSharedPointer<InvoicePrinterInterface> printer = m_printer;
    printer->PrintOrders(m_orderIds);
    m_printing = false;
    if (m_cancelled)
        ZLOG_INFO("trade", tr("打印任务被取消，共%1个订单，成功打印%2个订单，失败%3个订单")
                               .arg(m_orderIds.size())
                               .arg(m_successes)
                               .arg(m_failures));
}

void SlipPrintRun::Stop()
{
    m_cancelled = true;
    if (m_printer)
        m_printer->Stop();
}

QString SlipPrintRun::ResultText() const
{
    const QString text = m_cancelled ? tr("打印被取消，共<font color = red>%1</font>个订单，成功打印<font color = "
                                          "red>%2</font>个订单，失败<font color = red>%3</font>个订单")
                                     : tr("打印完成，共<font color = red>%1</font>个订单，成功<font color = "
                                          "red>%2</font>个订单，失败<font color = red>%3</font>个订单");
    return text.arg(m_orderIds.size()).arg(m_successes).arg(m_failures);
}

void SlipPrintRun::OnOneOrderInvoicePrintedSignal(qint64 orderId, bool bSuc)
{
    if (!m_orderIds.contains(orderId))
        return;
    const QSharedPointer<database::TradeInterface> db = database::TradeDatabaseMgr::Instance()->GetTradeDb();
    const bool marked = bSuc && db
                        && db->ExecSql(QStringLiteral("UPDATE order_data SET print_state=? WHERE order_id=? "),
                                       {1, orderId});
    if (marked) {
        ++m_successes;
        emit OneOrderStockoutPrintedSignals(orderId);
    } else {
        ++m_failures;
    }
    emit OrderDone();
}

} // namespace trade
} // namespace Zentrova
