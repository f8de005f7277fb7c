#pragma once

#include "platform/processwatch/ProcessWatcher.h"

#include <QObject>
#include <QString>

namespace Zentrova {
namespace launcher {

// A running updater, watched from the moment it is opened: the watch holds
// the process by a process file descriptor, so that a recycled process
// identifier can never be mistaken for it once it is open.
class UpdaterProcess : public QObject
{
    Q_OBJECT

public:
    explicit UpdaterProcess(QObject *parent = nullptr);

    // False when there is no such process or it cannot be reached.
    bool Open(qint64 pid);
    // True when the open process runs the program file at updaterPath.
    bool IsUpdater(const QString &updaterPath) const;

signals:
    // Once the open process has ended, from the event loop.
    void SignalFinished();

private:
    processwatch::ProcessWatcher m_watcher;
};

} // namespace launcher
} // namespace Zentrova
