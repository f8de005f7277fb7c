#pragma once

#include "common/network/http/HTTP_RETURN_RESULT.h"
#include "common/network/http/ReplyLimits.h"

#include <QMap>
#include <QNetworkReply>
#include <QObject>
#include <QPair>
#include <QPointer>

#include <atomic>

class QEventLoop;
class QNetworkAccessManager;
class QTimer;

namespace Zentrova {
namespace network {
namespace http {

class BoundedReply;

// One exchange that waits for its end in a local event loop of the calling
// thread. Outside the queue; one exchange at a time per object, which lives in
// the thread that runs it. A reply past the body limit is cut short at once
// and answers status 0 with an error object saying why.
class SyncHttpRequest : public QObject
{
    Q_OBJECT

public:
    explicit SyncHttpRequest(QObject *parent = nullptr);
    ~SyncHttpRequest() override;

    // Status: the HTTP status, 0 without an HTTP answer, 201 after the time-out
    // (the body then ends in {"timeout":"http 请求超时"}, GBK).
    HTTP_RETURN_RESULT Post(const QString &url, const QByteArray &body, int timeOutMs, bool gzip);
    // Statuses as Post. Without gzip the server is asked for the plain body
    // ("identity"); a compressed answer is refused.
    HTTP_RETURN_RESULT Get(const QString &url, int timeOutMs, bool gzip);
    // True when a 200 with a non-empty body was written to savePath. The body
    // goes to a temporary file renamed over savePath at the end, so a failed or
    // empty download leaves an existing file as it was.
    bool SyncDownloadFile(const QString &url, const QString &savePath, int timeOutMs, bool gzip);
    // fields as text parts in key order, then file (form field name, local
    // path) as a binary part. (202, "Open file failed!") and nothing sent when
    // the file does not open.
    HTTP_RETURN_RESULT PostFileByMultiPart(const QString &url, const QMap<QByteArray, QByteArray> &fields,
                                           const QPair<QString, QString> &file, int timeOutMs, bool gzip);
    // The longest body the following exchanges may bring, before inflating and
    // after; ReplyLimits::kApiReply until set.
    void SetBodyLimit(qint64 maxBytes);
    // Empty below 10 bytes; "image/png" for PNG data; "image/jpeg" otherwise.
    static QString GetContentType(const QByteArray &data);
    // Cuts the running exchange short (status 0 unless a status had arrived).
    // Callable from any thread; nothing happens when no exchange runs.
    void Abort();
    // Cuts short the exchange this object's thread runs when it next serves
    // its events: the one running now or, between two checks of a worker,
    // the one it is about to start. Callable from any thread while the object lives.
    void AbortQueued();

signals:
    void DownloadProgressSignals(qint64 received, qint64 total);

private slots:
    void OnReplyFinished(QNetworkReply *reply);
    void OnRequestError(QNetworkReply::NetworkError code);
    void OnTimeOut();
    void OnDownloadProgress(qint64 received, qint64 total);

private:
    void Begin();
    HTTP_RETURN_RESULT Run(QNetworkReply *reply, int timeOutMs, bool gzip);
    void AbortExchange(int exchange);
    void TakeReplyStatus();
    void Leave();
    HTTP_RETURN_RESULT CollectResult(bool gzip);

    QNetworkAccessManager *m_manager = nullptr;
    QEventLoop *m_loop = nullptr;
    QTimer *m_timer = nullptr;
    qint32 m_status = 0;
    QByteArray m_buffer;
    QNetworkReply *m_reply = nullptr;
    QPointer<BoundedReply> m_bound;
    qint64 m_maxBodyBytes = ReplyLimits::kApiReply;
    bool m_timedOut = false;
    // Read by Abort in other threads: whether an exchange runs, and which.
    std::atomic<bool> m_running{false};
    std::atomic<int> m_exchange{0};
};

} // namespace http
} // namespace network
} // namespace Zentrova
