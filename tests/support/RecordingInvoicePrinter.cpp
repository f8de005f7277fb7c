/*
 * Draws a one-line slip for each order and notes how it was printed. m_base owns the drawing and
 * the printer, while the interface keeps the name, paper type and masking state, so the two must
 * be kept in step.
 */
#include "support/RecordingInvoicePrinter.h"

#include "TradePlugin/Database/entity/OrderDataEntity.h"
#include "TradePlugin/commands/SlipPapers.h"
#include "TradePlugin/printing/OrderPrintHelpers.h"
#include "TradePlugin/printing/PaperForms.h"

#include <QPainter>

namespace Zentrova {
namespace test {

RecordingInvoicePrinter::RecordingInvoicePrinter(const QString &printerName, QObject *parent)
    : InvoicePrinterInterface(parent)
{
    SetPaperType(ThreePart, QString());
    // Inside the constructor this reaches the override below, which needs m_base; members are
    // already built by then.
    SetPrinterName(printerName);
}

bool RecordingInvoicePrinter::PrintOneOrder(QPainter *painter, const qint64 &orderId, bool &drawFormLabels)
{
    utils::entity::OrderDataEntity order;
    // A failed order leaves before a page is started or a slip recorded.
    if (failing.contains(orderId) || !trade::LoadOrderForPrint(orderId, &order))
        return false;
    StartOrderPage();
    QString phone = order.GetMobile();
    // Characters four to seven are hidden: 12345678901 prints as 123****8901. Numbers of seven
    // characters or fewer are drawn whole.
    if (IsMaskingContacts() && phone.size() > 7)
        phone.replace(3, 4, QStringLiteral("****"));
    QRect rect(40, 40, 600, 40);
    m_base.DrawText(painter, rect, QFont(QStringLiteral("DejaVu Sans"), 12), Qt::AlignLeft,
                    QStringLiteral("order %1 %2").arg(orderId).arg(phone));
    slips.append({orderId, drawFormLabels, IsMaskingContacts()});
    return true;
}

QPrinter *RecordingInvoicePrinter::GetPrinter()
{
    return m_base.GetPrinter();
}

void RecordingInvoicePrinter::SetPrinterName(QString printerName)
{
    // Both must learn the name: ApplyPaperSettings takes it from the interface, the printer is
    // selected in m_base.
    InvoicePrinterInterface::SetPrinterName(printerName);
    m_base.SelectPrinter(printerName);
}

void RecordingInvoicePrinter::ApplyPaperSettings()
{
    const QSizeF size = trade::SlipPapers::Size(PaperTypeNumber());
    m_base.SetPrinterAndPaper(PrinterName(), trade::PaperForms::SlipForm, float(size.width()), float(size.height()));
}

} // namespace test
} // namespace Zentrova
