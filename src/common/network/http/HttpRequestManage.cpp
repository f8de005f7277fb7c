/*
 * Turns task descriptions into exchanges and limits how many counted ones run at once. AddTask
 * checks a task, takes a running place or queues it, then builds, connects and starts its
 * exchange. OnFinishTask gives the place back, starts the next waiting task and leaves the
 * finished exchange for the timer to delete. The running count and both lists change under
 * s_mutex, which is not held while exchanges start or are deleted.
 */
#include "common/network/http/HttpRequestManage.h"

#include "common/network/http/DOWNLOADFILE_PARAM.h"
#include "common/network/http/KeepAliveTask.h"
#include "common/network/http/POST_TASK_PARAM.h"
#include "common/network/http/SimpleHttp.h"

#include <QCoreApplication>
#include <QMutexLocker>
#include <QNetworkAccessManager>
#include <QPointer>
#include <QThread>
#include <QTimerEvent>

namespace Zentrova {
namespace network {
namespace http {

QMutex HttpRequestManage::s_mutex;
QSharedPointer<HttpRequestManage> HttpRequestManage::s_instance;

HttpRequestManage *HttpRequestManage::Instance()
{
    QMutexLocker lock(&s_mutex);
    if (!s_instance) {
        s_instance.reset(new HttpRequestManage);
        // Exchanges still alive (streams) must go while Qt's network layer is
        // still there, not among the static destructors.
        qAddPostRoutine(&HttpRequestManage::DestroyInstance);
    }
    return s_instance.data();
}

void HttpRequestManage::DestroyInstance()
{
    // Moved out under the lock but destroyed after it: the destructor may run code that takes
    // s_mutex, which is not recursive.
    QSharedPointer<HttpRequestManage> instance;
    {
        QMutexLocker lock(&s_mutex);
        instance.swap(s_instance);
    }
}

HttpRequestManage::HttpRequestManage()
    : m_manager(SimpleHttp::ThreadManager())
{
}

HttpRequestManage::~HttpRequestManage()
{
    // Exchanges still running are children of the queue and go later, in QObject's destructor,
    // after ReleaseManager.
    qDeleteAll(m_finished);
    ReleaseManager();
}

// The queue goes after the event loop, where the manager's deferred deletion
// would never run: it goes at once unless an exchange elsewhere still holds it.
void HttpRequestManage::ReleaseManager()
{
    // Both pointers outlast the reset: held tells whether another owner remains, manager whether
    // the object still exists once the last owner let go.
    const QPointer<QNetworkAccessManager> manager = m_manager.data();
    const QWeakPointer<QNetworkAccessManager> held = m_manager;
    m_manager.reset();
    if (held.isNull() && manager && manager->thread() == QThread::currentThread())
        delete manager;
}

SimpleHttp *HttpRequestManage::AddTask(TASK_PARAM *task)
{
    if (!task)
        return nullptr;
    if (!IsKnownTask(task)) {
        delete task;
        return nullptr;
    }
    // After a false answer the waiting list owns the task, so it must not be touched or deleted
    // here.
    if (!TakeRunningPlace(task))
        return nullptr;
    SimpleHttp *http = CreateExchange(*task);
    // Connected before the start: a download whose file cannot be opened ends inside it.
    connect(http, &SimpleHttp::RequestFinishedSignal, this, &HttpRequestManage::OnFinishTask);
    http->SetUrlAndStart(task->url, task->resultCallback);
    // The task is read up to the start, so it is freed only now.
    delete task;
    return http;
}

// The kind is a plain field that can disagree with the object's type, so the type is checked as
// well: a bare TASK_PARAM marked HTTP_KIND_POST is refused. The static casts in CreateExchange
// rely on this.
bool HttpRequestManage::IsKnownTask(const TASK_PARAM *task)
{
    switch (task->kind) {
    case HTTP_KIND_GET:
        return true;
    case HTTP_KIND_POST:
        return dynamic_cast<const POST_TASK_PARAM *>(task);
    case HTTP_KIND_DOWNLOAD:
        return dynamic_cast<const DOWNLOADFILE_PARAM *>(task);
    case HTTP_KIND_KEEPALIVE:
        return dynamic_cast<const KeepAliveTask *>(task);
    default:
        return false;
    }
}

// False when the task joined the waiting list.
bool HttpRequestManage::TakeRunningPlace(TASK_PARAM *task)
{
    if (task->exempt)
        return true;
    QMutexLocker lock(&s_mutex);
    // With four running, a fifth counted task is queued and m_running stays at 4.
    if (m_running >= kMaxRunning) {
        m_waiting.append(task);
        return false;
    }
    ++m_running;
    return true;
}

SimpleHttp *HttpRequestManage::CreateExchange(const TASK_PARAM &task)
{
    SimpleHttp *http = new SimpleHttp(task.kind, this);
    http->SetTimeOut(task.timeOut);
    http->exempt = task.exempt;
    http->maxBodyBytes = task.maxBodyBytes;
    switch (task.kind) {
    case HTTP_KIND_POST: {
        const POST_TASK_PARAM &post = static_cast<const POST_TASK_PARAM &>(task);
        http->SetProgressCallback(post.progressCallback);
        http->SetPostData(post.body);
        http->AddHeaders(post.headers);
        http->gzip = post.gzip;
        break;
    }
    case HTTP_KIND_DOWNLOAD:
        http->SetProgressCallback(task.progressCallback);
        http->SetSavePath(static_cast<const DOWNLOADFILE_PARAM &>(task).savePath);
        break;
    case HTTP_KIND_KEEPALIVE: {
        const KeepAliveTask &stream = static_cast<const KeepAliveTask &>(task);
        http->SetPostData(stream.body);
        http->SetRecvCallback(stream.recvCallback);
        break;
    }
    default:
        http->SetProgressCallback(task.progressCallback);
        break;
    }
    return http;
}

void HttpRequestManage::OnFinishTask(SimpleHttp *http)
{
    TASK_PARAM *next = nullptr;
    {
        QMutexLocker lock(&s_mutex);
        m_finished.append(http);
        // An exempt exchange took no place, so counting it here would let more than kMaxRunning
        // others run.
        if (!http->exempt) {
            --m_running;
            if (!m_waiting.isEmpty())
                next = m_waiting.takeFirst();
        }
    }
    // Called after the lock is released, since AddTask locks s_mutex again to take the place just
    // freed.
    if (next)
        AddTask(next);
    // Deleting here would pull the exchange from under its own signal.
    m_sinceLatestFinish.start();
    if (!m_cleanUpTimer.isActive())
        m_cleanUpTimer.start(kCleanUpDelayMs, this);
}

void HttpRequestManage::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_cleanUpTimer.timerId()) {
        QObject::timerEvent(event);
        return;
    }
    // Finishes at 0 and 600 ms: the timer fires at 1000, finds 400 elapsed, waits 600 more and
    // cleans up at about 1600.
    const qint64 left = kCleanUpDelayMs - m_sinceLatestFinish.elapsed();
    if (left > 0)
        m_cleanUpTimer.start(int(left), this);
    else
        timeOut();
}

void HttpRequestManage::timeOut()
{
    // A QBasicTimer repeats until stopped, and OnFinishTask starts it only when it is inactive.
    m_cleanUpTimer.stop();
    QList<SimpleHttp *> finished;
    {
        QMutexLocker lock(&s_mutex);
        finished.swap(m_finished);
    }
    qDeleteAll(finished);
}

} // namespace http
} // namespace network
} // namespace Zentrova
