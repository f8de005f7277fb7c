#pragma once

#include <QObject>
#include <QString>

class QSocketNotifier;

namespace Zentrova {
namespace launcher {

// A running process held by a process file descriptor, so that a recycled
// process identifier can never be mistaken for it once it is open.
class UpdaterProcess : public QObject
{
    Q_OBJECT

public:
    explicit UpdaterProcess(QObject *parent = nullptr);
    ~UpdaterProcess() override;

    // False when there is no such process or it cannot be reached.
    bool Open(qint64 pid);
    // True when the open process runs the program file at updaterPath.
    bool IsUpdater(const QString &updaterPath) const;
    // Emits SignalFinished once the process has ended, from the event loop;
    // at once after the next event-loop turn when it has ended already.
    void Watch();

signals:
    void SignalFinished();

private:
    void OnProcessEnded();
    void Close();

    qint64 m_pid = 0;
    int m_pidfd = -1;
    QSocketNotifier *m_notifier = nullptr;
};

} // namespace launcher
} // namespace Zentrova
