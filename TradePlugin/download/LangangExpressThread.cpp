/*
 * Runs the express step for a set of orders in a worker thread, keeps a locked copy of the
 * outcomes for other threads and reports a summary, or the run's error, as the state.
 */
#include "TradePlugin/download/LangangExpressThread.h"

#include "common/network/http/SyncHttpRequest.h"

#include <QCoreApplication>
#include <QEvent>

namespace Zentrova {
namespace trade {

LangangExpressThread::LangangExpressThread()
    : m_exchange(new network::http::SyncHttpRequest)
    , m_express(new LangangExpress(*m_exchange))
{
    m_exchange->moveToThread(this);
}

LangangExpressThread::~LangangExpressThread()
{
    // Has to happen in this destructor, while the members and the AbortRequest override still
    // exist.
    EndWorker();
}

void LangangExpressThread::SetOrders(const QList<qint64> &orderIds)
{
    m_orderIds = orderIds;
}

QList<LangangExpress::Outcome> LangangExpressThread::Outcomes() const
{
    QMutexLocker lock(&m_outcomesMutex);
    return m_outcomes;
}

void LangangExpressThread::RunTask()
{
    // Drops calls still queued for the exchange, so an abort meant for an earlier task cannot cut
    // this one short.
    QCoreApplication::removePostedEvents(m_exchange.data(), QEvent::MetaCall);
    QList<LangangExpress::Outcome> outcomes;
    QString error;
    const bool ran = m_express->Run(m_orderIds, outcomes, error);
    {
        // The lock covers only the copy, so Outcomes never waits for the requests.
        QMutexLocker lock(&m_outcomesMutex);
        m_outcomes = outcomes;
    }
    SetState(ran ? Summary(outcomes) : error);
}

void LangangExpressThread::AbortRequest()
{
    m_express->RequestStop();
    m_exchange->AbortQueued();
}

QString LangangExpressThread::Summary(const QList<LangangExpress::Outcome> &outcomes)
{
    int sent = 0;
    QString lastError;
    for (const LangangExpress::Outcome &outcome : outcomes) {
        if (outcome.sent)
            ++sent;
        else
            lastError = outcome.error;
    }
    // An empty list also counts as full success, with 0 orders.
    if (sent == outcomes.size())
        return tr("岚港快递：%1个订单取得运单号并回传").arg(sent);
    return tr("岚港快递：%1个订单回传成功，%2个失败：%3").arg(sent).arg(outcomes.size() - sent).arg(lastError);
}

} // namespace trade
} // namespace Zentrova
