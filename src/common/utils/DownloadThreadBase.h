#pragma once

#include <QMutex>
#include <QString>
#include <QThread>

#include <atomic>

namespace Zentrova {
namespace utils {

// A reusable worker of MultiThreadManager: one task (an id) per run. The
// subclass's run checks IsStopRequested between its steps, sets the state
// text it ended with and calls SetIdle last.
class DownloadThreadBase : public QThread
{
    Q_OBJECT

public:
    DownloadThreadBase();
    ~DownloadThreadBase() override;

    void StartTask(qint64 id);
    virtual void Start();
    // Returns once the current run has ended.
    virtual void Stop();
    virtual QString GetState() const;

    qint64 GetTaskId() const;
    bool IsIdle() const;
    bool IsStopRequested() const;

protected:
    void SetState(const QString &text);
    void SetIdle();

private:
    std::atomic<qint64> m_taskId{0};
    std::atomic<bool> m_stopRequested{false};
    std::atomic<bool> m_idle{true};
    mutable QMutex m_stateMutex;
    QString m_state;
};

} // namespace utils
} // namespace Zentrova
