/*
 * Hands queued ids to idle workers and counts what they finish. AddTask queues an id and Schedule
 * starts free workers; each finish comes back through OnWorkerFinished, which records the result
 * and gives that worker the next id. m_busy is touched only in the manager's thread and so has no
 * mutex, while the queue, the worker list and the counters each have their own. Reset opens a new
 * batch, Stop ends the work for good.
 */
#include "common/utils/MultiThreadManager.h"

#include "common/utils/DownloadThreadBase.h"

#include <QMutexLocker>
#include <QThread>

namespace Zentrova {
namespace utils {

MultiThreadManager::MultiThreadManager(QObject *parent)
    : QObject(parent)
{
}

MultiThreadManager::~MultiThreadManager()
{
    QMutexLocker lock(&m_workerMutex);
    for (DownloadThreadBase *worker : qAsConst(m_workers))
        worker->WaitForTask();
}

void MultiThreadManager::AddThread(DownloadThreadBase *worker)
{
    if (!worker)
        return;
    QMutexLocker lock(&m_workerMutex);
    // The default connection type queues a finish emitted on another thread into the manager's
    // thread, where m_busy may be touched.
    connect(worker, &DownloadThreadBase::TaskFinished, this, &MultiThreadManager::OnWorkerFinished);
    m_workers.append(worker);
}

void MultiThreadManager::SetTaskCount(int count)
{
    if (!InOwnThread()) {
        QMetaObject::invokeMethod(this, [this, count] { SetTaskCount(count); }, Qt::QueuedConnection);
        return;
    }
    bool complete = false;
    {
        QMutexLocker lock(&m_counterMutex);
        m_expected = count;
        // Catches up when the count is set late: with 3 tasks finished while m_expected was still
        // 0, SetTaskCount(3) completes here, as no later finish would.
        complete = !m_stopped && count > 0 && m_finished >= count && TakeAllComplete();
    }
    if (complete)
        emit AllComplete();
}

void MultiThreadManager::AddTask(qint64 id)
{
    if (!InOwnThread()) {
        QMetaObject::invokeMethod(this, [this, id] { AddTask(id); }, Qt::QueuedConnection);
        return;
    }
    if (m_stopped)
        return;
    bool wasEmpty = false;
    {
        QMutexLocker lock(&m_queueMutex);
        wasEmpty = m_queue.isEmpty();
        m_queue.append(id);
    }
    {
        QMutexLocker lock(&m_counterMutex);
        ++m_added;
    }
    // A task behind others is picked up by a worker that finishes; one put into an empty queue has
    // to wake the idle workers.
    if (wasEmpty)
        Schedule();
}

void MultiThreadManager::GetProgress(int &finished, int &added, int &expected)
{
    QMutexLocker lock(&m_counterMutex);
    finished = m_finished;
    added = m_added;
    expected = m_expected;
}

QMap<qint64, QString> MultiThreadManager::GetResults()
{
    QMutexLocker lock(&m_counterMutex);
    return m_results;
}

void MultiThreadManager::Stop()
{
    // The exchange lets one caller through, so AllComplete is not emitted twice by repeated stops.
    if (m_stopped.exchange(true))
        return;
    StopAll();
    emit AllComplete();
}

void MultiThreadManager::Reset()
{
    if (!InOwnThread()) {
        QMetaObject::invokeMethod(this, [this] { Reset(); }, Qt::QueuedConnection);
        return;
    }
    StopAll();
    // A finish still on its way belongs to the old batch.
    m_busy.clear();
    QMutexLocker lock(&m_counterMutex);
    m_finished = 0;
    m_added = 0;
    m_expected = 0;
    m_allCompleted = false;
    m_results.clear();
}

void MultiThreadManager::Schedule()
{
    if (m_stopped)
        return;
    QMutexLocker lock(&m_workerMutex);
    for (DownloadThreadBase *worker : qAsConst(m_workers)) {
        if (!m_busy.contains(worker))
            StartNext(worker);
    }
}

void MultiThreadManager::OnWorkerFinished()
{
    auto *worker = qobject_cast<DownloadThreadBase *>(sender());
    // A finish from before a Reset finds its worker no longer in m_busy and is dropped, so it
    // cannot count for the new batch.
    if (m_stopped || !worker || !m_busy.remove(worker))
        return;
    const qint64 id = worker->GetTaskId();
    bool complete = false;
    {
        QMutexLocker lock(&m_counterMutex);
        ++m_finished;
        m_results.insert(id, worker->GetState());
        complete = m_finished == m_expected && TakeAllComplete();
    }
    // Emitted after the lock is released: a directly connected slot may call GetProgress or
    // GetResults, which take the same non-recursive mutex.
    emit OneComplete(id);
    if (complete)
        emit AllComplete();
    else
        StartNext(worker);
}

bool MultiThreadManager::InOwnThread() const
{
    return QThread::currentThread() == thread();
}

void MultiThreadManager::StopAll()
{
    QMutexLocker lock(&m_workerMutex);
    for (DownloadThreadBase *worker : qAsConst(m_workers))
        worker->Stop();
}

void MultiThreadManager::StartNext(DownloadThreadBase *worker)
{
    if (m_stopped || m_busy.contains(worker))
        return;
    qint64 id = 0;
    {
        QMutexLocker lock(&m_queueMutex);
        if (m_queue.isEmpty())
            return;
        id = m_queue.takeFirst();
    }
    // Marked before the start, so that even a finish reported at once finds its worker in m_busy.
    m_busy.insert(worker);
    worker->StartTask(id);
}

bool MultiThreadManager::TakeAllComplete()
{
    if (m_allCompleted)
        return false;
    m_allCompleted = true;
    return true;
}

} // namespace utils
} // namespace Zentrova
