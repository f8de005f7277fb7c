#pragma once

#include <QObject>
#include <QQueue>
#include <QString>

namespace Zentrova {
namespace mainframe {

class DownloadImgsThread;

// Runs the pushed picture batches one after another, so that two batches
// naming the same picture end with the later one's, and lets each batch's
// thread go once it has run.
class DownloadImgsQueue : public QObject
{
    Q_OBJECT

public:
    explicit DownloadImgsQueue(QObject *parent = nullptr);
    // Stops a running batch, waits for its thread and drops the waiting ones.
    ~DownloadImgsQueue() override;

    // names: the comma-separated list of one pushed message.
    void Add(const QString &names);
    bool IsIdle() const;
    // For tests of stalled answers; the threads' own default otherwise.
    void SetTimeoutMs(int timeoutMs);

signals:
    void BatchFinished(bool replaced);

private:
    void StartNext();
    void OnBatchFinished();

    QQueue<QString> m_waiting;
    DownloadImgsThread *m_running = nullptr;
    int m_timeoutMs = -1;
};

} // namespace mainframe
} // namespace Zentrova
