#pragma once

#include "WarePlugin/Database/entity/WareDataEntity.h"
#include "WarePlugin/download/WareDownloadFilter.h"

#include <QMap>
#include <QMutex>
#include <QScopedPointer>
#include <QSet>
#include <QSharedPointer>
#include <QThread>

namespace Zentrova {
namespace network {
namespace http {
class SyncHttpRequest;
}
} // namespace network

namespace utils {
class MultiThreadManager;
}

namespace ware {

class DownloadOneWareThread;

namespace request {
class ZekWaresSearch;
}

// The goods download: searches the matching ware ids page by page (or takes
// the ids given directly) and queues them on one worker, which fetches and
// stores them one after another. Its slots and the scheduling run in the
// thread that created it; run() only searches and queues.
class WareDownloadThread : public QThread
{
    Q_OBJECT

public:
    using WareDataEntity = entity::WareDataEntity;

    explicit WareDownloadThread(QObject *parent = nullptr);
    // Cuts the search and the item in progress short and awaits both.
    ~WareDownloadThread() override;

    void SetCondition(const WareDownloadFilter &filter);
    void Start();
    // Cuts the search and the item in progress short; returns once the
    // item has ended.
    void Stop();
    bool IsStopped() const;
    // After a download: the ids that failed, with their reasons; a retry
    // downloads exactly these.
    QMap<qint64, QString> GetFailures() const;

signals:
    void OneWareDownloadFinished(int curNo);
    void DownloadWareStopSignal();
    void DownloadWareStatusMessageSignal(QString strMsg, int timeout = 3000);
    void NeedDownloadTotalSignal(qint64 total = 0);
    void OnWareHandleFinishedSignal(WareDataEntity *pWareData, WareDataEntity::ENUM_WARE_STATUS src,
                                    QString strSrcSellerCats);

protected:
    void run() override;

private slots:
    void OnOneWareFinished();
    void OnAllWareFinished();

private:
    void SetStopped(bool stopped);
    // Marks the download stopped and aborts the search's running request.
    void StopSearch();
    void SetSearchExchange(network::http::SyncHttpRequest *exchange);
    void EndWithMessage(const QString &message);
    void QueueDirectIds(const QMap<qint64, QString> &ids);
    void Search(network::http::SyncHttpRequest &exchange);
    bool AnnounceTotal();
    void QueueFoundIds(QSet<qint64> &queued);
    void FinishSearch(int queued);
    void ShowProgress(int finished, int total);

    QSharedPointer<request::ZekWaresSearch> m_search;
    bool m_stopped = true;
    mutable QMutex m_mutex;
    QMap<qint64, QString> m_directIds;
    // The search's exchange while run() searches; set and cleared under m_mutex.
    network::http::SyncHttpRequest *m_searchExchange = nullptr;
    QScopedPointer<DownloadOneWareThread> m_worker;
    QScopedPointer<utils::MultiThreadManager> m_manager;
};

} // namespace ware
} // namespace Zentrova
