#pragma once

#include <QBasicTimer>
#include <QElapsedTimer>
#include <QList>
#include <QMutex>
#include <QNetworkProxy>
#include <QObject>
#include <QSharedPointer>

class QNetworkAccessManager;

namespace Zentrova {
namespace network {
namespace http {

class SimpleHttp;
struct TASK_PARAM;

// The process-wide queue of asynchronous exchanges: at most four counted
// exchanges run at once, further counted tasks wait in arrival order, exempt
// tasks start at once. Finished exchanges are deleted one second after the
// latest finish; the thread's shared manager stays for the queue's life.
// Used from the thread that first asked for the instance.
class HttpRequestManage : public QObject
{
    Q_OBJECT

public:
    static constexpr int kMaxRunning = 4;
    static constexpr int kCleanUpDelayMs = 1000;

    static HttpRequestManage *Instance();
    ~HttpRequestManage() override;

    // Takes ownership of task. Answers the started exchange, or null when the
    // task had to wait, was null or is of an unknown kind.
    SimpleHttp *AddTask(TASK_PARAM *task);

    // Kept for the login dialog, which hands it to QNetworkProxy::setApplicationProxy.
    QNetworkProxy proxy;

public slots:
    void timeOut();
    void OnFinishTask(SimpleHttp *http);

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    HttpRequestManage();
    static void DestroyInstance();

    static bool IsKnownTask(const TASK_PARAM *task);
    bool TakeRunningPlace(TASK_PARAM *task);
    SimpleHttp *CreateExchange(const TASK_PARAM &task);
    void ReleaseManager();

    QList<SimpleHttp *> m_finished;
    QList<TASK_PARAM *> m_waiting;
    qint16 m_running = 0;
    // Started by the first finish and set back by the time of the latest
    // when it fires: restarting it at every finish cost each exchange as
    // much as its own time-out.
    QBasicTimer m_cleanUpTimer;
    QElapsedTimer m_sinceLatestFinish;
    // Let go with the last finished exchange, it took its network thread and
    // its open connections along, and the next burst made them anew.
    QSharedPointer<QNetworkAccessManager> m_manager;

    static QMutex s_mutex;
    static QSharedPointer<HttpRequestManage> s_instance;
};

} // namespace http
} // namespace network
} // namespace Zentrova
