/*
 * Ships orders or changes a waybill in a worker thread, the task id choosing which. Each task
 * builds its own OrderOutStorage on the stack and publishes a pointer to it under a mutex, through
 * which AbortRequest can stop it; the outcomes go out as signals and a final state text.
 */
#include "TradePlugin/download/OrderOutStorageThread.h"

#include "common/network/http/SyncHttpRequest.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMutexLocker>

namespace Zentrova {
namespace trade {

OrderOutStorageThread::OrderOutStorageThread()
    : m_exchange(new network::http::SyncHttpRequest)
{
    m_exchange->moveToThread(this);
}

OrderOutStorageThread::~OrderOutStorageThread()
{
    EndWorker();
}

void OrderOutStorageThread::SetOrders(int userType, const QList<qint64> &orderIds)
{
    m_userType = userType;
    m_orderIds = orderIds;
}

void OrderOutStorageThread::SetWaybill(int logisticsId, const QString &firstWaybill, const QString &templateName)
{
    m_logisticsId = logisticsId;
    m_waybill = firstWaybill;
    m_templateName = templateName;
}

void OrderOutStorageThread::RunTask()
{
    QCoreApplication::removePostedEvents(m_exchange.data(), QEvent::MetaCall);
    OrderOutStorage outStorage(m_userType, *m_exchange);
    outStorage.SetListener([this](const OrderOutStorage::Outcome &outcome) {
        emit OrderDone(outcome.orderId, outcome.state, outcome.error);
    });
    {
        // AbortRequest may run in another thread, so the pointer is shared only under the lock.
        QMutexLocker lock(&m_runningMutex);
        m_running = &outStorage;
    }
    if (GetTaskId() == WaybillTask)
        UpdateWaybill(outStorage);
    else
        Ship(outStorage);
    // The pointer is cleared before outStorage goes out of scope; otherwise a late abort would use
    // a destroyed object.
    QMutexLocker lock(&m_runningMutex);
    m_running = nullptr;
}

void OrderOutStorageThread::AbortRequest()
{
    {
        QMutexLocker lock(&m_runningMutex);
        // Null before and after a task, when there is nothing to stop.
        if (m_running)
            m_running->RequestStop();
    }
    m_exchange->AbortQueued();
}

void OrderOutStorageThread::Ship(OrderOutStorage &outStorage)
{
    if (GetTaskId() == OverseasTask) {
        Summarize(outStorage.ShipOverseas(m_orderIds));
        return;
    }
    QList<OrderOutStorage::Outcome> outcomes;
    QString error;
    if (outStorage.Ship(m_orderIds, m_logisticsId, m_waybill, m_templateName, outcomes, error))
        Summarize(outcomes);
    else
        SetState(tr("出库失败：%1").arg(error));
}

void OrderOutStorageThread::UpdateWaybill(OrderOutStorage &outStorage)
{
    QString error;
    // Only the first order is changed; an empty list gives the id 0.
    if (outStorage.UpdateWaybill(m_orderIds.value(0), m_logisticsId, m_waybill, error))
        SetState(tr("运单已修改"));
    else
        SetState(error);
}

void OrderOutStorageThread::Summarize(const QList<OrderOutStorage::Outcome> &outcomes)
{
    int shipped = 0;
    QString firstError;
    for (const OrderOutStorage::Outcome &outcome : outcomes) {
        if (outcome.state == 1)
            ++shipped;
        else if (firstError.isEmpty())
            firstError = outcome.error;
    }
    // The total is the number of orders set, not of outcomes: 5 orders with 3 outcomes, 2 of them
    // shipped, read 2/5. The first error found is appended.
    const QString summary = tr("出库成功 %1/%2").arg(shipped).arg(m_orderIds.size());
    SetState(firstError.isEmpty() ? summary : summary + QStringLiteral(" ") + firstError);
}

} // namespace trade
} // namespace Zentrova
