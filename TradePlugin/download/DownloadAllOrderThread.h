#pragma once

#include "TradePlugin/download/DOWNLOAD_ORDER_PARAM.h"

#include <QMap>
#include <QMutex>
#include <QScopedPointer>
#include <QString>
#include <QThread>

namespace Zentrova {
namespace network {
namespace http {
class SyncHttpRequest;
}
} // namespace network

namespace utils {
class MultiThreadManager;
namespace entity {
class OrderDataEntity;
}
} // namespace utils

namespace trade {

class DownloadOneOrderThread;
class ZekSearchOrder;

// The manual download: the given ids, or the ids a search by states and
// time range finds page by page, handed one by one to a worker that
// downloads them in that order. It reports progress, a summary at the end
// and keeps the failed ids with their reasons, which a following run by ids
// downloads again. A search that ends short of its announced total ends the
// run once the ids it did hand over are done. Lives in the owner's thread;
// run only collects the ids.
class DownloadAllOrderThread : public QThread
{
    Q_OBJECT

public:
    explicit DownloadAllOrderThread(QObject *parent = nullptr);
    // Stops the run and the worker; records still on their way are released.
    ~DownloadAllOrderThread() override;

    // Ids replace the failed ones kept; a range starts a new search.
    void SetDownloadParams(const DOWNLOAD_ORDER_PARAM &param);
    void Start();
    // Returns after the order the worker is downloading; the summary of a
    // cancelled run follows at once.
    void Stop();
    bool IsStopped() const;
    // The last run was complete and some of its orders failed.
    bool HasPendingOrders() const;
    // Order id to why it failed, after a run.
    QMap<qint64, QString> GetFailedOrders() const;

signals:
    // The receiver owns the record; without one it is released.
    void OneOrderFineshedSignal(Zentrova::utils::entity::OrderDataEntity *pOrderData);
    void DownloadStopSignal();
    void DownloadOrderStatusMessageSignal(const QString &strMsg, int timeout = 3000);
    void DownloadProgress(int nFinished, int nTotal);

public slots:
    void OnOneOrderFinished();
    void OnAllOrderFinished();

private:
    void run() override;
    void CreateWorkers();
    void SearchAndQueue();
    // The last page is in with fewer ids than announced.
    void EndShortSearch(int handedOver);
    void ReportSummary();
    void HandOver(Zentrova::utils::entity::OrderDataEntity *record);
    void SetStopped();
    void Tell(const QString &text);

    mutable QMutex m_mutex;
    // Guarded by m_mutex.
    bool m_stopped = true;
    QMap<qint64, QString> m_ids;
    bool m_newSearch = false;
    DOWNLOAD_ORDER_PARAM m_searchParam;
    // Set by the destructor: nobody takes a record any more.
    bool m_ending = false;

    QScopedPointer<network::http::SyncHttpRequest> m_exchange;
    // Made in run's thread for each new search.
    QScopedPointer<ZekSearchOrder> m_search;
    // The worker outlives the manager, which waits for it.
    QScopedPointer<DownloadOneOrderThread> m_worker;
    QScopedPointer<utils::MultiThreadManager> m_manager;
};

} // namespace trade
} // namespace Zentrova
