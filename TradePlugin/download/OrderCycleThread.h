#pragma once

#include "common/utils/DownloadThreadBase.h"

#include <QDateTime>
#include <QList>
#include <QScopedPointer>

namespace Zentrova {
namespace network {
namespace http {
class SyncHttpRequest;
}
} // namespace network

namespace trade {

class OrderFetcher;
class ZekOrderIncrementSearch;

// The automatic download, one cycle per task: when the download queue is
// empty, the orders that changed since the last cycle are searched and
// queued; then each queued order is fetched and saved and leaves the queue.
// An order the platform no longer has waiting leaves it too; one that got no
// answer stays for the next cycle. Each search's window ends at the server
// time and begins where the one before ended; its end is kept in trade.ini
// under the mode's key, and a new worker's first window begins there.
class OrderCycleThread : public utils::DownloadThreadBase
{
    Q_OBJECT

public:
    OrderCycleThread();
    ~OrderCycleThread() override;

    // The longest wait for each answer; the platform's own limits until set.
    void SetTimeOut(int milliseconds);
    // 1 the full download (paged), 0 the de-duplicating one; before the first task.
    void SetDownloadMode(int mode);

signals:
    // A new order was stored.
    void OrderSaved(qint64 orderId);
    // What the merchant should hear while the cycle runs.
    void StatusChanged(const QString &text);

protected:
    void RunTask() override;
    void AbortRequest() override;

private:
    // False when the search ended before its last page.
    bool SearchChangedOrders(QList<qint64> &orderIds);
    // Answers how many were saved; failed counts those left queued.
    int DownloadQueued(const QList<qint64> &orderIds, int &failed);

    QScopedPointer<network::http::SyncHttpRequest> m_exchange;
    // Made in the worker's thread at its first task.
    QScopedPointer<ZekOrderIncrementSearch> m_search;
    QScopedPointer<OrderFetcher> m_fetcher;
    int m_timeOutMs = 0;
    int m_mode = 1;
    QDateTime m_lastEndTime;
};

} // namespace trade
} // namespace Zentrova
