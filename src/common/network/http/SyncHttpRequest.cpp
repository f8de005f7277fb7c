#include "common/network/http/SyncHttpRequest.h"

#include "common/network/http/LogRedaction.h"
#include "common/utils/ZLog.h"
#include "platform/unzip/UnZipFile.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QTextCodec>
#include <QTimer>

namespace Zentrova {
namespace network {
namespace http {

namespace {

// Marks "no status read yet"; a real 204 reply is still read from the reply.
const qint32 kStatusUnknown = 204;
const qint32 kStatusTimedOut = 201;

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

SyncHttpRequest::~SyncHttpRequest()
{
    m_manager->disconnect(this);
    delete m_reply;
}

HTTP_RETURN_RESULT SyncHttpRequest::Post(const QString &url, const QByteArray &body, int timeOutMs, bool gzip)
{
    m_status = kStatusUnknown;
    m_buffer.clear();
    m_timedOut = false;

    QNetworkRequest request{QUrl(url)};
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    if (gzip)
        request.setRawHeader("Accept-Encoding", "gzip, deflate");
    m_reply = m_manager->post(request, body);
    ZLOG_DEBUG("contol", QStringLiteral("%1?%2").arg(RedactUrlForLog(url), QString::fromUtf8(RedactFormForLog(body))));
    connect(m_reply, &QNetworkReply::errorOccurred, this, &SyncHttpRequest::OnRequestError);
    connect(m_reply, &QNetworkReply::downloadProgress, this, &SyncHttpRequest::OnDownloadProgress);
    // Qt holds progress reports back for 150 ms, so bytes are also taken as they arrive.
    connect(m_reply, &QNetworkReply::readyRead, this, &SyncHttpRequest::CollectArrived);

    // A negative time-out means none: Qt refuses negative intervals.
    if (timeOutMs >= 0)
        m_timer->start(timeOutMs);
    if (!m_reply->isFinished())
        m_loop->exec();
    return CollectResult(gzip);
}

HTTP_RETURN_RESULT SyncHttpRequest::CollectResult(bool gzip)
{
    // The loop may have been left by the error, before Qt reported the finish.
    if (!m_timedOut)
        TakeReplyStatus();
    if (gzip && m_reply->rawHeader("Content-Encoding").contains("gzip"))
        m_buffer = UnZipFile::gUncompress(m_buffer);
    m_reply->disconnect(this);
    m_reply->close();
    delete m_reply;
    m_reply = nullptr;
    return HTTP_RETURN_RESULT(m_status, m_buffer);
}

void SyncHttpRequest::TakeReplyStatus()
{
    if (m_status != kStatusUnknown)
        return;
    m_status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (m_status == 200)
        m_buffer += m_reply->readAll();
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

void SyncHttpRequest::OnRequestError(QNetworkReply::NetworkError)
{
    ZLOG_DEBUG("contol", m_reply->errorString());
    Leave();
}

void SyncHttpRequest::OnTimeOut()
{
    const QString text = tr("http 请求超时");
    ZLOG_DEBUG("contol", text);
    m_status = kStatusTimedOut;
    m_buffer += QTextCodec::codecForName("GBK")->fromUnicode(tr("{\"timeout\":\"http 请求超时\"}"));
    m_timedOut = true;
    Leave();
}

void SyncHttpRequest::CollectArrived()
{
    m_buffer += m_reply->readAll();
}

void SyncHttpRequest::OnDownloadProgress(qint64 received, qint64 total)
{
    CollectArrived();
    emit DownloadProgressSignals(received, total);
}

} // namespace http
} // namespace network
} // namespace Zentrova
