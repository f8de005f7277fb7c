/*
 * Accepts connections on a local socket and turns each one that proves to be an announced host
 * into a HostLink. ExpectHost records a process id with its window, OnNewConnection wraps each
 * connection, and OnFirstMessage judges it by its first frame alone. A host must be announced
 * before its Hello is handled, or it is turned away.
 */
#include "platform/hostchannel/HostChannelServer.h"

#include "platform/hostchannel/HostLink.h"
#include "platform/hostchannel/HostMessage.h"
#include "platform/hostchannel/HostSocket.h"
#include "platform/hostchannel/RuntimeFolder.h"

#include <QCoreApplication>
#include <QLocalSocket>

#include <unistd.h>

namespace Zentrova {
namespace hostchannel {

HostChannelServer::HostChannelServer(QObject *parent)
    : QObject(parent)
{
    // For queued connections and signal spies of the users.
    qRegisterMetaType<HostLink *>();
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_server, &QLocalServer::newConnection, this, &HostChannelServer::OnNewConnection);
}

HostChannelServer::~HostChannelServer() = default;

bool HostChannelServer::Listen()
{
    const QString folder = RuntimeFolder();
    if (folder.isEmpty())
        return false;
    const QString path = folder + QStringLiteral("/host-%1").arg(QCoreApplication::applicationPid());
    // A socket left by an earlier process with the same id is stale.
    QLocalServer::removeServer(path);
    return m_server.listen(path);
}

QString HostChannelServer::SocketPath() const
{
    return m_server.fullServerName();
}

void HostChannelServer::ExpectHost(qint64 pid, quint32 parentWindow)
{
    // Announcing the same process id again replaces its window.
    m_expected.insert(pid, parentWindow);
}

void HostChannelServer::OnNewConnection()
{
    // Takes all pending connections, since several may be waiting by the time this slot runs.
    while (QLocalSocket *connection = m_server.nextPendingConnection()) {
        auto *socket = new HostSocket(connection, this);
        connect(socket, &HostSocket::messageReceived, this,
                [this, socket](const HostMessage &message) { OnFirstMessage(socket, message); });
        // A connection that ends before it is accepted has no link to clean it up, so it deletes
        // itself.
        connect(socket, &HostSocket::ended, socket, &QObject::deleteLater);
    }
}

void HostChannelServer::OnFirstMessage(HostSocket *socket, const HostMessage &message)
{
    // Only the first frame is judged here; later ones belong to the link.
    disconnect(socket, &HostSocket::messageReceived, this, nullptr);
    if (!IsExpected(socket, message)) {
        socket->Close();
        return;
    }
    // Removing the entry makes the announcement good for one Hello; a second one with the same id
    // is refused.
    m_expected.remove(message.Pid());
    // The link takes over the socket and its clean-up, so the socket's own deletion at the end is
    // disconnected first.
    disconnect(socket, &HostSocket::ended, socket, nullptr);
    emit hostConnected(new HostLink(socket, message.Pid(), message.ParentWindow(), this));
}

bool HostChannelServer::IsExpected(HostSocket *socket, const HostMessage &message) const
{
    if (message.GetType() != HostMessage::Hello)
        return false;
    const auto expected = m_expected.constFind(message.Pid());
    if (expected == m_expected.constEnd() || expected.value() != message.ParentWindow())
        return false;
    qint64 peerPid = 0;
    uint peerUid = 0;
    // The process id in the Hello is only a claim; it must match the one the system reports for
    // the peer.
    return socket->PeerCredentials(peerPid, peerUid) && peerUid == uint(getuid()) && peerPid == message.Pid();
}

} // namespace hostchannel
} // namespace Zentrova
