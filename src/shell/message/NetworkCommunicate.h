#pragma once

#include "common/network/http/HTTP_RETURN_RESULT.h"
#include "common/network/http/HTTP_RETURN_STATE.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QVariant>

class QTimer;

namespace Zentrova {
namespace network {
namespace http {
class SimpleHttp;
}
namespace request {
class ZekServerTimeGet;
}
namespace config {
}
} // namespace network

namespace mainframe {
namespace network {

struct PullReply;
struct PushLine;

// This namespace hides Zentrova::network from the main frame's code; these
// keep network::http, network::request and network::config meaning the
// common ones there.
namespace http = ::Zentrova::network::http;
namespace request = ::Zentrova::network::request;
namespace config = ::Zentrova::network::config;

// The push client: one long-lived stream to the push endpoint that carries
// heartbeats, notifications and pushed bodies, one JSON object per line; the
// pulls it announces; the server clock kept current from the heartbeats; and
// reconnection whenever the stream ends. It does all its work in the thread
// it lives in.
class NetworkCommunicate : public QObject
{
    Q_OBJECT

public:
    static constexpr int kShortReconnectMs = 5000;
    static constexpr int kLongReconnectMs = 180000;
    static constexpr int kShortReconnects = 3;
    static constexpr int kPullTimeOutMs = 300000;
    static constexpr int kServerTimeOutMs = 2000;

    explicit NetworkCommunicate(QObject *parent = nullptr);
    ~NetworkCommunicate() override;

    // The delays before a reconnection: shortMs for the first few stream ends
    // in a row, longMs from then on.
    void SetReconnectDelays(int shortMs, int longMs);
    // How long the stream may stay silent before it counts as ended.
    void SetStreamWatchdog(int milliseconds);

    // Parameters in key order as key=value&..., then the service signature;
    // empty for no parameters.
    static QByteArray BuildSignedQuery(const QMap<QString, QString> &params);

signals:
    void SetServerTimeSignal(uint time);
    void RecvOrderMessage(QVariant nMsg);
    void SignalRecvOrderMsgs(QVariant nMsgs);

public slots:
    void Start();
    void OnTimeOut();
    // Aborts the stream and the pull in this object's thread; nothing starts
    // again afterwards, so the thread can then end.
    void Stop();

private:
    enum PullKind { MessagePull, ServiceNoPull };

    void OnConnectOff(Zentrova::network::http::HTTP_RETURN_STATE state,
                      const Zentrova::network::http::HTTP_RETURN_RESULT &result);
    void OnRecvMsg(const QByteArray &data);
    void ParseMsg(const QByteArray &line);
    void OnHeartbeat(uint serverTime);
    void OnNotification(const PushLine &push, const QByteArray &line);
    void OnPushedBody(const PushLine &push, const QByteArray &line);
    void RequestMessage();
    void RequestServiceMessage();
    void RequestPull(PullKind kind);
    void StartPull(PullKind kind);
    void OnGetMsgFinished(Zentrova::network::http::HTTP_RETURN_STATE state,
                          const Zentrova::network::http::HTTP_RETURN_RESULT &result);
    void OnPullReply(const QByteArray &reply);
    void OnPulledMessages(const PullReply &pull);
    void OnPullError(const PullReply &pull);
    void ReGetMessage();
    QByteArray BuildMessagePullBody() const;
    QByteArray BuildServiceMessagePullBody() const;
    QByteArray BuildPullBody(const QString &method, const QString &version) const;
    QMap<QString, QString> StreamParams() const;
    static QString Uid();
    static QString ServerTimestamp();
    static QString QueryForLog(const QByteArray &query);

    Zentrova::network::http::SimpleHttp *m_stream = nullptr;
    Zentrova::network::http::SimpleHttp *m_pull = nullptr;
    QSharedPointer<Zentrova::network::request::ZekServerTimeGet> m_serverTimeGet;
    QTimer *m_reconnectTimer = nullptr;
    int m_reconnects = 0;
    bool m_firstHeartbeat = true;
    int m_resyncs = 0;
    int m_shortReconnectMs = kShortReconnectMs;
    int m_longReconnectMs = kLongReconnectMs;
    int m_watchdogMs;
    // A pull asked for while another runs waits for it: restarting the one
    // exchange would drop the running reply and the messages it carries.
    bool m_pulling = false;
    QList<PullKind> m_waitingPulls;
    bool m_stopped = false;
};

} // namespace network
} // namespace mainframe
} // namespace Zentrova
