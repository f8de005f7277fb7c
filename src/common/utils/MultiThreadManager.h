#pragma once

#include <QList>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QSet>
#include <QString>

#include <atomic>

namespace Zentrova {
namespace utils {

class DownloadThreadBase;

// Runs queued tasks (ids) on the registered workers, one task per worker at a
// time, first in first out, and counts their completions. Scheduling happens
// only in the manager's own thread: calls from other threads are queued into
// it, and a worker is handed a new task only after its last finish has been
// handled there, so no task is lost or run twice.
class MultiThreadManager : public QObject
{
    Q_OBJECT

public:
    explicit MultiThreadManager(QObject *parent = nullptr);
    // Waits for every worker's current task; deletes none.
    ~MultiThreadManager() override;

    void AddThread(DownloadThreadBase *worker);
    // The number of completions after which AllComplete comes; when the
    // tasks have already completed that often, it comes at once.
    void SetTaskCount(int count);
    void AddTask(qint64 id);
    void GetProgress(int &finished, int &added, int &expected);
    // Task id to the state text its worker ended with.
    QMap<qint64, QString> GetResults();
    // For good: no task is accepted or started afterwards. Returns once every
    // worker's task has ended, then emits AllComplete.
    void Stop();
    // Stops the workers and clears the counters and results for a new batch.
    void Reset();

signals:
    void OneComplete(qint64 nId);
    void AllComplete();

private slots:
    void Schedule();
    void OnWorkerFinished();

private:
    bool InOwnThread() const;
    void StopAll();
    void StartNext(DownloadThreadBase *worker);
    // Under m_counterMutex.
    bool TakeAllComplete();

    QMutex m_queueMutex;
    QMutex m_workerMutex;
    QMutex m_counterMutex;
    std::atomic<bool> m_stopped{false};
    int m_expected = 0;
    int m_finished = 0;
    int m_added = 0;
    bool m_allCompleted = false;
    QList<qint64> m_queue;
    QList<DownloadThreadBase *> m_workers;
    // Workers handed a task whose finish has not been handled yet.
    QSet<DownloadThreadBase *> m_busy;
    QMap<qint64, QString> m_results;
};

} // namespace utils
} // namespace Zentrova
