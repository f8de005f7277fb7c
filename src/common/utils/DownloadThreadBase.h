#pragma once

#include <QMutex>
#include <QString>
#include <QThread>
#include <QWaitCondition>

#include <atomic>

namespace Zentrova {
namespace utils {

// A reusable worker of MultiThreadManager: one task (an id) at a time. Its
// thread lives from the first task until the worker goes, so what a task
// opens in it (database connections, network exchanges) serves the next
// task too. The subclass's RunTask checks IsStopRequested between its steps
// and sets the state text it ended with; TaskFinished follows every task.
class DownloadThreadBase : public QThread
{
    Q_OBJECT

public:
    DownloadThreadBase();
    // A subclass whose RunTask uses its own members calls EndWorker in its
    // destructor, so that no task runs on a half-destroyed worker.
    ~DownloadThreadBase() override;

    void StartTask(qint64 id);
    virtual void Start();
    // Cuts the current task's request short and returns once the task has ended.
    virtual void Stop();
    // Returns once the current task, if any, has ended; requests no stop.
    void WaitForTask();
    virtual QString GetState() const;

    qint64 GetTaskId() const;
    bool IsIdle() const;
    bool IsStopRequested() const;

signals:
    void TaskFinished();

protected:
    // One task, in the worker's thread.
    virtual void RunTask() = 0;
    // Cuts short the request the current task waits for, or the next one it
    // starts, so that a stop never waits for an answer. From any thread.
    virtual void AbortRequest() {}
    void SetState(const QString &text);
    // Stops the current task, ends the thread and waits for it.
    void EndWorker();

private:
    void run() override;
    bool TakeTask();
    void TaskDone();

    std::atomic<qint64> m_taskId{0};
    std::atomic<bool> m_stopRequested{false};
    std::atomic<bool> m_idle{true};
    mutable QMutex m_stateMutex;
    QString m_state;
    // Guards the three flags below.
    QMutex m_taskMutex;
    QWaitCondition m_taskWake;
    QWaitCondition m_taskEnd;
    bool m_pending = false;
    bool m_running = false;
    bool m_ending = false;
};

} // namespace utils
} // namespace Zentrova
