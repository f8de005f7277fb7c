#pragma once

#include <QObject>

class QSocketNotifier;
class QTimer;

namespace Zentrova {
namespace processwatch {

// Tells when another process ends, from the thread's event loop: through a
// pidfd (readable once the process has ended), or by asking every half
// second whether the process still exists where pidfds are missing.
class ProcessWatcher : public QObject
{
    Q_OBJECT

public:
    enum Method { PidFd, Polling };

    explicit ProcessWatcher(QObject *parent = nullptr);
    ~ProcessWatcher() override;

    // False when pid names no running process (0 and negative ids included);
    // the pidfd method falls back to polling where the kernel has none.
    bool Watch(qint64 pid, Method method = PidFd);
    bool IsWatching() const { return m_pid > 0; }
    qint64 WatchedPid() const { return m_pid; }
    Method UsedMethod() const { return m_method; }

    static constexpr int kPollIntervalMs = 500;

signals:
    // Once, when the watched process has ended.
    void processEnded();

private slots:
    void OnPidFdReadable();
    void OnPoll();

private:
    bool WatchPidFd(qint64 pid);
    bool WatchByPolling(qint64 pid);
    void Stop();

    qint64 m_pid = 0;
    Method m_method = PidFd;
    int m_pidFd = -1;
    QSocketNotifier *m_notifier = nullptr;
    QTimer *m_pollTimer = nullptr;
};

} // namespace processwatch
} // namespace Zentrova
