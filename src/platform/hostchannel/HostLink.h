#pragma once

#include "platform/hostchannel/HostMessage.h"

#include <QObject>
#include <QRect>

namespace Zentrova {
namespace hostchannel {

class HostSocket;

// The shell's side of the link to one accepted web plug-in host (see
// HostMessage.h). Made by HostChannelServer after the host's Hello; owned by
// the server until the link ends, then deleted later.
class HostLink : public QObject
{
    Q_OBJECT

public:
    HostLink(HostSocket *socket, qint64 pid, quint32 parentWindow, QObject *parent = nullptr);
    ~HostLink() override;

    qint64 Pid() const { return m_pid; }
    quint32 ParentWindow() const { return m_parentWindow; }
    bool IsLive() const;

    bool SendSecrets(const QString &token, const QString &appSecret, const QString &startUrl);
    // id 0 for an answer the shell sends on its own.
    bool SendReply(quint32 callId, const QString &text);
    bool SendGeometry(const QRect &rect);
    bool SendReanchor();
    // The host ends with exit code 0.
    bool SendClose();

signals:
    void loadResultReceived(quint32 window, int result);
    void commandReceived(quint32 callId, const QString &text, const QString &origin);
    void ended();

private slots:
    void OnMessage(const Zentrova::hostchannel::HostMessage &message);

private:
    HostSocket *m_socket;
    qint64 m_pid;
    quint32 m_parentWindow;
};

} // namespace hostchannel
} // namespace Zentrova
