#include "launcher/UpdaterProcess.h"

#include <QFileInfo>
#include <QSocketNotifier>

#include <climits>
#include <sys/syscall.h>
#include <unistd.h>

namespace Zentrova {
namespace launcher {

namespace {

// The program file of a live process; empty when it cannot be read.
QString ProcessImagePath(qint64 pid)
{
    const QByteArray link = "/proc/" + QByteArray::number(pid) + "/exe";
    char buffer[PATH_MAX];
    const ssize_t length = readlink(link.constData(), buffer, sizeof buffer);
    if (length <= 0 || size_t(length) >= sizeof buffer)
        return QString();
    return QFile::decodeName(QByteArray(buffer, int(length)));
}

} // namespace

UpdaterProcess::UpdaterProcess(QObject *parent)
    : QObject(parent)
{
}

UpdaterProcess::~UpdaterProcess()
{
    Close();
}

bool UpdaterProcess::Open(qint64 pid)
{
    Close();
    if (pid <= 0 || pid > INT_MAX)
        return false;
    // Called directly: this C library's pidfd header lacks C++ linkage.
    m_pidfd = int(syscall(SYS_pidfd_open, pid_t(pid), 0));
    if (m_pidfd < 0)
        return false;
    m_pid = pid;
    return true;
}

bool UpdaterProcess::IsUpdater(const QString &updaterPath) const
{
    if (m_pidfd < 0)
        return false;
    // Read after the descriptor was opened: a process that ended since has no image.
    const QString image = ProcessImagePath(m_pid);
    const QString updater = QFileInfo(updaterPath).canonicalFilePath();
    return !image.isEmpty() && image == updater;
}

void UpdaterProcess::Watch()
{
    if (m_pidfd < 0 || m_notifier)
        return;
    // A process file descriptor turns readable when its process ends.
    m_notifier = new QSocketNotifier(m_pidfd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &UpdaterProcess::OnProcessEnded);
}

void UpdaterProcess::OnProcessEnded()
{
    m_notifier->setEnabled(false);
    emit SignalFinished();
}

void UpdaterProcess::Close()
{
    delete m_notifier;
    m_notifier = nullptr;
    if (m_pidfd >= 0)
        close(m_pidfd);
    m_pidfd = -1;
    m_pid = 0;
}

} // namespace launcher
} // namespace Zentrova
