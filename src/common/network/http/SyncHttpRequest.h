#pragma once

#include "common/network/http/HTTP_RETURN_RESULT.h"

#include <QNetworkReply>
#include <QObject>

class QEventLoop;
class QNetworkAccessManager;
class QTimer;

namespace Zentrova {
namespace network {
namespace http {

// One form POST that waits for its end in a local event loop of the calling
// thread. Outside the queue; one Post at a time per object.
class SyncHttpRequest : public QObject
{
    Q_OBJECT

public:
    explicit SyncHttpRequest(QObject *parent = nullptr);
    ~SyncHttpRequest() override;

    // Status: the HTTP status, 0 without an HTTP answer, 201 after the time-out
    // (the body then ends in {"timeout":"http 请求超时"}, GBK).
    HTTP_RETURN_RESULT Post(const QString &url, const QByteArray &body, int timeOutMs, bool gzip);

signals:
    void DownloadProgressSignals(qint64 received, qint64 total);

private slots:
    void OnReplyFinished(QNetworkReply *reply);
    void OnRequestError(QNetworkReply::NetworkError code);
    void OnTimeOut();
    void OnDownloadProgress(qint64 received, qint64 total);

private:
    void CollectArrived();
    void TakeReplyStatus();
    void Leave();
    HTTP_RETURN_RESULT CollectResult(bool gzip);

    QNetworkAccessManager *m_manager = nullptr;
    QEventLoop *m_loop = nullptr;
    QTimer *m_timer = nullptr;
    qint32 m_status = 0;
    QByteArray m_buffer;
    QNetworkReply *m_reply = nullptr;
    bool m_timedOut = false;
};

} // namespace http
} // namespace network
} // namespace Zentrova
