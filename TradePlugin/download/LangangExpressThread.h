#pragma once

#include "TradePlugin/commands/LangangExpress.h"
#include "common/utils/DownloadThreadBase.h"

#include <QMutex>
#include <QScopedPointer>

namespace Zentrova {
namespace network {
namespace http {
class SyncHttpRequest;
}
} // namespace network

namespace trade {

// "岚港快递" on the checked orders, in a worker: a stop cuts the waiting
// request short and ships no further order.
class LangangExpressThread : public utils::DownloadThreadBase
{
    Q_OBJECT

public:
    LangangExpressThread();
    ~LangangExpressThread() override;

    // Set before the task starts.
    void SetOrders(const QList<qint64> &orderIds);
    // What the last task did with each order.
    QList<LangangExpress::Outcome> Outcomes() const;

protected:
    void RunTask() override;
    void AbortRequest() override;

private:
    static QString Summary(const QList<LangangExpress::Outcome> &outcomes);

    QScopedPointer<network::http::SyncHttpRequest> m_exchange;
    QScopedPointer<LangangExpress> m_express;
    QList<qint64> m_orderIds;
    mutable QMutex m_outcomesMutex;
    QList<LangangExpress::Outcome> m_outcomes;
};

} // namespace trade
} // namespace Zentrova
