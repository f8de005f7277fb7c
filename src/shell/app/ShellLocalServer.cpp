/*
 * Accepts local connections, cuts their byte streams into frames and turns the known commands into
 * signals. Each connection keeps its unfinished bytes as a property on its own socket, so clients
 * cannot mix their frames. Each complete frame is answered before its signal is emitted. The
 * socket path is built from the process id, which lets another program address one particular
 * shell.
 */
#include "shell/app/ShellLocalServer.h"

#include "platform/hostchannel/LocalFrame.h"
#include "platform/hostchannel/RuntimeFolder.h"
#include "shell/login/ShellWindowRaiser.h"

#include <QCoreApplication>
#include <QLocalSocket>

namespace Zentrova {
namespace shell {

using hostchannel::LocalFrame;

namespace {

// Holds the start of a frame whose remainder has not arrived yet.
const char kBufferProperty[] = "zvFrameBuffer";

} // namespace

ShellLocalServer::ShellLocalServer(QObject *parent)
    : QObject(parent)
{
    // Has to be set before listen(), which creates the socket with these access rights.
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_server, &QLocalServer::newConnection, this, &ShellLocalServer::OnNewConnection);
}

ShellLocalServer::~ShellLocalServer() = default;

QString ShellLocalServer::SocketFolder()
{
    return hostchannel::RuntimeFolder();
}

// Process 1234 gets <folder>/shell-1234; an empty result means there is no usable folder.
QString ShellLocalServer::SocketPathFor(qint64 pid)
{
    const QString folder = SocketFolder();
    return folder.isEmpty() ? QString() : folder + QStringLiteral("/shell-%1").arg(pid);
}

bool ShellLocalServer::Listen()
{
    const QString path = SocketPathFor(QCoreApplication::applicationPid());
    if (path.isEmpty())
        return false;
    // A socket left by an earlier process with the same id is stale.
    QLocalServer::removeServer(path);
    return m_server.listen(path);
}

QString ShellLocalServer::SocketPath() const
{
    return m_server.fullServerName();
}

void ShellLocalServer::OnNewConnection()
{
    // Drains the queue, so several waiting clients are all connected in one call.
    while (QLocalSocket *socket = m_server.nextPendingConnection()) {
        connect(socket, &QLocalSocket::readyRead, this, &ShellLocalServer::OnReadyRead);
        // Frees the socket when its client leaves; otherwise it would live as long as the server.
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    }
}

void ShellLocalServer::OnReadyRead()
{
    auto *socket = qobject_cast<QLocalSocket *>(sender());
    // Joins what the last read left over with the new bytes, as a frame can be split anywhere.
    QByteArray buffer = socket->property(kBufferProperty).toByteArray() + socket->readAll();
    QByteArray command;
    bool bad = false;
    while (LocalFrame::Take(buffer, command, bad)) {
        socket->write(LocalFrame::Encode(Answer(command)));
        // Pushes the answer out now, since a quit signal may end the event loop before it would be
        // written.
        socket->flush();
        QString account;
        if (command == "quit")
            emit quitRequested();
        else if (ShellWindowRaiser::ReadRaiseCommand(command, account))
            emit raiseRequested(account);
    }
    // Valid frames ahead of the malformed data have already been answered and signalled; the
    // connection is then dropped with its buffer.
    if (bad) {
        socket->abort();
        return;
    }
    socket->setProperty(kBufferProperty, buffer);
}

// Must accept the same commands as the signal branch in OnReadyRead, or a client would be told
// "ok" for something ignored.
QByteArray ShellLocalServer::Answer(const QByteArray &command)
{
    QString account;
    const bool known = command == "quit" || ShellWindowRaiser::ReadRaiseCommand(command, account);
    return known ? QByteArrayLiteral("ok") : QByteArrayLiteral("unknown");
}

} // namespace shell
} // namespace Zentrova
