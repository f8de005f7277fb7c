#pragma once

#include "common/utils/DownloadThreadBase.h"
#include "common/utils/TextPace.h"

#include <QDateTime>
#include <QList>
#include <QMutex>
#include <QScopedPointer>
#include <QSet>
#include <QWaitCondition>

class QTimer;

namespace Zentrova {
namespace network {
namespace http {
class SyncHttpRequest;
}
} // namespace network

namespace utils {
namespace entity {
class OrderDataEntity;
}
} // namespace utils

namespace trade {

class OrderFetcher;
class ZekOrderIncrementSearch;

// The automatic download: once started it works in cycles until stopped.
// When the download queue is empty, the orders that changed since the last
// cycle are searched and queued; then each queued order is fetched and saved
// and leaves the queue. An order the platform no longer has waiting leaves it
// too. The third failed attempt of a cycle ends it, and the order it failed
// on stays queued behind the others for a later cycle. Each search's window
// ends at the server time and begins where the one before ended; its end is
// kept in trade.ini under the mode's key, where the owner finds the next
// start. Between cycles the worker rests; a stop cuts the rest and any
// request short.
class DownloadOrderThread : public utils::DownloadThreadBase
{
    Q_OBJECT

public:
    DownloadOrderThread();
    ~DownloadOrderThread() override;

    // The longest wait for each answer; the platform's own limits until set.
    void SetTimeOut(int milliseconds);
    // 1 the full download (paged), 0 the de-duplicating one; before Start.
    void SetDownloadMode(int mode);
    // The first search begins at from (clamped); later ones where the one
    // before ended.
    void Start(const QDateTime &from);
    // The rest between cycles and between attempts at a failed order; five
    // minutes and a second until set.
    void SetPauses(int betweenCyclesMs, int betweenAttemptsMs);

signals:
    // A new order was stored; the receiver owns the record.
    void OneOrderFineshedSignal(Zentrova::utils::entity::OrderDataEntity *pOrderData);
    // What the merchant should hear while the cycle runs.
    void DownLoadStatusChangeFromOperatorSignal(const QString &text);
    // The worker has ended after a stop.
    void DownloadOrderStopSignal();

protected:
    void RunTask() override;
    void AbortRequest() override;

private:
    // Answers whether the cycle had orders to download.
    bool RunCycle();
    void EndCycle(bool hadOrders);
    // Orders the queue and searches when it should; false when the search
    // ended before its last page.
    bool PlanCycle(QList<qint64> &orderIds);
    // False when the search ended before its last page.
    bool SearchChangedOrders(QList<qint64> &orderIds);
    // Answers how many were saved; failed counts the orders given up.
    int DownloadQueued(QList<qint64> orderIds, int &failed);
    // The status and log lines of a failed attempt's step.
    void TellFailure(qint64 orderId);
    // Any status but the walk's progress; the progress held back goes first.
    void Tell(const QString &text);
    // The order under way, paced: one held back goes when its interval ends,
    // even while an answer is awaited, so the label never lags for long.
    void TellProgress(const QString &text);
    void SendHeldProgress();
    // Up to milliseconds, or until a stop.
    void Rest(int milliseconds);
    void HandOver(utils::entity::OrderDataEntity *record);

    QScopedPointer<network::http::SyncHttpRequest> m_exchange;
    // Made in the worker's thread at its first task.
    QScopedPointer<ZekOrderIncrementSearch> m_search;
    QScopedPointer<OrderFetcher> m_fetcher;
    // Sends the held progress; made in the worker's thread, whose event loop
    // runs while a request waits.
    QScopedPointer<QTimer> m_progressTimer;
    utils::TextPace m_progressPace;
    // Empty when none is held back.
    QString m_heldProgress;
    int m_timeOutMs = 0;
    int m_mode = 1;
    int m_cyclePauseMs = 300000;
    int m_attemptPauseMs = 1000;
    // A cycle with orders ended well: the next one without orders says so.
    bool m_completed = false;
    // Why the cycle failed; empty when it did not.
    QString m_failure;
    QDateTime m_lastEndTime;
    // Failed three times in a cycle; the worker's own.
    QSet<qint64> m_givenUp;
    QMutex m_restMutex;
    QWaitCondition m_restWake;
};

} // namespace trade
} // namespace Zentrova
