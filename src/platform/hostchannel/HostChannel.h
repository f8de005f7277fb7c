#pragma once

#include "platform/hostchannel/HostMessage.h"

#include <QHash>
#include <QSet>
#include <QObject>
#include <QPointer>
#include <QRect>

#include <functional>

namespace Zentrova {
namespace hostchannel {

class HostSocket;

// The web plug-in host's end of the channel to the shell (see HostMessage.h
// for the frames). Open it, wait for the secrets, report the load, and carry
// the page's calls; the shell's other frames arrive as signals.
class HostChannel : public QObject
{
    Q_OBJECT

public:
    explicit HostChannel(QObject *parent = nullptr);
    ~HostChannel() override;

    // Connects to the shell's socket and says Hello. False when no connection
    // came within timeoutMs or the peer is not our user.
    bool Open(const QString &socketPath, qint64 pid, quint32 parentWindow, int timeoutMs);
    // Waits for the shell's Secrets; false when the link ended or the time ran out.
    bool WaitForSecrets(int timeoutMs);
    QString Token() const { return m_token; }
    QString AppSecret() const { return m_appSecret; }
    QString StartUrl() const { return m_startUrl; }

    bool SendLoadResult(quint32 window, int result);
    // Sends a page's command and waits for its reply text, handling the
    // shell's other frames (and calls nested in callbacks) meanwhile. Empty
    // when the link ends, the call time-out passes or nothing could be sent.
    QString Call(const QString &text, const QString &origin);
    // Long enough by default for a file dialog the merchant keeps open.
    void SetCallTimeout(int timeoutMs) { m_callTimeoutMs = timeoutMs; }
    int CallTimeout() const { return m_callTimeoutMs; }
    bool IsOpen() const;

signals:
    void geometryRequested(const QRect &rect);
    void reanchorRequested();
    // A reply the shell sent on its own (call id 0).
    void asyncReplyReceived(const QString &text);
    void closeRequested();
    // The link is over (closed by the shell, or a bad frame).
    void channelEnded();

    // Wakes waiting calls; internal.
    void progressed();

private slots:
    void OnMessage(const Zentrova::hostchannel::HostMessage &message);
    void OnEnded();

private:
    bool WaitUntil(const std::function<bool()> &done, int timeoutMs);
    void TakeReply(const HostMessage &message);

    QPointer<HostSocket> m_socket;
    QString m_token;
    QString m_appSecret;
    QString m_startUrl;
    bool m_hasSecrets = false;
    bool m_ended = false;
    quint32 m_lastCallId = 0;
    // Calls waiting for their replies, and replies not yet collected.
    QSet<quint32> m_waiting;
    QHash<quint32, QString> m_replies;
    int m_callTimeoutMs = 10 * 60 * 1000;
};

} // namespace hostchannel
} // namespace Zentrova
