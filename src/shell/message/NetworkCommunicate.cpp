/*
 * Keeps a push stream open to the server and fetches messages by separate pull requests. Lines
 * from the stream are classified by PushLine: heartbeats set the server time, and notifications
 * only trigger pulls, whose replies carry the messages on as signals. Pulls run one at a time
 * through a shared request object, with a short queue behind it. When the stream ends, a timer
 * opens it again until Stop is called. Stream and pull parameters are signed by the same routine
 * and stamped with the shared server time.
 */
#include "shell/message/NetworkCommunicate.h"

#include "common/network/config/NetworkConfig.h"
#include "common/network/http/HttpTypes.h"
#include "common/network/http/LogRedaction.h"
#include "common/network/http/SimpleHttp.h"
#include "common/utils/HubnestHelp.h"
#include "common/utils/KeySettings.h"
#include "common/utils/ZLog.h"
#include "platform/hubnest/CurrentUser.h"
#include "shell/message/PullReply.h"
#include "shell/message/PushLine.h"
#include "shell/request/ZekServerTimeGet.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QTimer>

#include <boost/bind/bind.hpp>

namespace Zentrova {
namespace mainframe {
namespace network {

namespace {

namespace pushhttp = ::Zentrova::network::http;

// Used both to write time stamps into requests and to read the server's time, so the two must keep
// the same form.
const char kTimeFormat[] = "yyyy-MM-dd hh:mm:ss";
const char kMessagePullMethod[] = "zentrova.message.pull";
const char kServiceNoPullMethod[] = "zentrova.serverno.pull";
const char kResyncCode[] = "1008";
const int kFirstMessageCmd = 110000;
const int kFirstServiceNoCmd = 130000;

// A value holding one of these would split the form or change when the
// server decodes it; every other value goes as it stands.
QByteArray FormValue(const QString &value)
{
    // One such character makes the whole value percent-encoded: "a b" stays as it is, while "a
    // b&c" becomes "a%20b%26c".
    const QByteArray bytes = value.toUtf8();
    for (const char c : {'&', '=', '+', '%'}) {
        if (bytes.contains(c))
            return bytes.toPercentEncoding();
    }
    return bytes;
}

QString PushLogText(const QByteArray &bytes)
{
    return QString::fromUtf8(pushhttp::RedactJsonForLog(bytes));
}

} // namespace

// Stream and pull have a request object each, so a pull does not disturb the open stream.
NetworkCommunicate::NetworkCommunicate(QObject *parent)
    : QObject(parent)
    , m_stream(new pushhttp::SimpleHttp(pushhttp::HTTP_KIND_KEEPALIVE, this))
    // Owned as a child, so that it moves into the worker thread with this object.
    , m_serverTimeGet(new Zentrova::network::request::ZekServerTimeGet(this), [](QObject *) {})
    , m_reconnectTimer(new QTimer(this))
    , m_watchdogMs(pushhttp::SimpleHttp::kStreamWatchdogMs)
{
    connect(m_reconnectTimer, &QTimer::timeout, this, &NetworkCommunicate::OnTimeOut);
    // The shared state has no slot of its own; its setter takes a lock.
    connect(this, &NetworkCommunicate::SetServerTimeSignal, this,
            [](uint time) { utils::HubnestHelp::Instance()->SetServerTime(time); });
    m_pull = new pushhttp::SimpleHttp(pushhttp::HTTP_KIND_POST, this);
    m_pull->SetTimeOut(kPullTimeOutMs);
    m_pull->SetProgressCallback(pushhttp::HttpProgressCallback());
    m_pull->exempt = true;
}

NetworkCommunicate::~NetworkCommunicate() = default;

void NetworkCommunicate::SetReconnectDelays(int shortMs, int longMs)
{
    m_shortReconnectMs = shortMs;
    m_longReconnectMs = longMs;
}

void NetworkCommunicate::SetStreamWatchdog(int milliseconds)
{
    // Takes effect with the next Start, which hands it to the stream.
    m_watchdogMs = milliseconds;
}

QByteArray NetworkCommunicate::BuildSignedQuery(const QMap<QString, QString> &params)
{
    if (params.isEmpty())
        return QByteArray();
    const QByteArray secret = utils::KeySettings::Instance()->GetServiceSignConstant();
    QByteArray query;
    QByteArray signing = secret;
    // QMap runs through its keys in sorted order, which fixes the order of the signed text. The
    // signature covers the raw values, the query the encoded ones. For b=2 and a=1 the query
    // starts "a=1&b=2&" and the signed text is the secret, "a1b2" and the secret again.
    for (auto it = params.cbegin(); it != params.cend(); ++it) {
        query += it.key().toUtf8() + '=' + FormValue(it.value()) + '&';
        signing += it.key().toUtf8() + it.value().toUtf8();
    }
    signing += secret;
    return query + "sign=" + QCryptographicHash::hash(signing, QCryptographicHash::Md5).toHex().toUpper();
}

void NetworkCommunicate::Start()
{
    if (m_stopped)
        return;
    // Set on each connect, so the first heartbeat after a reconnect pulls what arrived in the
    // meantime.
    m_firstHeartbeat = true;
    // Also covers a missing user, for which Uid is empty; StreamParams uses the user without a
    // check, so this has to stay ahead of it.
    if (Uid().isEmpty()) {
        ZLOG_ERROR("main", QStringLiteral("no logged-in user: the push stream stays closed"));
        return;
    }
    m_stream->DisconnectManager();
    const QByteArray query = BuildSignedQuery(StreamParams());
    m_stream->SetTimeOut(-1);
    m_stream->streamWatchdog = m_watchdogMs;
    m_stream->SetPostData(query);
    m_stream->SetRecvCallback(boost::bind(&NetworkCommunicate::OnRecvMsg, this, boost::placeholders::_1));
    m_stream->exempt = true;
    const QString url = Zentrova::network::config::NetworkConfig::Instance()->GetKlServerUrl();
    ZLOG_DEBUG("main", url + QLatin1Char('?') + QueryForLog(query));
    m_stream->SetUrlAndStart(
        url, boost::bind(&NetworkCommunicate::OnConnectOff, this, boost::placeholders::_1, boost::placeholders::_2));
}

void NetworkCommunicate::Stop()
{
    // Set before the aborts, so that an end reported by them finds the flag and starts no
    // reconnect timer. The waiting pulls are cleared first for the same reason: a finishing pull
    // would start the next one.
    m_stopped = true;
    m_reconnectTimer->stop();
    m_waitingPulls.clear();
    m_stream->Abort();
    m_pull->Abort();
}

void NetworkCommunicate::OnTimeOut()
{
    // The timer repeats by default; stopping it makes each wait fire once.
    m_reconnectTimer->stop();
    Start();
}

// Needs a logged-in user. Insertion order does not matter, since the map sorts the keys for
// signing.
QMap<QString, QString> NetworkCommunicate::StreamParams() const
{
    const utils::HubnestHelp *hubnest = utils::HubnestHelp::Instance();
    const hubnest::CurrentUser *user = hubnest->GetCurrentUser();
    QMap<QString, QString> params;
    params.insert(QStringLiteral("assistant_id"), hubnest->GetUUID());
    params.insert(QStringLiteral("event_type"), QStringLiteral("1"));
    params.insert(QStringLiteral("model"), QString::number(user->GetModel()));
    params.insert(QStringLiteral("pin"), user->GetUid());
    params.insert(QStringLiteral("sub_pin"), user->IsSubAccount() ? QStringLiteral("1") : QStringLiteral("0"));
    params.insert(QStringLiteral("timestamp"), ServerTimestamp());
    params.insert(QStringLiteral("vender_id"), QString::number(user->GetVenderId()));
    params.insert(QStringLiteral("version"), hubnest->GetZentrovaVersion());
    return params;
}

// Any end of the stream leads to a reconnect, whatever its state or status code; only Stop
// prevents it.
void NetworkCommunicate::OnConnectOff(pushhttp::HTTP_RETURN_STATE, const pushhttp::HTTP_RETURN_RESULT &result)
{
    ZLOG_DEBUG("main", QStringLiteral("NetworkCommunicate::OnConnectOff\n") + PushLogText(result.body));
    if (m_stopped)
        return;
    ++m_reconnects;
    m_reconnectTimer->stop();
    // Ends number 1 to kShortReconnects wait the short delay, later ones the long delay, until
    // received data sets the count back to 0.
    m_reconnectTimer->start(m_reconnects <= kShortReconnects ? m_shortReconnectMs : m_longReconnectMs);
}

void NetworkCommunicate::OnRecvMsg(const QByteArray &data)
{
    // Reset before the empty check, so even an empty delivery counts as a working connection.
    m_reconnects = 0;
    if (data.isEmpty())
        return;
    ZLOG_DEBUG("main", PushLogText(data));
    // One delivery may hold several messages, one per line; blank lines between them are skipped.
    for (const QByteArray &line : data.split('\n')) {
        if (!line.trimmed().isEmpty())
            ParseMsg(line);
    }
}

void NetworkCommunicate::ParseMsg(const QByteArray &line)
{
    if (line.isEmpty()) {
        ZLOG_ERROR("main", tr("收到通知为空！"));
        return;
    }
    // Read does the classification; the switch only logs or hands the line on.
    const PushLine push = PushLine::Read(line);
    switch (push.kind) {
    case PushLine::NotJson:
        ZLOG_ERROR("main", tr("消息解析失败，json:%1").arg(PushLogText(line)));
        break;
    case PushLine::NoProtocol:
        ZLOG_ERROR("main", tr("非法消息，json:%1").arg(PushLogText(line)));
        break;
    case PushLine::UnknownProtocol:
        ZLOG_ERROR("main", tr("未知消息类型，protocol=%1").arg(push.protocol));
        break;
    case PushLine::Heartbeat:
        OnHeartbeat(push.serverTime);
        break;
    case PushLine::Ignored:
        break;
    case PushLine::Notification:
        OnNotification(push, line);
        break;
    case PushLine::PushedBody:
        OnPushedBody(push, line);
        break;
    }
}

void NetworkCommunicate::OnHeartbeat(uint serverTime)
{
    // Both kinds are asked for, but they do not run together: the second waits in the queue while
    // the first is running.
    if (m_firstHeartbeat) {
        m_firstHeartbeat = false;
        ZLOG_ERROR("main", tr("[%1]第一次收到心跳后请求消息内容ParseMsg()").arg(Uid()));
        RequestMessage();
        RequestServiceMessage();
    }
    // A time of 0 would set the shared clock to 1970, so it is passed over.
    if (serverTime != 0)
        emit SetServerTimeSignal(serverTime);
}

void NetworkCommunicate::OnNotification(const PushLine &push, const QByteArray &line)
{
    ZLOG_ERROR("main", tr("[%1]获取消息通知ParseMsg()：").arg(Uid()) + PushLogText(line));
    if (!push.hasCmd) {
        ZLOG_ERROR("main", tr("非法消息，没有cmd字段，json:%1").arg(PushLogText(line)));
        return;
    }
    // The higher bound is tested first, because such commands also exceed the lower one. 130005
    // pulls service messages, 120000 pulls ordinary messages and 100 pulls nothing.
    if (push.cmd >= kFirstServiceNoCmd)
        RequestServiceMessage();
    else if (push.cmd >= kFirstMessageCmd)
        RequestMessage();
}

// The message library reads lists as the pulls deliver them; a pushed body
// is meant for the plug-ins only.
void NetworkCommunicate::OnPushedBody(const PushLine &push, const QByteArray &line)
{
    ZLOG_ERROR("main", tr("消息协议错误，json:%1").arg(PushLogText(line)));
    if (push.hasBody)
        emit RecvOrderMessage(push.body);
}

void NetworkCommunicate::RequestMessage()
{
    RequestPull(MessagePull);
}

void NetworkCommunicate::RequestServiceMessage()
{
    RequestPull(ServiceNoPull);
}

void NetworkCommunicate::RequestPull(PullKind kind)
{
    // The running pull does not count as waiting: its reply may already miss what this request is
    // about, so one more of the same kind is queued. With two kinds, at most two pulls wait.
    if (!m_pulling) {
        StartPull(kind);
        return;
    }
    // A waiting pull of the same kind fetches whatever this one would.
    if (!m_waitingPulls.contains(kind))
        m_waitingPulls.append(kind);
}

void NetworkCommunicate::StartPull(PullKind kind)
{
    const QString url = Zentrova::network::config::NetworkConfig::Instance()->GetMsgServerUrl();
    // Returns with m_pulling still false, so the next request tries again instead of queueing.
    if (url.isEmpty()) {
        ZLOG_ERROR("main", tr("消息推送，请求地址为空"));
        return;
    }
    m_pull->DisconnectManager();
    // Built when the pull starts, not when it is asked for, so a pull that waited still carries a
    // current token and time stamp.
    const QByteArray body = kind == MessagePull ? BuildMessagePullBody() : BuildServiceMessagePullBody();
    ZLOG_ERROR("main", QStringLiteral("[%1] Request: ").arg(Uid()) + url + QLatin1Char('?') + QueryForLog(body));
    // Set before the start, so that a finish reported during that call is not overwritten by it.
    m_pulling = true;
    m_pull->SetPostData(body);
    m_pull->SetUrlAndStart(url, boost::bind(&NetworkCommunicate::OnGetMsgFinished, this, boost::placeholders::_1,
                                            boost::placeholders::_2));
}

QByteArray NetworkCommunicate::BuildMessagePullBody() const
{
    return BuildPullBody(QLatin1String(kMessagePullMethod), QStringLiteral("1.0"));
}

QByteArray NetworkCommunicate::BuildServiceMessagePullBody() const
{
    return BuildPullBody(QLatin1String(kServiceNoPullMethod), QStringLiteral("2.0"));
}

QByteArray NetworkCommunicate::BuildPullBody(const QString &method, const QString &version) const
{
    const utils::HubnestHelp *hubnest = utils::HubnestHelp::Instance();
    const hubnest::CurrentUser *user = hubnest->GetCurrentUser();
    QMap<QString, QString> params;
    // Without a user the pull still goes out, with an empty token.
    params.insert(QStringLiteral("access_token"), user ? QString::fromUtf8(user->GetAccessToken()) : QString());
    params.insert(QStringLiteral("app_key"), QString::fromUtf8(hubnest->GetAppKey()));
    params.insert(QStringLiteral("method"), method);
    params.insert(QStringLiteral("timestamp"), ServerTimestamp());
    params.insert(QStringLiteral("v"), version);
    // The identifier is inserted without escaping, so it must hold no quote or backslash.
    params.insert(QStringLiteral("zeltro_param_json"),
                  QStringLiteral("{\"assistant_id\":\"%1\"}").arg(hubnest->GetUUID()));
    return BuildSignedQuery(params);
}

// Follow-up pulls asked for while a reply is handled wait behind those already
// waiting. A reply is logged by its size: it holds the merchant's messages,
// up to megabytes of them, which the message library counts when it takes them.
void NetworkCommunicate::OnGetMsgFinished(pushhttp::HTTP_RETURN_STATE state, const pushhttp::HTTP_RETURN_RESULT &result)
{
    ZLOG_ERROR("main", tr("[%1]获取消息内容OnGetMsgFinished()：%2字节").arg(Uid()).arg(result.body.size()));
    // Only a finished request with status 200 is read as a reply; the other outcomes are logged
    // and not repeated from here.
    if (state == pushhttp::HTTP_STATE_FINISHED && result.statusCode == 200)
        OnPullReply(result.body);
    else if (state == pushhttp::HTTP_STATE_FINISHED)
        ZLOG_ERROR("main", tr("获取消息未知异常，Http State = %1 。").arg(result.statusCode));
    else if (state == pushhttp::HTTP_STATE_TIMEOUT)
        ZLOG_ERROR("main", tr("获取消息超时。"));
    else if (state == pushhttp::HTTP_STATE_CANCELED)
        ZLOG_ERROR("main", tr("获取消息取消。"));
    else
        ZLOG_ERROR("main",
                   tr("获取消息异常，Http State = %1，%2 。").arg(result.statusCode).arg(PushLogText(result.body)));
    // Cleared only after the reply is handled. Pulls requested during handling therefore join the
    // queue instead of restarting the request object while its reply is still in use. The oldest
    // waiting pull then starts.
    m_pulling = false;
    if (!m_waitingPulls.isEmpty())
        StartPull(m_waitingPulls.takeFirst());
}

void NetworkCommunicate::OnPullReply(const QByteArray &reply)
{
    const PullReply pull = PullReply::Read(reply);
    switch (pull.kind) {
    case PullReply::Empty:
        break;
    case PullReply::NotJson:
        ZLOG_ERROR("main", tr("获取推送消息失败"));
        break;
    case PullReply::Error:
        OnPullError(pull);
        break;
    case PullReply::Messages:
        OnPulledMessages(pull);
        break;
    }
}

void NetworkCommunicate::OnPulledMessages(const PullReply &pull)
{
    if (pull.hasBody) {
        // A body that is announced but invalid ends the handling here, before the total could ask
        // for another pull.
        if (!pull.body.isValid()) {
            ZLOG_ERROR("main", tr("获取推送消息体为空"));
            return;
        }
        // Both signals carry the same pulled body; a body pushed over the stream goes out by the
        // first one alone.
        emit RecvOrderMessage(pull.body);
        emit SignalRecvOrderMsgs(pull.body);
    }
    // Pulling goes on until a reply reports a total of 0. The request joins the queue, since the
    // current pull still counts as running.
    if (pull.total > 0)
        RequestMessage();
}

// A rejected time stamp is worth one fresh server time and one more pull;
// a second rejection in a row ends the attempt.
void NetworkCommunicate::OnPullError(const PullReply &pull)
{
    // The first 1008 sets the counter and resyncs. A 1008 that finds it set, or any other code,
    // puts it back to 0, so the 1008 after that resyncs again.
    if (pull.errorCode == QLatin1String(kResyncCode) && m_resyncs == 0) {
        m_resyncs = 1;
        ReGetMessage();
    } else {
        m_resyncs = 0;
    }
    ZLOG_ERROR("main", tr("获取推送消息失败，原因:%1").arg(pull.errorText));
}

void NetworkCommunicate::ReGetMessage()
{
    if (!m_serverTimeGet->StartSyncRequest(kServerTimeOutMs)) {
        ZLOG_ERROR("main", tr("同步服务器时间出错！"));
        return;
    }
    const QDateTime time = QDateTime::fromString(m_serverTimeGet->GetServerTime(), QLatin1String(kTimeFormat));
    // The clock must be set before the next pull is built, because BuildPullBody takes its time
    // stamp from it; otherwise the new pull would repeat the rejected time.
    utils::HubnestHelp::Instance()->SetServerTime(uint(time.toSecsSinceEpoch()));
    RequestMessage();
}

QString NetworkCommunicate::Uid()
{
    const hubnest::CurrentUser *user = utils::HubnestHelp::Instance()->GetCurrentUser();
    // Empty when nobody is logged in, which Start relies on.
    return user ? user->GetUid() : QString();
}

QString NetworkCommunicate::ServerTimestamp()
{
    return utils::HubnestHelp::Instance()->GetServerTime().toString(QLatin1String(kTimeFormat));
}

// The token, the application key and the signature never reach the log.
QString NetworkCommunicate::QueryForLog(const QByteArray &query)
{
    // FormValue has encoded any ampersand inside a value, so splitting here cuts only between
    // fields.
    QList<QByteArray> fields = query.split('&');
    for (QByteArray &field : fields) {
        const QByteArray name = field.left(field.indexOf('='));
        if (name == "access_token" || name == "app_key" || name == "sign")
            field = name + "=***";
    }
    // The general form redaction runs on top, over the fields not masked by name above.
    return QString::fromUtf8(pushhttp::RedactFormForLog(fields.join('&')));
}

} // namespace network
} // namespace mainframe
} // namespace Zentrova
