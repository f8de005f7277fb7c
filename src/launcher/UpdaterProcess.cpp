#include "launcher/UpdaterProcess.h"

#include <QFileInfo>

#include <climits>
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
    connect(&m_watcher, &processwatch::ProcessWatcher::processEnded, this, &UpdaterProcess::SignalFinished);
}

bool UpdaterProcess::Open(qint64 pid)
{
    return m_watcher.Watch(pid, processwatch::ProcessWatcher::PidFd);
}

bool UpdaterProcess::IsUpdater(const QString &updaterPath) const
{
    if (!m_watcher.IsWatching())
        return false;
    // Read after the watch began: a process that ended since has no image.
    const QString image = ProcessImagePath(m_watcher.WatchedPid());
    const QString updater = QFileInfo(updaterPath).canonicalFilePath();
    return !image.isEmpty() && image == updater;
}

} // namespace launcher
} // namespace Zentrova
