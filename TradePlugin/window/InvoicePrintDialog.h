#pragma once

#include <QList>
#include <QWidget>

namespace Zentrova {
namespace trade {

class StandInPanel;

// Stands in for the slip print dialog to come: shows the orders it was
// handed. It prints nothing yet.
class InvoicePrintDialog : public QWidget
{
    Q_OBJECT

public:
    explicit InvoicePrintDialog(QWidget *parent = nullptr);

    // Takes the order ids over by swapping lists while it holds none; later calls do nothing.
    void SetOrders(QList<qint64> &orderIds);

signals:
    void OneOrderStockoutPrintedSignals(qint64 orderId);

private:
    StandInPanel *m_panel = nullptr;
    QList<qint64> m_orderIds;
};

} // namespace trade
} // namespace Zentrova
