/*
 * Wraps the socket of one accepted host: the Send methods build a frame and pass it on, and
 * incoming frames become signals. It takes over the socket, and when that ends the link announces
 * it and deletes itself, so holders must drop their pointer on ended().
 */
#include "platform/hostchannel/HostLink.h"

#include "platform/hostchannel/HostSocket.h"

namespace Zentrova {
namespace hostchannel {

HostLink::HostLink(HostSocket *socket, qint64 pid, quint32 parentWindow, QObject *parent)
    : QObject(parent)
    , m_socket(socket)
    , m_pid(pid)
    , m_parentWindow(parentWindow)
{
    // As a child, the socket lives exactly as long as the link, so m_socket needs no null checks.
    m_socket->setParent(this);
    connect(m_socket, &HostSocket::messageReceived, this, &HostLink::OnMessage);
    connect(m_socket, &HostSocket::ended, this, &HostLink::ended);
    // Connected after the ended signal, and deferred to the event loop, so receivers can still use
    // the link while handling its end.
    connect(m_socket, &HostSocket::ended, this, &QObject::deleteLater);
}

HostLink::~HostLink() = default;

bool HostLink::IsLive() const
{
    return m_socket->IsLive();
}

bool HostLink::SendSecrets(const QString &token, const QString &appSecret, const QString &startUrl)
{
    return m_socket->Send(HostMessage::MakeSecrets(token, appSecret, startUrl));
}

bool HostLink::SendReply(quint32 callId, const QString &text)
{
    return m_socket->Send(HostMessage::MakeReply(callId, text));
}

bool HostLink::SendGeometry(const QRect &rect)
{
    return m_socket->Send(HostMessage::MakeGeometry(rect));
}

bool HostLink::SendReanchor()
{
    return m_socket->Send(HostMessage::MakeReanchor());
}

bool HostLink::SendClose()
{
    return m_socket->Send(HostMessage::MakeClose());
}

void HostLink::OnMessage(const HostMessage &message)
{
    switch (message.GetType()) {
    case HostMessage::LoadResult:
        emit loadResultReceived(message.Window(), message.Result());
        break;
    case HostMessage::Command:
        emit commandReceived(message.CallId(), message.Text(), message.Origin());
        break;
    default:
        // A second Hello or a frame of the shell's own kinds.
        m_socket->Close();
        break;
    }
}

} // namespace hostchannel
} // namespace Zentrova
