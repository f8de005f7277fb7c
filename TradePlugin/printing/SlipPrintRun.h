#pragma once

#include "TradePlugin/printing/PrintRun.h"

#include <QList>
#include <QSharedPointer>

namespace Zentrova {
namespace trade {

class InvoicePrinterInterface;

// One slip print dialog's orders and its run: the slip printer for the chosen
// paper; a slip counts as printed once its order is marked printed.
class SlipPrintRun : public PrintRun
{
    Q_OBJECT

public:
    // What the dialog chose for the printer.
    struct Choice
    {
        QString printerName;
        int paperType = 0;
        QString paperName;
        float horizontalOffsetMm = 0;
        float verticalOffsetMm = 0;
        bool printRemark = false;
    };

    explicit SlipPrintRun(const QList<qint64> &orderIds, QObject *parent = nullptr);
    ~SlipPrintRun() override;

    // Reuses the printer while the paper type stays; otherwise makes one.
    InvoicePrinterInterface *Prepare(const Choice &choice, bool apply);
    void DropPrinter();
    InvoicePrinterInterface *Printer() const { return m_printer.data(); }
    // For a run that prints each slip itself, such as out-storage with slips.
    QSharedPointer<InvoicePrinterInterface> SharedPrinter() const { return m_printer; }

    // Prints every order once; Cancel ends it before its next order.
    void Print();

signals:
    // The slip was printed and the order marked printed.
    void OneOrderStockoutPrintedSignals(qint64 orderId);
    void OrderDone();

private slots:
    void OnOneOrderInvoicePrintedSignal(qint64 orderId, bool bSuc);

private:
    QSharedPointer<InvoicePrinterInterface> MakePrinter(const Choice &choice);
    void CancelPrinter() override;

    QSharedPointer<InvoicePrinterInterface> m_printer;
};

} // namespace trade
} // namespace Zentrova
