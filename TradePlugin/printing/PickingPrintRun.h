#pragma once

#include "TradePlugin/printing/PrintRun.h"

#include <QList>
#include <QSharedPointer>

namespace Zentrova {
namespace trade {

class PickingPrinter;
class PickingPrintSettings;

// What the picking-list print dialog decides without widgets: the orders it
// was opened for, the printer it keeps while the paper type stays and makes
// anew for another one, and its settings in the user's trade.ini
// (PickingPrintSettings).
class PickingPrintRun : public PrintRun
{
    Q_OBJECT

public:
    explicit PickingPrintRun(QObject *parent = nullptr);
    ~PickingPrintRun() override;

    // Only the first call takes the ids over, leaving the caller's list empty.
    bool TakeOrders(QList<qint64> &orderIds);

    QString StoredPrinter() const;
    QString StoredPaperName() const;
    void StorePrinter(const QString &name);
    void StorePaperName(const QString &entry);
    // A paper entry's text up to its last blank, as the printer logs it.
    static QString PaperLabel(const QString &entry);

    PickingPrinter *PreparePrinter(const QString &name, int paperType, const QString &entry, bool apply);
    PickingPrinter *Printer() const { return m_printer.data(); }
    void DropPrinter();

    // Prints every order with the prepared printer; returns at the end or
    // once cancelled.
    void Print();
    // False for an order the run was not opened for.
    bool Count(qint64 orderId, bool bSuc);

signals:
    // A printer was made; it reports each order once it runs.
    void PrinterMade(Zentrova::trade::PickingPrinter *printer);

private:
    void CancelPrinter() override;

    QSharedPointer<PickingPrintSettings> m_settings;
    QSharedPointer<PickingPrinter> m_printer;
};

} // namespace trade
} // namespace Zentrova
