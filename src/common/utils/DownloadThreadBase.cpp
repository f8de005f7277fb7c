/*
 * Runs tasks one after another on a single long-lived thread. Start marks a task pending and wakes
 * the loop in run, which takes it, executes RunTask, marks it done and emits TaskFinished. The
 * pending, running and ending flags change under one mutex, while the stop and idle flags are
 * atomics that can be read without it.
 */
#include "common/utils/DownloadThreadBase.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMutexLocker>

namespace Zentrova {
namespace utils {

DownloadThreadBase::DownloadThreadBase()
    : m_state(tr("未下载"))
{
}

DownloadThreadBase::~DownloadThreadBase()
{
    // The subclass part is already gone here, so AbortRequest resolves to the empty base version.
    EndWorker();
}

void DownloadThreadBase::StartTask(qint64 id)
{
    m_idle = false;
    SetState(tr("未下载"));
    m_taskId = id;
    Start();
}

void DownloadThreadBase::Start()
{
    QMutexLocker lock(&m_taskMutex);
    if (m_ending)
        return;
    m_stopRequested = false;
    m_idle = false;
    SetState(tr("未下载"));
    m_pending = true;
    if (!isRunning())
        start();
    m_taskWake.wakeAll();
}

void DownloadThreadBase::Stop()
{
    // Set before the abort, so that a task whose request is cut short already sees the stop.
    m_stopRequested = true;
    m_idle = true;
    SetState(tr("下载停止"));
    AbortRequest();
    WaitForTask();
}

void DownloadThreadBase::WaitForTask()
{
    QMutexLocker lock(&m_taskMutex);
    // Pending covers the time before the worker picks the task up, running the time after;
    // TakeTask swaps them under the lock, leaving no gap.
    while (m_pending || m_running)
        m_taskEnd.wait(&m_taskMutex);
}

QString DownloadThreadBase::GetState() const
{
    QMutexLocker lock(&m_stateMutex);
    return m_state;
}

qint64 DownloadThreadBase::GetTaskId() const
{
    return m_taskId;
}

bool DownloadThreadBase::IsIdle() const
{
    return m_idle;
}

bool DownloadThreadBase::IsStopRequested() const
{
    return m_stopRequested;
}

void DownloadThreadBase::SetState(const QString &text)
{
    QMutexLocker lock(&m_stateMutex);
    m_state = text;
}

void DownloadThreadBase::EndWorker()
{
    m_stopRequested = true;
    AbortRequest();
    {
        // Taking the lock keeps the wake-up from falling between the worker's check of the flags
        // and its wait.
        QMutexLocker lock(&m_taskMutex);
        m_ending = true;
        m_taskWake.wakeAll();
    }
    wait();
}

void DownloadThreadBase::run()
{
    while (TakeTask()) {
        RunTask();
        // Replies and the like released during the task go now, not at the
        // thread's end.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        TaskDone();
        emit TaskFinished();
    }
}

// False once the worker ends; a task still pending then is not run.
bool DownloadThreadBase::TakeTask()
{
    QMutexLocker lock(&m_taskMutex);
    while (!m_pending && !m_ending)
        m_taskWake.wait(&m_taskMutex);
    if (m_ending) {
        // Clearing the flag releases anyone in WaitForTask, who would otherwise wait for a task
        // that won't run.
        m_pending = false;
        m_taskEnd.wakeAll();
        return false;
    }
    m_pending = false;
    m_running = true;
    return true;
}

void DownloadThreadBase::TaskDone()
{
    QMutexLocker lock(&m_taskMutex);
    m_running = false;
    m_idle = true;
    m_taskEnd.wakeAll();
}

} // namespace utils
} // namespace Zentrova
