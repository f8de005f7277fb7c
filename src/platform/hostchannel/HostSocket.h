#pragma once

#include "platform/hostchannel/HostMessage.h"

#include <QObject>

class QLocalSocket;

namespace Zentrova {
namespace hostchannel {

// One end of a host channel link: sends messages as frames and hands on the
// frames it receives. Received frames are handled outside the socket's own
// signal, so a handler may wait for further frames in a nested event loop (a
// page's call made from a callback). A bad frame closes the link.
class HostSocket : public QObject
{
    Q_OBJECT

public:
    // Takes the (connected) socket over.
    explicit HostSocket(QLocalSocket *socket, QObject *parent = nullptr);
    ~HostSocket() override;

    bool Send(const HostMessage &message);
    void Close();
    // True until ended() was emitted.
    bool IsLive() const { return !m_ended; }
    // The peer's process and user as the kernel saw them at connect time.
    bool PeerCredentials(qint64 &pid, uint &uid) const;

signals:
    void messageReceived(const Zentrova::hostchannel::HostMessage &message);
    // The link is over: closed by either side, or a bad frame came. Frames
    // that arrived before are handed on first.
    void ended();

private slots:
    void OnReadyRead();
    void OnDisconnected();
    void DispatchFrames();

private:
    void ScheduleDispatch();
    void Finish();

    QLocalSocket *m_socket;
    QByteArray m_buffer;
    bool m_dispatchScheduled = false;
    bool m_disconnected = false;
    bool m_ended = false;
};

} // namespace hostchannel
} // namespace Zentrova
