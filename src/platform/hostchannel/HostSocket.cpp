/*
 * Carries messages over one local socket. Incoming bytes collect in m_buffer, and a queued
 * DispatchFrames cuts them into frames, decodes them and emits each message; Send writes the
 * opposite way at once. Three flags steer this: m_dispatchScheduled keeps at most one run queued,
 * m_disconnected lets buffered frames go out before the end, and m_ended makes the end final.
 */
#include "platform/hostchannel/HostSocket.h"

#include "platform/hostchannel/LocalFrame.h"

#include <QLocalSocket>
#include <QPointer>

#include <sys/socket.h>

namespace Zentrova {
namespace hostchannel {

HostSocket::HostSocket(QLocalSocket *socket, QObject *parent)
    : QObject(parent)
    , m_socket(socket)
{
    qRegisterMetaType<HostMessage>();
    m_socket->setParent(this);
    connect(m_socket, &QLocalSocket::readyRead, this, &HostSocket::OnReadyRead);
    connect(m_socket, &QLocalSocket::disconnected, this, &HostSocket::OnDisconnected);
    // No disconnected signal would follow for a link that dropped earlier, so it is noted here;
    // ended() then comes from the queued run, after the constructor has returned.
    if (m_socket->state() != QLocalSocket::ConnectedState)
        m_disconnected = true;
    if (m_socket->bytesAvailable() > 0 || m_disconnected)
        ScheduleDispatch();
}

HostSocket::~HostSocket() = default;

bool HostSocket::Send(const HostMessage &message)
{
    const QByteArray frame = message.Encode();
    // The 4 length bytes do not count towards the limit, just as in LocalFrame::Take.
    if (m_ended || m_disconnected || frame.isEmpty() || frame.size() - 4 > kMaxHostFrame)
        return false;
    if (m_socket->write(frame) != frame.size())
        return false;
    m_socket->flush();
    return true;
}

void HostSocket::Close()
{
    m_socket->disconnectFromServer();
}

bool HostSocket::PeerCredentials(qint64 &pid, uint &uid) const
{
    struct ucred credentials = {};
    socklen_t length = sizeof credentials;
    // On failure pid and uid keep the caller's values.
    if (getsockopt(int(m_socket->socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0)
        return false;
    pid = credentials.pid;
    uid = credentials.uid;
    return true;
}

void HostSocket::OnReadyRead()
{
    if (!m_socket->isOpen())
        return;
    m_buffer += m_socket->readAll();
    ScheduleDispatch();
}

void HostSocket::OnDisconnected()
{
    // Picks up the last bytes, so frames sent just before the peer closed are still handed on.
    if (m_socket->isOpen())
        m_buffer += m_socket->readAll();
    m_disconnected = true;
    ScheduleDispatch();
}

// Queued, so that a handler never runs inside the socket's readyRead: Qt does
// not emit readyRead again while one is being handled.
void HostSocket::ScheduleDispatch()
{
    if (m_dispatchScheduled || m_ended)
        return;
    m_dispatchScheduled = true;
    QMetaObject::invokeMethod(this, &HostSocket::DispatchFrames, Qt::QueuedConnection);
}

void HostSocket::DispatchFrames()
{
    // Cleared before any handler runs, so that data arriving in a handler's nested event loop can
    // queue another run.
    m_dispatchScheduled = false;
    // A handler may delete this object; after that no member may be touched.
    QPointer<HostSocket> alive(this);
    QByteArray payload;
    bool bad = false;
    while (!m_ended && LocalFrame::Take(m_buffer, payload, bad, kMaxHostFrame)) {
        HostMessage message;
        if (!HostMessage::Decode(payload, message)) {
            bad = true;
            break;
        }
        // Frames behind this one must not wait for its handler to return.
        if (!m_buffer.isEmpty())
            ScheduleDispatch();
        emit messageReceived(message);
        if (!alive)
            return;
    }
    if (bad) {
        m_socket->abort();
        Finish();
    } else if (m_disconnected && !m_dispatchScheduled) {
        Finish();
    }
}

void HostSocket::Finish()
{
    if (m_ended)
        return;
    // Set before the signal, so IsLive() is already false in its handlers and a later run cannot
    // emit ended() twice.
    m_ended = true;
    m_buffer.clear();
    emit ended();
}

} // namespace hostchannel
} // namespace Zentrova
