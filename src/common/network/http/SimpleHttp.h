#pragma once

#include "common/network/http/HttpTypes.h"
#include "common/network/http/ReplyLimits.h"

#include <QBasicTimer>
#include <QNetworkReply>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QSharedPointer>
#include <QUrl>

class QNetworkAccessManager;
class QSaveFile;

namespace Zentrova {
namespace network {
namespace http {

class BoundedReply;

// One asynchronous HTTP exchange of a fixed kind (GET, form POST, download to a
// file, keep-alive stream) on a network manager of its own. It reports its end
// through the result callback and then RequestFinishedSignal (never for a stream).
// A body past maxBodyBytes ends the exchange at once with an error object
// saying so (a download: HTTP_STATE_ERROR).
class SimpleHttp : public QObject
{
    Q_OBJECT

public:
    // Longest redirection chain a download follows.
    static constexpr int kMaxRedirects = 10;
    // Longest unterminated record a stream may hold back before it is broken off.
    static constexpr int kMaxStreamRecord = int(ReplyLimits::kStreamRecord);
    // Period in which a stream without its own time-out must deliver a byte.
    static constexpr int kStreamWatchdogMs = 45000;

    SimpleHttp(int kind, QObject *parent);
    ~SimpleHttp() override;

    // The manager the short exchanges of the calling thread share. It goes
    // once nothing holds it any more, with the thread's last exchange unless
    // an owner keeps it longer.
    static QSharedPointer<QNetworkAccessManager> ThreadManager();

    void SetTimeOut(int milliseconds);
    void SetPostData(const QByteArray &body);
    void SetSavePath(const QString &path);
    void AddHeaders(const HttpHeaderList &headers);
    void SetProgressCallback(const HttpProgressCallback &callback);
    void SetRecvCallback(const HttpRecvCallback &callback);

    void SetUrlAndStart(const QString &url, const HttpResultCallback &callback);
    // Ends a running exchange; it reports HTTP_STATE_CANCELED before this returns.
    void Abort();
    // Detaches the manager's signals from this exchange; owners that start an
    // exchange again call it first.
    void DisconnectManager();

    // Read by the queue: the exchange holds no running place.
    bool exempt = false;
    // POST only: ask for "gzip, deflate" and inflate a gzip reply, up to maxBodyBytes.
    bool gzip = false;
    // Read at each start; a stream bounds its records instead.
    qint64 maxBodyBytes;
    // Stream only, read at each start with no time-out set.
    int streamWatchdog = kStreamWatchdogMs;

signals:
    void RequestFinishedSignal(SimpleHttp *http);

protected:
    void timerEvent(QTimerEvent *event) override;

private slots:
    void httpFinished(QNetworkReply *reply);
    void downloadProgress(qint64 received, qint64 total);
    void downFileFinished();

private:
    typedef QPair<QString, HttpResultCallback> TaskHolder;

    void Start();
    void TakeThreadManager();
    void StartGet();
    void StartForm(bool asksForGzip);
    bool StartDownload();
    void StartStream();
    void StartTimers();
    void OnOutTimer();
    void OnAutoBreakOutTimer();
    void WatchReply();
    void DropReply();
    QNetworkRequest NewRequest(bool asksForGzip) const;
    bool OpenDownloadFile();
    void DiscardDownloadFile();
    bool CommitDownloadFile();
    void FinishDownload(QNetworkReply *reply);
    QString RedirectRefusal(const QUrl &next) const;
    bool OnStreamPiece(const QByteArray &piece);
    QByteArray TakeCompleteRecords(int newBytes);
    void BreakOffStream();
    void ReadRest();
    QNetworkRequest FormRequest(bool asksForGzip) const;
    QByteArray FormBody() const;
    bool AsksForGzip() const;
    HTTP_RETURN_RESULT ReplyResult(QNetworkReply *reply);
    HTTP_RETURN_STATE EndState() const;
    void StopTimers();
    QNetworkReply *TakeReply();
    void Report(HTTP_RETURN_STATE state, const HTTP_RETURN_RESULT &result);

    QSharedPointer<QNetworkAccessManager> m_manager;
    QSharedPointer<TaskHolder> m_task;
    QSharedPointer<HttpProgressCallback> m_progressCallback;
    QSharedPointer<HttpRecvCallback> m_recvCallback;
    QSharedPointer<QSaveFile> m_downloadFile;
    QNetworkReply *m_reply = nullptr;
    QPointer<BoundedReply> m_bound;
    // Why the running exchange was cut short by a bound, if it was.
    QString m_refusal;
    const int m_kind;
    int m_timeOut = -1;
    QString m_savePath;
    QByteArray m_body;
    bool m_timedOut = false;
    HttpHeaderList m_headers;
    QUrl m_url;
    // Timers of the object itself: a QTimer each cost every exchange two
    // more objects and a connection.
    QBasicTimer m_timer;
    QBasicTimer m_breakTimer;
    QByteArray m_recvBuffer;
    bool m_canceled = false;
    bool m_dataSeen = false;
    int m_redirects = 0;
};

} // namespace http
} // namespace network
} // namespace Zentrova
