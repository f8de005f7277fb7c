#pragma once

#include "TradePlugin/commands/OrderOutStorage.h"
#include "common/utils/DownloadThreadBase.h"

#include <QList>
#include <QMutex>
#include <QScopedPointer>

namespace Zentrova {
namespace network {
namespace http {
class SyncHttpRequest;
}
} // namespace network

namespace trade {

// "出库…", "海外出库" and "修改运单…" in a worker, one per task, so that the
// window goes on while each order waits for its answer. Each order's outcome
// is heard as it is stored; the state text says how the task ended. A stop
// cuts the waiting answer short and ships no further order.
class OrderOutStorageThread : public utils::DownloadThreadBase
{
    Q_OBJECT

public:
    enum Task { ShipTask = 1, OverseasTask, WaybillTask };

    OrderOutStorageThread();
    ~OrderOutStorageThread() override;

    // Set before the task starts; the user type chooses the requests.
    void SetOrders(int userType, const QList<qint64> &orderIds);
    // For ShipTask, and for WaybillTask on the first order (firstWaybill the new one).
    void SetWaybill(int logisticsId, const QString &firstWaybill, const QString &templateName);

signals:
    // One order's outcome, stored; queued to the window.
    void OrderDone(qint64 orderId, int state, const QString &error);

protected:
    void RunTask() override;
    void AbortRequest() override;

private:
    void Ship(OrderOutStorage &outStorage);
    void UpdateWaybill(OrderOutStorage &outStorage);
    // How many of the orders shipped, and the first failure's reason.
    void Summarize(const QList<OrderOutStorage::Outcome> &outcomes);

    QScopedPointer<network::http::SyncHttpRequest> m_exchange;
    // The running task's, for a stop from another thread.
    QMutex m_runningMutex;
    OrderOutStorage *m_running = nullptr;
    int m_userType = 0;
    QList<qint64> m_orderIds;
    int m_logisticsId = 0;
    QString m_waybill;
    QString m_templateName;
};

} // namespace trade
} // namespace Zentrova
