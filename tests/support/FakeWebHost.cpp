/*
 * Plays the host's side of the shell's channel from a script and logs what happens. Start reads
 * the script and the launch record, connects, and queues Act, which plays the scripted result and,
 * where the process goes on, sends the commands. Requests from the shell arrive as HostChannel
 * signals; a close request or the channel's end quits the event loop. The log path comes from the
 * script, so the script has to be read before anything is logged.
 */
#include "support/FakeWebHost.h"

#include "platform/hostchannel/HostChannel.h"
#include "platform/x11embed/X11Embedding.h"

#include <QCoreApplication>
#include <QFile>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdlib>

namespace Zentrova {
namespace test {

using hostchannel::HostChannel;
using x11embed::X11Embedding;

namespace {

const int kChannelTimeoutMs = 10000;

} // namespace

FakeWebHost::FakeWebHost() = default;

FakeWebHost::~FakeWebHost()
{
    // The embedded native window belongs to the foreign parent: it goes first.
    m_window.reset();
    delete m_foreignParent;
}

bool FakeWebHost::Start(const QByteArray &argument, int &exitCode)
{
    // Set ahead of the steps that can fail, so each false return leaves exit code 1.
    exitCode = 1;
    if (!FakeWebHostScript::Read(QFile::decodeName(qgetenv(FakeWebHostScript::kVariable)), m_script))
        return false;
    // Process id and argument are logged before the argument is parsed, so a rejected launch
    // record still shows in the log.
    Log(QStringLiteral("Pid %1").arg(QCoreApplication::applicationPid()));
    Log(QStringLiteral("Argument ") + QString::fromLatin1(argument));
    if (!core::plugin::LaunchRecord::FromArgument(argument, m_record) || !Connect())
        return false;
    // The zero timer delays Act until the event loop runs; QCoreApplication::exit does nothing
    // before that, so ExitOne would have no effect.
    QTimer::singleShot(0, this, &FakeWebHost::Act);
    return true;
}

void FakeWebHost::Log(const QString &line) const
{
    // Opened for each line and closed on return, so the lines written so far survive the abort in
    // Act and can be read while the host runs.
    QFile file(m_script.logPath);
    if (file.open(QIODevice::WriteOnly | QIODevice::Append))
        file.write(line.toUtf8() + '\n');
}

bool FakeWebHost::Connect()
{
    m_channel.reset(new HostChannel);
    if (!m_channel->Open(m_record.channel, QCoreApplication::applicationPid(), quint32(m_record.parentWindow),
                         kChannelTimeoutMs)
        || !m_channel->WaitForSecrets(kChannelTimeoutMs))
        return false;
    Log(QStringLiteral("Secrets %1 %2").arg(m_channel->Token(), m_channel->AppSecret()));
    Log(QStringLiteral("StartUrl ") + m_channel->StartUrl());
    connect(m_channel.data(), &HostChannel::geometryRequested, this, [this](const QRect &rect) {
        // Until a load is reported there is no window, and the geometry is just logged.
        Log(QStringLiteral("Geometry %1 %2 %3 %4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height()));
        if (m_window)
            m_window->setGeometry(rect);
    });
    connect(m_channel.data(), &HostChannel::asyncReplyReceived, this,
            [this](const QString &text) { Log(QStringLiteral("Async ") + text); });
    connect(m_channel.data(), &HostChannel::reanchorRequested, this, [this] { Log(QStringLiteral("Reanchor")); });
    connect(m_channel.data(), &HostChannel::closeRequested, this, [this] {
        Log(QStringLiteral("Close"));
        QCoreApplication::exit(0);
    });
    connect(m_channel.data(), &HostChannel::channelEnded, qApp, [] { QCoreApplication::exit(0); });
    return true;
}

void FakeWebHost::Act()
{
    switch (m_script.result) {
    case FakeWebHostScript::Loaded:
        ReportLoaded();
        break;
    case FakeWebHostScript::Failed:
        // Stays up, so that a test can see the shell send nothing more.
        m_channel->SendLoadResult(0, -1);
        break;
    case FakeWebHostScript::NoResult:
        break;
    case FakeWebHostScript::Crash:
        // Ends the process on the spot: no destructors run and no commands are sent.
        abort();
    case FakeWebHostScript::ExitOne:
        // exit merely asks the loop to stop, so the return is what keeps the commands from being
        // sent.
        QCoreApplication::exit(1);
        return;
    case FakeWebHostScript::SecondHello:
        SayHelloAgain();
        break;
    }
    // Reached after Failed, NoResult and SecondHello as well as after Loaded.
    SendCommands();
}

void FakeWebHost::SayHelloAgain()
{
    // A local channel beside m_channel, which stays open. It counts as accepted when it both opens
    // and receives the secrets; waiting for those is cut to two seconds.
    HostChannel second;
    const bool accepted = second.Open(m_record.channel, QCoreApplication::applicationPid(),
                                      quint32(m_record.parentWindow), kChannelTimeoutMs)
                          && second.WaitForSecrets(2000);
    Log(QStringLiteral("SecondHello ") + (accepted ? QStringLiteral("accepted") : QStringLiteral("refused")));
}

void FakeWebHost::ReportLoaded()
{
    m_window.reset(new QWidget(nullptr, Qt::FramelessWindowHint));
    m_window->setStyleSheet(QStringLiteral("background: #f08a24;"));
    // The foreign parent is kept for the destructor. Embedding comes before show, and the load
    // result goes last, so the shell is told of a window that has already been embedded and shown.
    m_foreignParent = X11Embedding::EmbedInto(m_window.data(), quint32(m_record.parentWindow));
    const quint32 window = quint32(m_window->winId());
    m_window->show();
    Log(QStringLiteral("Window %1").arg(window));
    Log(QStringLiteral("Parent %1").arg(X11Embedding::ParentOf(window)));
    m_channel->SendLoadResult(window, 1);
}

void FakeWebHost::SendCommands()
{
    // Call hands back the reply text, so the next command waits for the previous call to return.
    for (const auto &command : m_script.commands)
        Log(QStringLiteral("Reply ") + m_channel->Call(command.first, command.second));
}

} // namespace test
} // namespace Zentrova
