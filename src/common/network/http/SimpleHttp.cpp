#include "common/network/http/SimpleHttp.h"

#include "common/network/http/BoundedReply.h"
#include "common/network/http/ErrorObject.h"
#include "common/network/http/GzipReply.h"
#include "common/network/http/WebAddress.h"
#include "common/utils/ZLog.h"

#include <QNetworkAccessManager>
#include <QPointer>
#include <QSaveFile>
#include <QThread>
#include <QTimerEvent>

namespace Zentrova {
namespace network {
namespace http {

namespace {

const int kStreamBreakMs = 82800000;
const char kFormContentType[] = "application/x-www-form-urlencoded";
const char kUnnamedDownload[] = "unkown_Name";

HTTP_RETURN_RESULT TimeoutResult()
{
    return HTTP_RETURN_RESULT(0, QByteArrayLiteral("outtime"));
}

int HttpStatus(QNetworkReply *reply)
{
    return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

struct LastFormRequest
{
    QNetworkRequest request;
    HttpHeaderList headers;
    bool gzip = false;
    bool built = false;
};

QSharedPointer<QNetworkAccessManager> NewManager()
{
    return QSharedPointer<QNetworkAccessManager>(new QNetworkAccessManager, &QObject::deleteLater);
}

} // namespace

// One per exchange would cost a worker thread and a fresh connection each time.
QSharedPointer<QNetworkAccessManager> SimpleHttp::ThreadManager()
{
    static thread_local QWeakPointer<QNetworkAccessManager> shared;
    QSharedPointer<QNetworkAccessManager> manager = shared.toStrongRef();
    if (!manager) {
        manager = NewManager();
        shared = manager;
    }
    return manager;
}

SimpleHttp::SimpleHttp(int kind, QObject *parent)
    : QObject(parent)
    , maxBodyBytes(kind == HTTP_KIND_DOWNLOAD ? ReplyLimits::kFileDownload : ReplyLimits::kApiReply)
    , m_kind(kind)
{
}

SimpleHttp::~SimpleHttp()
{
    DropReply();
}

void SimpleHttp::SetTimeOut(int milliseconds)
{
    m_timeOut = milliseconds;
}

void SimpleHttp::SetPostData(const QByteArray &body)
{
    m_body = body;
}

void SimpleHttp::SetSavePath(const QString &path)
{
    m_savePath = path;
}

void SimpleHttp::AddHeaders(const HttpHeaderList &headers)
{
    m_headers.append(headers);
}

// Most exchanges have no progress to report: they keep no empty callback.
void SimpleHttp::SetProgressCallback(const HttpProgressCallback &callback)
{
    m_progressCallback = callback ? QSharedPointer<HttpProgressCallback>::create(callback)
                                  : QSharedPointer<HttpProgressCallback>();
}

void SimpleHttp::SetRecvCallback(const HttpRecvCallback &callback)
{
    m_recvCallback.reset(new HttpRecvCallback(callback));
}

void SimpleHttp::SetUrlAndStart(const QString &url, const HttpResultCallback &callback)
{
    m_url = WebAddressFromInput(url);
    m_task = QSharedPointer<TaskHolder>::create(url, callback);
    m_redirects = 0;
    Start();
}

void SimpleHttp::Abort()
{
    if (!m_reply)
        return;
    m_canceled = true;
    m_reply->close();
}

void SimpleHttp::DisconnectManager()
{
    if (m_manager)
        m_manager->disconnect(this);
}

// The manager is made in the thread that starts the exchange: an owner may
// move the exchange into a worker thread after making it. A stream keeps its
// connection for hours: it gets a manager of its own so that it never takes
// one of the shared manager's connections to a host.
void SimpleHttp::TakeThreadManager()
{
    if (m_manager && m_manager->thread() == QThread::currentThread())
        return;
    m_manager = m_kind == HTTP_KIND_KEEPALIVE ? NewManager() : ThreadManager();
}

// A reply still running, when the exchange is restarted or deleted, is stopped
// without reporting: the manager may outlive this exchange.
void SimpleHttp::DropReply()
{
    if (!m_reply)
        return;
    m_reply->disconnect(this);
    m_reply->abort();
    TakeReply();
}

void SimpleHttp::Start()
{
    DropReply();
    TakeThreadManager();
    m_timedOut = false;
    m_canceled = false;
    m_dataSeen = false;
    m_recvBuffer.clear();
    m_refusal.clear();
    switch (m_kind) {
    case HTTP_KIND_GET:
        StartGet();
        break;
    case HTTP_KIND_POST:
        StartForm(AsksForGzip());
        break;
    case HTTP_KIND_DOWNLOAD:
        if (!StartDownload())
            return;
        break;
    case HTTP_KIND_KEEPALIVE:
        StartStream();
        break;
    default:
        return;
    }
    StartTimers();
}

void SimpleHttp::StartGet()
{
    m_reply = m_manager->get(NewRequest(false));
    WatchReply();
}

void SimpleHttp::StartForm(bool asksForGzip)
{
    m_reply = m_manager->post(FormRequest(asksForGzip), FormBody());
    WatchReply();
}

// Each exchange listens to its own reply only, since the manager is shared.
void SimpleHttp::WatchReply()
{
    QNetworkReply *reply = m_reply;
    m_bound = BoundedReply::Watch(reply, maxBodyBytes, AsksForGzip(), [this](const QByteArray &piece) {
        m_recvBuffer += piece;
        return true;
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply] { httpFinished(reply); });
}

QNetworkRequest SimpleHttp::NewRequest(bool asksForGzip) const
{
    QNetworkRequest request(m_url);
    // The shared manager must not carry one exchange's cookies into another.
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    BoundedReply::AskForEncoding(request, asksForGzip);
    return request;
}

bool SimpleHttp::StartDownload()
{
    if (!OpenDownloadFile()) {
        Report(HTTP_STATE_ERROR, HTTP_RETURN_RESULT(-1, QByteArrayLiteral("open file failed!")));
        return false;
    }
    m_reply = m_manager->get(NewRequest(false));
    m_bound = BoundedReply::Watch(m_reply, maxBodyBytes, false, [this](const QByteArray &piece) {
        if (m_downloadFile)
            m_downloadFile->write(piece);
        return true;
    });
    connect(m_reply, &QNetworkReply::downloadProgress, this, &SimpleHttp::downloadProgress);
    connect(m_reply, &QNetworkReply::finished, this, &SimpleHttp::downFileFinished);
    return true;
}

// A stream has no end to bound, only its records: the sink cuts it once a
// record waits too long for its line feed.
void SimpleHttp::StartStream()
{
    m_reply = m_manager->post(FormRequest(false), FormBody());
    QNetworkReply *reply = m_reply;
    m_bound = BoundedReply::Watch(reply, -1, false, [this](const QByteArray &piece) { return OnStreamPiece(piece); });
    connect(reply, &QNetworkReply::finished, this, [this, reply] { httpFinished(reply); });
}

void SimpleHttp::StartTimers()
{
    if (m_kind == HTTP_KIND_KEEPALIVE && m_timeOut < 0) {
        m_timeOut = streamWatchdog;
        m_breakTimer.start(kStreamBreakMs, this);
    }
    if (m_timeOut >= 0)
        m_timer.start(m_timeOut, this);
}

// The body goes to a temporary file beside the target, which replaces the
// target only after a complete 2xx reply; an earlier file survives a failure.
bool SimpleHttp::OpenDownloadFile()
{
    const QString path = m_savePath.isEmpty() ? QString::fromLatin1(kUnnamedDownload) : m_savePath;
    m_downloadFile.reset(new QSaveFile(path));
    if (m_downloadFile->open(QIODevice::WriteOnly))
        return true;
    m_downloadFile.reset();
    return false;
}

void SimpleHttp::DiscardDownloadFile()
{
    // QSaveFile removes its temporary file when it goes uncommitted.
    m_downloadFile.reset();
}

bool SimpleHttp::CommitDownloadFile()
{
    const bool committed = m_downloadFile && m_downloadFile->commit();
    m_downloadFile.reset();
    return committed;
}

// A thread's form posts mostly go to one address with the same headers: the
// last request built is handed out again, shared, while they stay the same.
QNetworkRequest SimpleHttp::FormRequest(bool asksForGzip) const
{
    thread_local LastFormRequest last;
    if (last.built && last.gzip == asksForGzip && last.request.url() == m_url && last.headers == m_headers)
        return last.request;
    QNetworkRequest request = NewRequest(asksForGzip);
    for (const auto &header : m_headers)
        request.setHeader(header.first, header.second);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray(kFormContentType));
    last = LastFormRequest{request, m_headers, asksForGzip, true};
    return request;
}

QByteArray SimpleHttp::FormBody() const
{
    return m_body.isEmpty() ? m_url.query(QUrl::FullyEncoded).toUtf8() : m_body;
}

bool SimpleHttp::AsksForGzip() const
{
    return gzip && m_kind == HTTP_KIND_POST;
}

HTTP_RETURN_STATE SimpleHttp::EndState() const
{
    return m_canceled ? HTTP_STATE_CANCELED : HTTP_STATE_FINISHED;
}

void SimpleHttp::StopTimers()
{
    m_timer.stop();
    m_breakTimer.stop();
}

QNetworkReply *SimpleHttp::TakeReply()
{
    QNetworkReply *reply = m_reply;
    m_reply = nullptr;
    if (reply)
        reply->deleteLater();
    return reply;
}

void SimpleHttp::Report(HTTP_RETURN_STATE state, const HTTP_RETURN_RESULT &result)
{
    // A callback that starts this exchange again replaces the task holder.
    const QSharedPointer<TaskHolder> task = m_task;
    if (task && task->second)
        task->second(state, result);
    if (m_kind != HTTP_KIND_KEEPALIVE)
        emit RequestFinishedSignal(this);
}

void SimpleHttp::httpFinished(QNetworkReply *reply)
{
    if (reply != m_reply)
        return;
    StopTimers();
    TakeReply();
    const HTTP_RETURN_STATE state = m_timedOut ? HTTP_STATE_TIMEOUT : EndState();
    const HTTP_RETURN_RESULT result = m_timedOut ? TimeoutResult() : ReplyResult(reply);
    m_recvBuffer.clear();
    Report(state, result);
}

HTTP_RETURN_RESULT SimpleHttp::ReplyResult(QNetworkReply *reply)
{
    ReadRest();
    HTTP_RETURN_RESULT result(HttpStatus(reply), m_recvBuffer);
    if (AsksForGzip() && reply->rawHeader("Content-Encoding").contains("gzip"))
        result.body = InflateGzipReply(result.body, maxBodyBytes);
    if (!m_refusal.isEmpty())
        result.body = ErrorObject(m_refusal);
    else if (reply->error() != QNetworkReply::NoError)
        result.body = ErrorObject(reply->errorString());
    reply->close();
    return result;
}

// Takes what the reply still holds and why the reply was refused, if it was.
void SimpleHttp::ReadRest()
{
    if (!m_bound)
        return;
    m_bound->ReadRest();
    if (m_bound->Refused())
        m_refusal = m_bound->Refusal();
}

void SimpleHttp::downloadProgress(qint64 received, qint64 total)
{
    const QSharedPointer<HttpProgressCallback> callback = m_progressCallback;
    if (!callback || !*callback)
        return;
    // Qt reports -1 while the size is unknown.
    const int percent = total > 0 ? int(qBound<qint64>(0, received, total) * 100.0 / total) : 0;
    (*callback)(percent, 100);
}

void SimpleHttp::downFileFinished()
{
    if (m_reply != sender())
        return;
    StopTimers();
    QNetworkReply *reply = TakeReply();
    if (m_timedOut) {
        DiscardDownloadFile();
        Report(HTTP_STATE_TIMEOUT, TimeoutResult());
        return;
    }
    ReadRest();
    FinishDownload(reply);
}

void SimpleHttp::FinishDownload(QNetworkReply *reply)
{
    const int status = HttpStatus(reply);
    if (!m_refusal.isEmpty()) {
        DiscardDownloadFile();
        Report(HTTP_STATE_ERROR, HTTP_RETURN_RESULT(status, ErrorObject(m_refusal)));
        return;
    }
    const QUrl target = reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
    if (reply->error() == QNetworkReply::NoError && !target.isEmpty()) {
        const QString refusal = RedirectRefusal(m_url.resolved(target));
        if (refusal.isEmpty()) {
            ++m_redirects;
            m_url = m_url.resolved(target);
            Start();
            return;
        }
        DiscardDownloadFile();
        Report(EndState(), HTTP_RETURN_RESULT(status, ErrorObject(refusal)));
        return;
    }
    if (reply->error() != QNetworkReply::NoError || status < 200 || status > 299) {
        DiscardDownloadFile();
        Report(EndState(), HTTP_RETURN_RESULT(status, QByteArray()));
        return;
    }
    if (!CommitDownloadFile()) {
        Report(HTTP_STATE_ERROR, HTTP_RETURN_RESULT(-1, QByteArrayLiteral("write file failed!")));
        return;
    }
    Report(EndState(), HTTP_RETURN_RESULT(status, m_savePath.toLocal8Bit()));
}

// A redirection may not lead a download to a local file or another scheme,
// nor from https down to http (Qt's own default policy): what started
// authenticated ends authenticated.
QString SimpleHttp::RedirectRefusal(const QUrl &next) const
{
    if (m_redirects >= kMaxRedirects)
        return QStringLiteral("Too many redirects");
    const bool secure = m_url.scheme() == QLatin1String("https");
    if (next.scheme() != QLatin1String("https") && (secure || next.scheme() != QLatin1String("http")))
        return QStringLiteral("Redirect to %1 refused").arg(next.toDisplayString());
    return QString();
}

void SimpleHttp::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == m_timer.timerId())
        OnOutTimer();
    else if (event->timerId() == m_breakTimer.timerId())
        OnAutoBreakOutTimer();
    else
        QObject::timerEvent(event);
}

void SimpleHttp::OnOutTimer()
{
    // A stream that delivered data during the last period is alive.
    if (m_kind == HTTP_KIND_KEEPALIVE && m_dataSeen) {
        m_dataSeen = false;
        return;
    }
    m_timedOut = true;
    StopTimers();
    if (m_reply)
        m_reply->close();
}

void SimpleHttp::OnAutoBreakOutTimer()
{
    StopTimers();
    if (m_reply)
        m_reply->close();
}

// False once the record still waiting for its line feed is too long: the
// stream is then cut.
bool SimpleHttp::OnStreamPiece(const QByteArray &piece)
{
    m_dataSeen = true;
    m_recvBuffer += piece;
    const QByteArray records = TakeCompleteRecords(piece.size());
    const bool overflow = m_recvBuffer.size() > kMaxStreamRecord;
    const QSharedPointer<HttpRecvCallback> callback = m_recvCallback;
    QPointer<SimpleHttp> alive(this);
    if (!records.isEmpty() && callback && *callback)
        (*callback)(records);
    if (!alive || !overflow)
        return true;
    BreakOffStream();
    return false;
}

// Everything up to the last line feed; an unterminated tail waits for more.
// Only the newest bytes are searched: the tail before them held none.
QByteArray SimpleHttp::TakeCompleteRecords(int newBytes)
{
    const int newFrom = m_recvBuffer.size() - newBytes;
    const int last = QByteArray::fromRawData(m_recvBuffer.constData() + newFrom, newBytes).lastIndexOf('\n');
    if (last < 0)
        return QByteArray();
    const int end = newFrom + last;
    const QByteArray records = m_recvBuffer.left(end + 1);
    m_recvBuffer.remove(0, end + 1);
    return records;
}

void SimpleHttp::BreakOffStream()
{
    m_refusal = QStringLiteral("keep-alive record longer than %1 bytes").arg(kMaxStreamRecord);
    ZLOG_WARN("main", QStringLiteral("%1, stream closed: %2").arg(m_refusal, m_url.toDisplayString(QUrl::RemoveQuery)));
    m_recvBuffer.clear();
}

} // namespace http
} // namespace network
} // namespace Zentrova
