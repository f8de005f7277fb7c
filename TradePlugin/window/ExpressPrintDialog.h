#pragma once

#include "TradePlugin/Database/entity/ORDER_LIST_STRUCT.h"

#include <QList>
#include <QWidget>

class QPushButton;

namespace Zentrova {
namespace trade {

class LangangExpressThread;
class StandInPanel;

// Stands in for the waybill print dialog to come: shows the orders it was
// handed with their logistics company, the list's tab and the
// cash-on-delivery flag. For the marketplace's own express it runs the
// interim "岚港快递" on them in a worker and tells each order's waybill and
// error text through its signals. It prints nothing yet.
class ExpressPrintDialog : public QWidget
{
    Q_OBJECT

public:
    explicit ExpressPrintDialog(QWidget *parent = nullptr);
    // The worker is stopped first, so its end reaches no half-gone dialog.
    ~ExpressPrintDialog() override;

    // Takes the orders over by swapping lists while it holds none; later calls do nothing.
    void SetOrders(QList<ORDER_LIST_STRUCT> &orders, int logisticsId, qint16 listState, bool codOrders);

signals:
    void EvnetFinishedSignal();
    void UpdateWaybillSignals(qint64 orderId, int logistcsId, const QString &strWaybill);
    void UpdateAwbPrintState(const QList<qint64> &orderIds);
    void UpdateErrorMessageSignals(qint64 orderId, const QString &errMsg);

private:
    void ShipWithExpress();
    void ExpressFinished();

    StandInPanel *m_panel = nullptr;
    QPushButton *m_express = nullptr;
    LangangExpressThread *m_worker = nullptr;
    QList<ORDER_LIST_STRUCT> m_orders;
    int m_logisticsId = -1;
};

} // namespace trade
} // namespace Zentrova
