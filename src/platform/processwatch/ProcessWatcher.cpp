/*
 * Reports the end of one process at a time by a single signal. Watch drops the previous watch,
 * then sets up either a pidfd with its socket notifier or a poll timer, and Stop tears down
 * whichever was made. Both slots call Stop before they emit, so a receiver sees no watch running
 * and may start another from its handler.
 */
#include "platform/processwatch/ProcessWatcher.h"

#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <climits>
#include <csignal>
#include <sys/syscall.h>
#include <unistd.h>

namespace Zentrova {
namespace processwatch {

namespace {

bool ProcessExists(qint64 pid)
{
    // EPERM: it exists but belongs to someone else.
    return kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

} // namespace

ProcessWatcher::ProcessWatcher(QObject *parent)
    : QObject(parent)
{
}

ProcessWatcher::~ProcessWatcher()
{
    Stop();
}

bool ProcessWatcher::Watch(qint64 pid, Method method)
{
    Stop();
    // To kill, 0 and negative ids stand for groups of processes, and an id above INT_MAX would be
    // cut to another number by the pid_t casts.
    if (pid <= 0 || pid > INT_MAX)
        return false;
    if (method == PidFd && WatchPidFd(pid))
        return true;
    // ENOSYS and the like: an older kernel; a missing process fails below as well.
    return WatchByPolling(pid);
}

bool ProcessWatcher::WatchPidFd(qint64 pid)
{
    const long fd = syscall(SYS_pidfd_open, pid_t(pid), 0);
    if (fd < 0)
        return false;
    m_pidFd = int(fd);
    m_pid = pid;
    m_method = PidFd;
    m_notifier = new QSocketNotifier(m_pidFd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &ProcessWatcher::OnPidFdReadable);
    return true;
}

bool ProcessWatcher::WatchByPolling(qint64 pid)
{
    if (!ProcessExists(pid))
        return false;
    m_pid = pid;
    m_method = Polling;
    m_pollTimer = new QTimer(this);
    connect(m_pollTimer, &QTimer::timeout, this, &ProcessWatcher::OnPoll);
    m_pollTimer->start(kPollIntervalMs);
    return true;
}

void ProcessWatcher::OnPidFdReadable()
{
    Stop();
    emit processEnded();
}

void ProcessWatcher::OnPoll()
{
    // An ended child still counts as existing until its parent reaps it, so polling reports it no
    // sooner than that.
    if (ProcessExists(m_pid))
        return;
    Stop();
    emit processEnded();
}

void ProcessWatcher::Stop()
{
    delete m_notifier;
    m_notifier = nullptr;
    delete m_pollTimer;
    m_pollTimer = nullptr;
    if (m_pidFd >= 0)
        close(m_pidFd);
    m_pidFd = -1;
    m_pid = 0;
}

} // namespace processwatch
} // namespace Zentrova
