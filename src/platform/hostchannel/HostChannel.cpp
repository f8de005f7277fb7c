/*
 * Connects to the shell's local socket, checks the peer's user and then offers blocking calls on
 * top of an asynchronous stream of frames. OnMessage stores secrets and replies or passes other
 * frames on as signals. WaitForSecrets and Call both sit in WaitUntil, a nested event loop that
 * the progressed signal wakes whenever stored state changes. Open must succeed before anything
 * else can be sent or awaited.
 */
#include "platform/hostchannel/HostChannel.h"

#include "platform/hostchannel/HostSocket.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QLocalSocket>
#include <QTimer>

#include <unistd.h>

namespace Zentrova {
namespace hostchannel {

HostChannel::HostChannel(QObject *parent)
    : QObject(parent)
{
}

HostChannel::~HostChannel() = default;

bool HostChannel::Open(const QString &socketPath, qint64 pid, quint32 parentWindow, int timeoutMs)
{
    auto *socket = new QLocalSocket;
    socket->connectToServer(socketPath);
    if (!socket->waitForConnected(timeoutMs)) {
        delete socket;
        return false;
    }
    m_socket = new HostSocket(socket, this);
    qint64 peerPid = 0;
    uint peerUid = 0;
    if (!m_socket->PeerCredentials(peerPid, peerUid) || peerUid != uint(getuid())) {
        // m_socket is a QPointer, so it turns null here and IsOpen() reports false.
        delete m_socket;
        return false;
    }
    connect(m_socket, &HostSocket::messageReceived, this, &HostChannel::OnMessage);
    connect(m_socket, &HostSocket::ended, this, &HostChannel::OnEnded);
    return m_socket->Send(HostMessage::MakeHello(pid, parentWindow));
}

bool HostChannel::IsOpen() const
{
    return m_socket && !m_ended;
}

bool HostChannel::WaitForSecrets(int timeoutMs)
{
    return WaitUntil([this] { return m_hasSecrets; }, timeoutMs);
}

bool HostChannel::SendLoadResult(quint32 window, int result)
{
    return IsOpen() && m_socket->Send(HostMessage::MakeLoadResult(window, result));
}

QString HostChannel::Call(const QString &text, const QString &origin)
{
    if (!IsOpen())
        return QString();
    const quint32 id = ++m_lastCallId;
    if (!m_socket->Send(HostMessage::MakeCommand(id, text, origin)))
        return QString();
    // TakeReply keeps only replies whose id is in this set, so the id goes in before the event
    // loop runs. Replies are stored by id, which keeps those of nested calls apart.
    m_waiting.insert(id);
    WaitUntil([this, id] { return m_replies.contains(id); }, m_callTimeoutMs);
    // From here on a late reply to this id is dropped rather than left in m_replies for good.
    // take() gives an empty string when none came.
    m_waiting.remove(id);
    return m_replies.take(id);
}

// Runs the event loop (without user input, as a blocking call would) until
// done() holds, the link ends or the time runs out.
bool HostChannel::WaitUntil(const std::function<bool()> &done, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    connect(this, &HostChannel::progressed, &loop, &QEventLoop::quit);
    while (!done() && IsOpen() && !deadline.hasExpired()) {
        // At least 1 ms, as the remaining time may have reached 0 since the check above.
        timer.start(int(qMax<qint64>(1, deadline.remainingTime())));
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    return done();
}

void HostChannel::OnMessage(const HostMessage &message)
{
    switch (message.GetType()) {
    case HostMessage::Secrets:
        m_token = message.Token();
        m_appSecret = message.AppSecret();
        m_startUrl = message.StartUrl();
        m_hasSecrets = true;
        emit progressed();
        break;
    case HostMessage::Reply:
        TakeReply(message);
        break;
    case HostMessage::Geometry:
        emit geometryRequested(message.Rect());
        break;
    case HostMessage::Reanchor:
        emit reanchorRequested();
        break;
    case HostMessage::Close:
        emit closeRequested();
        break;
    default:
        // Frames of the host's own kinds have no business coming back.
        m_socket->Close();
        break;
    }
}

// A reply for a call that gave up waiting is dropped.
void HostChannel::TakeReply(const HostMessage &message)
{
    const quint32 id = message.CallId();
    // Calls are numbered from 1, which leaves 0 for replies that answer no call.
    if (id == 0)
        emit asyncReplyReceived(message.Text());
    else if (m_waiting.contains(id)) {
        m_replies.insert(id, message.Text());
        emit progressed();
    }
}

void HostChannel::OnEnded()
{
    // Set before the signals, so that a woken wait finds IsOpen() false and gives up instead of
    // sleeping on.
    m_ended = true;
    emit progressed();
    emit channelEnded();
}

} // namespace hostchannel
} // namespace Zentrova
