#pragma once

#include "TradePlugin/printing/AssistantPrintBase.h"
#include "TradePlugin/printing/InvoicePrinterInterface.h"

#include <QSet>

namespace Zentrova {
namespace test {

// A slip printer that reads each order for printing and draws its id and the
// receiver's phone, masked while the printer masks, on the chosen target;
// ids in failing read as a failed load. It records every slip it drew.
class RecordingInvoicePrinter : public trade::InvoicePrinterInterface
{
    Q_OBJECT

public:
    struct Slip
    {
        qint64 orderId;
        bool labels;
        bool masked;
    };

    explicit RecordingInvoicePrinter(const QString &printerName, QObject *parent = nullptr);

    bool PrintOneOrder(QPainter *painter, const qint64 &orderId, bool &drawFormLabels) override;
    QPrinter *GetPrinter() override;
    void SetPrinterName(QString printerName) override;
    void ApplyPaperSettings() override;

    QSet<qint64> failing;
    QList<Slip> slips;

private:
    trade::AssistantPrintBase m_base;
};

} // namespace test
} // namespace Zentrova
