/*
 * Makes asynchronous Qt network requests look like blocking calls. A public request resets the
 * shared state with Begin, starts a reply and hands it to Run, which spins a local event loop
 * until the reply finishes, fails, times out or is aborted. CollectResult then turns status and
 * buffer into the returned result and frees the reply. Status, buffer and reply are members, so
 * one object carries one exchange at a time.
 */
#include "common/network/http/SyncHttpRequest.h"

#include "common/network/http/BoundedReply.h"
#include "common/network/http/ErrorObject.h"
#include "common/network/http/GzipReply.h"
#include "common/network/http/LogRedaction.h"
#include "common/network/http/MultipartBody.h"
#include "common/utils/ZLog.h"

#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QSaveFile>
#include <QTextCodec>
#include <QThread>
#include <QTimer>

namespace Zentrova {
namespace network {
namespace http {

namespace {

// Marks "no status read yet"; a real 204 reply is still read from the reply.
const qint32 kStatusUnknown = 204;
// Outcomes decided on this side rather than read from a reply: 201 for a time-out, 202 for an
// upload file that cannot be opened.
const qint32 kStatusTimedOut = 201;
const qint32 kStatusFileError = 202;
const int kContentTypeMinBytes = 10;

QNetworkRequest RequestFor(const QString &url, const QByteArray &contentType, bool gzip)
{
    QNetworkRequest request{QUrl(url)};
    request.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
    BoundedReply::AskForEncoding(request, gzip);
    return request;
}

} // namespace

SyncHttpRequest::SyncHttpRequest(QObject *parent)
    : QObject(parent)
    , m_manager(new QNetworkAccessManager(this))
    , m_loop(new QEventLoop(this))
    , m_timer(new QTimer(this))
{
    connect(m_manager, &QNetworkAccessManager::finished, this, &SyncHttpRequest::OnReplyFinished);
    connect(m_timer, &QTimer::timeout, this, &SyncHttpRequest::OnTimeOut);
}

// Disconnecting first keeps the manager from calling OnReplyFinished while the reply is being
// deleted.
SyncHttpRequest::~SyncHttpRequest()
{
    m_manager->disconnect(this);
    delete m_reply;
}

HTTP_RETURN_RESULT SyncHttpRequest::Post(const QString &url, const QByteArray &body, int timeOutMs, bool gzip)
{
    Begin();
    QNetworkReply *reply =
        m_manager->post(RequestFor(url, QByteArrayLiteral("application/x-www-form-urlencoded"), gzip), body);
    ZLOG_DEBUG("contol", QStringLiteral("%1?%2").arg(RedactUrlForLog(url), QString::fromUtf8(RedactFormForLog(body))));
    return Run(reply, timeOutMs, gzip);
}

HTTP_RETURN_RESULT SyncHttpRequest::Get(const QString &url, int timeOutMs, bool gzip)
{
    Begin();
    QNetworkReply *reply =
        m_manager->get(RequestFor(url, QByteArrayLiteral("application/x-www-form-urlencoded"), gzip));
    ZLOG_DEBUG("contol", RedactUrlForLog(url));
    return Run(reply, timeOutMs, gzip);
}

bool SyncHttpRequest::SyncDownloadFile(const QString &url, const QString &savePath, int timeOutMs, bool gzip)
{
    if (url.isEmpty() || savePath.isEmpty()) {
        ZLOG_DEBUG("contol", tr("下载地址或文件保存路径为空！"));
        return false;
    }
    const HTTP_RETURN_RESULT result = Get(url, timeOutMs, gzip);
    // Exactly 200 is accepted, so a time-out (201) or a refused body (0) never reaches the disk.
    if (result.statusCode != 200) {
        ZLOG_WARN("ware", tr("文件(图片)下载失败！"));
        return false;
    }
    QSaveFile file(savePath);
    if (!file.open(QIODevice::WriteOnly)) {
        ZLOG_WARN("ware", tr("无法以写方式打开文件！"));
        return false;
    }
    // An empty body makes write return 0 and counts as failure; without a commit, QSaveFile leaves
    // an existing target as it was.
    if (file.write(result.body) <= 0 || !file.commit()) {
        ZLOG_WARN("ware", tr("写入文件失败！"));
        return false;
    }
    return true;
}

HTTP_RETURN_RESULT SyncHttpRequest::PostFileByMultiPart(const QString &url, const QMap<QByteArray, QByteArray> &fields,
                                                        const QPair<QString, QString> &file, int timeOutMs, bool gzip)
{
    Begin();
    QFile upload(file.second);
    if (!upload.open(QIODevice::ReadOnly)) {
        ZLOG_ERROR("ware", tr("上传文件时，打开文件失败！"));
        m_status = kStatusFileError;
        m_buffer = QByteArrayLiteral("Open file failed!");
        return HTTP_RETURN_RESULT(m_status, m_buffer);
    }
    const QByteArray data = upload.readAll();
    upload.close();
    MultipartBody body;
    for (auto it = fields.cbegin(); it != fields.cend(); ++it)
        body.AddText(it.key(), it.value());
    body.AddFile(file.first.toUtf8(), QFileInfo(file.second).fileName(), GetContentType(data), data);
    // Build has to come before ContentType, which names the boundary chosen by the last Build.
    const QByteArray bytes = body.Build();
    QNetworkReply *reply = m_manager->post(RequestFor(url, body.ContentType(), gzip), bytes);
    // Field values carry the token and the signature: only the address is logged.
    ZLOG_DEBUG("contol", RedactUrlForLog(url));
    return Run(reply, timeOutMs, gzip);
}

// Tells PNG from the letters at bytes 1 to 3 of its signature; other data of 10 bytes or more is
// labelled JPEG, and shorter data gets an empty type.
QString SyncHttpRequest::GetContentType(const QByteArray &data)
{
    if (data.size() < kContentTypeMinBytes)
        return QString();
    return data.mid(1, 3) == "PNG" ? QStringLiteral("image/png") : QStringLiteral("image/jpeg");
}

void SyncHttpRequest::SetBodyLimit(qint64 maxBytes)
{
    m_maxBodyBytes = maxBytes;
}

void SyncHttpRequest::Abort()
{
    if (!m_running)
        return;
    // The number is taken now, so a queued abort made for exchange 3 does nothing if exchange 4 is
    // running when it is delivered. The reply and the loop are touched only in this object's own
    // thread.
    const int exchange = m_exchange;
    if (QThread::currentThread() == thread())
        AbortExchange(exchange);
    else
        QMetaObject::invokeMethod(this, [this, exchange] { AbortExchange(exchange); }, Qt::QueuedConnection);
}

// Unlike Abort, reads the exchange number on delivery, so it stops whichever exchange is running
// by then.
void SyncHttpRequest::AbortQueued()
{
    QMetaObject::invokeMethod(this, [this] { AbortExchange(m_exchange); }, Qt::QueuedConnection);
}

void SyncHttpRequest::AbortExchange(int exchange)
{
    // A late call must not cut short an exchange started after it was made.
    if (!m_running || exchange != m_exchange || !m_reply || m_reply->isFinished())
        return;
    m_reply->abort();
    Leave();
}

// Without this reset, a 200 left from the previous exchange would make TakeReplyStatus return
// early and the new reply would report the old status.
void SyncHttpRequest::Begin()
{
    m_status = kStatusUnknown;
    m_buffer.clear();
    m_timedOut = false;
}

HTTP_RETURN_RESULT SyncHttpRequest::Run(QNetworkReply *reply, int timeOutMs, bool gzip)
{
    m_reply = reply;
    ++m_exchange;
    m_running = true;
    // Bytes are taken as they arrive: Qt holds progress reports back for 150 ms.
    m_bound = BoundedReply::Watch(m_reply, m_maxBodyBytes, gzip, [this](const QByteArray &piece) {
        m_buffer += piece;
        return true;
    });
    connect(m_reply, &QNetworkReply::errorOccurred, this, &SyncHttpRequest::OnRequestError);
    connect(m_reply, &QNetworkReply::downloadProgress, this, &SyncHttpRequest::OnDownloadProgress);

    // A negative time-out means none: Qt refuses negative intervals.
    if (timeOutMs >= 0)
        m_timer->start(timeOutMs);
    // Leaving a loop that has not started has no effect, so entering it for a finished reply would
    // wait for a signal already gone.
    if (!m_reply->isFinished())
        m_loop->exec();
    m_running = false;
    return CollectResult(gzip);
}

HTTP_RETURN_RESULT SyncHttpRequest::CollectResult(bool gzip)
{
    // The loop may have been left by the error, before Qt reported the finish.
    if (!m_timedOut)
        TakeReplyStatus();
    // A refusal overrides whatever was gathered, even a status of 200. Inflating gets the limit
    // again because the body can grow beyond its compressed size.
    if (m_bound->Refused()) {
        m_status = 0;
        m_buffer = ErrorObject(m_bound->Refusal());
    } else if (gzip && m_reply->rawHeader("Content-Encoding").contains("gzip")) {
        m_buffer = InflateGzipReply(m_buffer, m_maxBodyBytes);
    }
    // Disconnected first so that closing calls no slot here. The loop has returned by now, so none
    // of the reply's signal handlers is still on the stack and it can be deleted directly.
    m_reply->disconnect(this);
    m_reply->close();
    delete m_reply;
    m_reply = nullptr;
    return HTTP_RETURN_RESULT(m_status, m_buffer);
}

// Called on finish and again from CollectResult; the second call returns early once a status is
// known. A reply that never got a status line yields 0.
void SyncHttpRequest::TakeReplyStatus()
{
    if (m_status != kStatusUnknown)
        return;
    m_status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    m_bound->ReadRest();
}

void SyncHttpRequest::Leave()
{
    m_timer->stop();
    m_loop->exit();
}

void SyncHttpRequest::OnReplyFinished(QNetworkReply *reply)
{
    if (reply != m_reply)
        return;
    TakeReplyStatus();
    Leave();
}

// Leaves without setting a status: CollectResult reads it afterwards, so a 404 is still returned
// as 404 with its body.
void SyncHttpRequest::OnRequestError(QNetworkReply::NetworkError)
{
    ZLOG_DEBUG("contol", m_reply->errorString());
    Leave();
}

void SyncHttpRequest::OnTimeOut()
{
    const QString text = tr("http 请求超时");
    ZLOG_DEBUG("contol", text);
    // Status and flag are set before leaving, so CollectResult keeps 201 instead of asking the
    // unfinished reply. Leave also stops the timer, which would otherwise fire again.
    m_status = kStatusTimedOut;
    m_buffer += QTextCodec::codecForName("GBK")->fromUnicode(tr("{\"timeout\":\"http 请求超时\"}"));
    m_timedOut = true;
    Leave();
}

void SyncHttpRequest::OnDownloadProgress(qint64 received, qint64 total)
{
    emit DownloadProgressSignals(received, total);
}

} // namespace http
} // namespace network
} // namespace Zentrova
