#pragma once

#include "TradePlugin/Database/entity/ORDER_LIST_STRUCT.h"
#include "TradePlugin/window/StandInPanel.h"

class QPushButton;

namespace Zentrova {
namespace trade {

class OrderOutStorageThread;

// The out-storage of the stand-in out-storage dialogs: "出库…" asks for a
// logistics company, a first waybill number and a template, then ships the
// dialog's orders one at a time in a worker and tells each order's outcome
// as it is stored. Orders that hold a waybill ship with their own.
class InterimStockOut : public StandInPanel
{
    Q_OBJECT

public:
    explicit InterimStockOut(QWidget *parent = nullptr);
    // The worker is stopped first, so its ends reach no half-gone panel.
    ~InterimStockOut() override;

    void SetOrders(const QList<ORDER_LIST_STRUCT> &orders, bool codOrders, bool hasWaybill);
    // What "出库…" leads to.
    void Ship(int logisticsId, const QString &firstWaybill, const QString &templateName);

signals:
    void OrderDone(qint64 orderId, int state, const QString &error);

private:
    void AskAndShip();
    void OrderShipped();
    void Finished();

    QPushButton *m_ship = nullptr;
    OrderOutStorageThread *m_worker = nullptr;
    QList<qint64> m_orderIds;
    int m_done = 0;
};

} // namespace trade
} // namespace Zentrova
