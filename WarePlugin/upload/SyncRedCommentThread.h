#pragma once

#include "WarePlugin/Database/entity/RedSyncCommentEntity.h"

#include <QMap>
#include <QMutex>
#include <QScopedPointer>
#include <QThread>
#include <QWaitCondition>

namespace Zentrova {
namespace network {
namespace http {
class SyncHttpRequest;
}
} // namespace network

namespace ware {

namespace request {
class ZekWareRedCommentSync;
}

// Carries the comments of a flash-sale shop's old SKUs over to the new SKUs
// that replaced them: each pair (new SKU, original SKU) is kept in the
// synccomment table until the makers' server has taken it, tried three times
// at most per day, and dropped after seven days.
class SyncRedCommentThread : public QThread
{
    Q_OBJECT

public:
    static constexpr int kAttempts = 3;
    static constexpr int kExpiryDays = 7;
    static constexpr int kSendTimeOutMs = 180000;

    // Loads the stored pairs that are due today; expired ones are deleted.
    explicit SyncRedCommentThread(QObject *parent = nullptr);
    // Stops the loop and waits for it.
    ~SyncRedCommentThread() override;

    // Ends the loop: at once while it waits, otherwise the running send is
    // cut short. Pairs not sent stay stored for a later start. Returns at once.
    void Stop();

public slots:
    // Stores the pair and has it sent; a pair with an id of 0 or less or with
    // equal ids is ignored. A later pair for the same new SKU replaces the earlier.
    void AddSyncPair(qint64 newSkuId, qint64 oriSkuId);

protected:
    void run() override;

private:
    using PairPtr = entity::RedSyncCommentEntityPtr;

    void LoadSyncPairs();
    void DropExpiredPair(const PairPtr &pair);
    // A later pair for the same new SKU replaces the earlier.
    void AddPending(const PairPtr &pair);
    // Waits until pairs are pending and takes them, in ascending new SKU
    // order; false once the loop is to end.
    bool TakePendingPairs(QList<PairPtr> &pairs);
    void SendPairs(const QList<PairPtr> &pairs);
    bool SendSyncPair(const PairPtr &pair);
    void SetExchange(network::http::SyncHttpRequest *exchange);
    bool EnsureRequest();
    void Forget(const PairPtr &pair);
    bool IsStopping();

    QMap<qint64, PairPtr> m_pending;
    qint64 m_pendingCount = 0;
    QMutex m_mutex;
    QWaitCondition m_wakeUp;
    bool m_stopping = false;
    // The worker's exchange while it runs; set and cleared under the mutex.
    network::http::SyncHttpRequest *m_exchange = nullptr;
    // Made, used and deleted in the worker thread only.
    QScopedPointer<request::ZekWareRedCommentSync> m_request;
};

} // namespace ware
} // namespace Zentrova
