#include "shell/plugin/request/QFileDownloader.h"

#include "common/network/http/BoundedReply.h"
#include "common/network/http/LogRedaction.h"
#include "common/network/http/WebAddress.h"
#include "common/utils/ZLog.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSaveFile>
#include <QThread>
#include <QTimer>
#include <QUrl>

namespace Zentrova {
namespace Plugin {
namespace request {

namespace {

bool HasSuccessStatus(const QNetworkReply &reply)
{
    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    return status >= 200 && status < 300;
}

// The length the server announced; 0 when unknown. The body is never
// encoded: anything but "identity" is refused at the headers.
qint64 AnnouncedLength(const QNetworkReply &reply)
{
    return reply.header(QNetworkRequest::ContentLengthHeader).toLongLong();
}

// The body goes into the save file's temporary copy as it arrives, so a large
// archive is never held whole; an error page is read and dropped.
class BodySink
{
public:
    explicit BodySink(const QString &filePath)
        : m_file(filePath)
    {
    }

    void Take(const QNetworkReply &reply, const QByteArray &data)
    {
        if (data.isEmpty() || m_failed || !HasSuccessStatus(reply))
            return;
        if (!m_file.isOpen() && !m_file.open(QIODevice::WriteOnly))
            m_failed = true;
        else if (m_file.write(data) != data.size())
            m_failed = true;
        else
            m_written += data.size();
    }

    // A body shorter than its announced length is a broken transfer, even
    // when the transport reported none.
    bool Commit(const QNetworkReply &reply)
    {
        return !m_failed && m_written > 0 && m_written >= AnnouncedLength(reply) && m_file.commit();
    }

    QString FailureReason() const { return m_file.errorString(); }

private:
    QSaveFile m_file;
    qint64 m_written = 0;
    bool m_failed = false;
};

void LogFailure(const QUrl &url, const QString &reason)
{
    ZLOG_ERROR("plugin", QStringLiteral("download of %1 failed: %2")
                             .arg(network::http::RedactUrlForLog(url.toString()), reason));
}

// How often a wait looks whether its thread was asked to stop.
const int kInterruptionPollMs = 50;

void QuitWhenInterrupted(QTimer &poll, QEventLoop &loop)
{
    QThread *current = QThread::currentThread();
    QObject::connect(&poll, &QTimer::timeout, &loop, [current, &loop] {
        if (current->isInterruptionRequested())
            loop.quit();
    });
    poll.start(kInterruptionPollMs);
}

} // namespace

QFileDownloader::QFileDownloader(QObject *parent)
    : QObject(parent)
{
}

bool QFileDownloader::Download(const QString &url, const QString &filePath, int timeOutMs, qint64 maxBytes)
{
    const QUrl address(url.trimmed());
    if (!network::http::IsWebAddress(address)) {
        LogFailure(address, QStringLiteral("not an http or https address"));
        return false;
    }
    QNetworkAccessManager manager;
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    BodySink sink(filePath);
    QNetworkRequest request(address);
    network::http::BoundedReply::AskForEncoding(request, false);
    QNetworkReply *reply = manager.get(request);
    network::http::BoundedReply *bound =
        network::http::BoundedReply::Watch(reply, maxBytes, false, [&sink, reply](const QByteArray &data) {
            sink.Take(*reply, data);
            return true;
        });
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    timer.start(timeOutMs);
    QTimer poll;
    QuitWhenInterrupted(poll, loop);
    loop.exec();
    if (!reply->isFinished()) {
        // Aborted here, with the manager going next: nothing arrives afterwards.
        reply->abort();
        LogFailure(address, QThread::currentThread()->isInterruptionRequested()
                                ? QStringLiteral("stopped")
                                : QStringLiteral("no complete answer within %1 ms").arg(timeOutMs));
        return false;
    }
    bound->ReadRest();
    if (bound->Refused()) {
        LogFailure(address, bound->Refusal());
        return false;
    }
    if (reply->error() != QNetworkReply::NoError || !HasSuccessStatus(*reply)) {
        LogFailure(address, reply->errorString());
        return false;
    }
    if (!sink.Commit(*reply)) {
        LogFailure(address, QStringLiteral("nothing written: %1").arg(sink.FailureReason()));
        return false;
    }
    return true;
}

} // namespace request
} // namespace Plugin
} // namespace Zentrova
