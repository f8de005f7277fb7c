#pragma once

#include <QHash>
#include <QLocalServer>
#include <QObject>

namespace Zentrova {
namespace hostchannel {

class HostLink;
class HostMessage;
class HostSocket;

// The shell's end of the host channels (see HostMessage.h): one socket per
// shell in RuntimeFolder(). A connecting host is accepted when its first
// frame is a Hello from the very process the shell announced with ExpectHost
// (checked through SO_PEERCRED, same user) for that parent window; anything
// else closes the connection.
class HostChannelServer : public QObject
{
    Q_OBJECT

public:
    explicit HostChannelServer(QObject *parent = nullptr);
    ~HostChannelServer() override;

    // Listens at RuntimeFolder()/host-<shell pid>; false without a private
    // folder or socket.
    bool Listen();
    // The path that goes into the host's launch record.
    QString SocketPath() const;

    // The host process just started for the window parentWindow; its Hello is
    // accepted once.
    void ExpectHost(qint64 pid, quint32 parentWindow);

signals:
    // A host was accepted. Send it its secrets at once; the link is the
    // server's child and deletes itself when it ends.
    void hostConnected(Zentrova::hostchannel::HostLink *link);

private slots:
    void OnNewConnection();

private:
    void OnFirstMessage(HostSocket *socket, const HostMessage &message);
    bool IsExpected(HostSocket *socket, const HostMessage &message) const;

    QLocalServer m_server;
    // Process id of each host not yet accepted, with its parent window.
    QHash<qint64, quint32> m_expected;
};

} // namespace hostchannel
} // namespace Zentrova
