#pragma once

#include "support/SanitizedSlowdown.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTemporaryDir>

class QProcess;
class QWidget;

namespace Zentrova {
namespace hostchannel {
class HostChannelServer;
class HostLink;
} // namespace hostchannel

namespace test {

// How long a test waits for the host it started: its start, a page load
// within the program's own time-out of 10 s, and its end.
constexpr int kHostWaitMs = 30000 * kSanitizedSlowdown;

// The shell's side of a web plug-in host, for tests: the channel server, a
// shown native window standing for the plug-in's sub-window (under Xvfb a
// real X window), a log of the frames the host sent and canned replies.
class FakeShellEnd : public QObject
{
    Q_OBJECT

public:
    FakeShellEnd();
    ~FakeShellEnd() override;

    // Listens, with the socket in a folder of this fixture that goes with it;
    // with showParent, also shows the parent window.
    bool Start(bool showParent);
    QString SocketPath() const;
    QWidget *ParentWindow() const;
    quint32 ParentWindowId() const;

    // Sent as the Secrets frame right after the host's Hello.
    void SetSecrets(const QString &token, const QString &appSecret, const QString &startUrl = QString());
    // Commands whose text contains match are answered with reply; a command
    // that matches nothing gets no answer at all.
    void SetReply(const QString &match, const QString &reply);

    // Announces a host process (started by the caller) for a parent window,
    // by default the one shown here.
    void ExpectHost(qint64 pid, quint32 parentWindow = 0);
    // Starts program with the one argument and announces it for parentWindow.
    bool StartHost(QProcess &process, const QString &program, const QByteArray &argument, quint32 parentWindow);

    hostchannel::HostLink *Link() const;
    bool WaitForLink(int timeoutMs = kHostWaitMs);
    // "LoadResult <result>", "Command <text> @ <origin>", in arrival order.
    QStringList Frames() const { return m_frames; }
    // Runs the event loop until a frame starting with prefix is logged; warns
    // with the frames seen when it gives up.
    bool WaitForFrame(const QString &prefix, int timeoutMs = kHostWaitMs);
    int CountFrames(const QString &prefix) const;
    // The host window's X11 id from its LoadResult; 0 before one.
    quint32 HostWindowId() const { return m_hostWindow; }

private slots:
    void OnHostConnected(Zentrova::hostchannel::HostLink *link);
    void OnCommand(quint32 callId, const QString &text, const QString &origin);

private:
    QTemporaryDir m_runtime;
    hostchannel::HostChannelServer *m_server;
    QWidget *m_parent;
    QPointer<hostchannel::HostLink> m_link;
    QString m_token;
    QString m_appSecret;
    QString m_startUrl;
    QList<QPair<QString, QString>> m_replies;
    QStringList m_frames;
    quint32 m_hostWindow = 0;
};

} // namespace test
} // namespace Zentrova
