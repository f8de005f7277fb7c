/*
 * Acts as the shell that a plug-in host process connects to. Start opens the channel, StartHost
 * launches a process and announces its pid, and OnHostConnected then sends the secrets and begins
 * logging what the host sends. SetSecrets therefore has to come before the host connects, and
 * SetReply before the command it answers. The Wait methods run the event loop until the link or a
 * logged frame is there.
 */
#include "support/FakeShellEnd.h"

#include "platform/hostchannel/HostChannelServer.h"
#include "platform/hostchannel/HostLink.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <QWidget>

namespace Zentrova {
namespace test {

using hostchannel::HostChannelServer;
using hostchannel::HostLink;

FakeShellEnd::FakeShellEnd()
    : m_server(new HostChannelServer(this))
    , m_parent(new QWidget)
{
    m_parent->setWindowTitle(QStringLiteral("sub-window"));
    m_parent->resize(1000, 760);
    m_parent->setStyleSheet(QStringLiteral("background: #2d5f8b;"));
    connect(m_server, &HostChannelServer::hostConnected, this, &FakeShellEnd::OnHostConnected);
}

FakeShellEnd::~FakeShellEnd()
{
    // The window has no QObject parent, unlike the server, which is a child of this object, so it
    // must be deleted by hand.
    delete m_parent;
}

bool FakeShellEnd::Start(bool showParent)
{
    if (!m_runtime.isValid())
        return false;
    // Set before Listen so that the socket lands in the temporary folder. Processes started later
    // with the inherited environment see the same value.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
    if (showParent) {
        m_parent->show();
        if (!QTest::qWaitForWindowExposed(m_parent))
            return false;
    }
    return m_server->Listen();
}

QString FakeShellEnd::SocketPath() const
{
    return m_server->SocketPath();
}

QWidget *FakeShellEnd::ParentWindow() const
{
    return m_parent;
}

quint32 FakeShellEnd::ParentWindowId() const
{
    // winId() creates the native window if there is none yet, so the id is available even when
    // Start did not show the window.
    return quint32(m_parent->winId());
}

void FakeShellEnd::SetSecrets(const QString &token, const QString &appSecret, const QString &startUrl)
{
    m_token = token;
    m_appSecret = appSecret;
    m_startUrl = startUrl;
}

void FakeShellEnd::SetReply(const QString &match, const QString &reply)
{
    m_replies.append(qMakePair(match, reply));
}

void FakeShellEnd::ExpectHost(qint64 pid, quint32 parentWindow)
{
    m_server->ExpectHost(pid, parentWindow != 0 ? parentWindow : ParentWindowId());
}

bool FakeShellEnd::StartHost(QProcess &process, const QString &program, const QByteArray &argument,
                             quint32 parentWindow)
{
    process.start(program, {QString::fromLatin1(argument)});
    // The pid is known only once the process exists, so the announcement follows the start. A pid
    // of 0 means nothing was started.
    if (process.processId() <= 0)
        return false;
    ExpectHost(process.processId(), parentWindow);
    return true;
}

HostLink *FakeShellEnd::Link() const
{
    return m_link;
}

bool FakeShellEnd::WaitForLink(int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    // The connection arrives through the event loop, which qWait keeps running. m_link is a
    // QPointer, so it turns null again when the link object is destroyed.
    while (!m_link && !deadline.hasExpired())
        QTest::qWait(20);
    return m_link;
}

bool FakeShellEnd::WaitForFrame(const QString &prefix, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (CountFrames(prefix) == 0 && !deadline.hasExpired())
        QTest::qWait(20);
    // Counted once more because the frame may have come during the last wait. Frames logged before
    // the call count too, so waiting for a second one of the same kind needs CountFrames.
    if (CountFrames(prefix) > 0)
        return true;
    qWarning("no frame \"%s\" after %d ms; %s, frames: %s", qPrintable(prefix), timeoutMs,
             m_link ? "linked" : "no host linked", qPrintable(m_frames.join(QStringLiteral(", "))));
    return false;
}

int FakeShellEnd::CountFrames(const QString &prefix) const
{
    int count = 0;
    for (const QString &frame : m_frames)
        count += frame.startsWith(prefix) ? 1 : 0;
    return count;
}

void FakeShellEnd::OnHostConnected(HostLink *link)
{
    m_link = link;
    link->SendSecrets(m_token, m_appSecret, m_startUrl);
    connect(link, &HostLink::commandReceived, this, &FakeShellEnd::OnCommand);
    connect(link, &HostLink::loadResultReceived, this, [this](quint32 window, int result) {
        // Stored together with the frame, so HostWindowId is usable as soon as WaitForFrame has
        // seen a LoadResult.
        m_hostWindow = window;
        m_frames << QStringLiteral("LoadResult %1").arg(result);
    });
}

void FakeShellEnd::OnCommand(quint32 callId, const QString &text, const QString &origin)
{
    m_frames << QStringLiteral("Command %1 @ %2").arg(text, origin);
    // The first match in the order of the SetReply calls wins. A narrow text must be added before
    // a wider one it contains, and setting the same text again does not replace the earlier reply.
    for (const auto &reply : qAsConst(m_replies)) {
        if (text.contains(reply.first)) {
            m_link->SendReply(callId, reply.second);
            return;
        }
    }
}

} // namespace test
} // namespace Zentrova
