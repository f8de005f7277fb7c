/*
 * Runs one copy of the application against its own sandbox, from first start to final kill. SetUp
 * comes first: it makes the copy, starts the sandbox and reads the login address from its output
 * into m_handOver, which StartMainShell later gives the shell as its argument. Shells can also
 * start through the launcher, outside any QProcess here, so they are found and ended by process
 * id. The checks are QtTest macros, which on failure return from the function they stand in and
 * leave the caller to go on.
 */
#include "ShellSandboxRig.h"

#include "ShellScreen.h"
#include "shell/app/ShellLocalClient.h"
#include "support/BusyMachine.h"
#include "support/TestPaths.h"

#include <QDir>
#include <QRegularExpression>
#include <QSettings>
#include <QSystemTrayIcon>
#include <QtTest>

#include <csignal>

namespace Zentrova {
namespace test {

using namespace shellscreen;

void ShellSandboxRig::SetUp(bool withTrayHost)
{
    QVERIFY(m_copy.Create());
    // The first-use guide would lie over the window and take the clicks; the home page's tests show it.
    QSettings(RootPath(QStringLiteral("home-config/zeltroZentrova.conf")), QSettings::IniFormat)
        .setValue(QStringLiteral("NoNeedGuider"), QStringLiteral("1"));

    m_sandbox.start(ToolDir() + QStringLiteral("/sandbox"), {QStringLiteral("--app"), m_copy.AppFolder()});
    QByteArray description;
    // Reading drains the process's buffer, so the pieces are gathered over the polls: "\nrea" and
    // then "dy\n" still make the line.
    QTRY_VERIFY_WITH_TIMEOUT((description += m_sandbox.readAllStandardOutput()).contains("\nready\n"), kProgramStartMs);
    // The multiline option lets ^ and $ match at line ends inside the whole output; the first
    // capture is the address without its label.
    const QRegularExpressionMatch handOver =
        QRegularExpression(QStringLiteral("^hand-over: (x://login\\?param=\\S+)$"), QRegularExpression::MultilineOption)
            .match(QString::fromUtf8(description));
    QVERIFY2(handOver.hasMatch(), description.constData());
    m_handOver = handOver.captured(1).toLatin1();
    QVERIFY(ReadFile(AppPath(QStringLiteral("config/network.ini"))).contains("127.0.0.1"));

    if (!withTrayHost)
        return;
    m_trayer.start(QStringLiteral("trayer"), {"--edge", "top", "--align", "right", "--width", "10"});
    QVERIFY2(m_trayer.waitForStarted(5000), qPrintable(m_trayer.errorString()));
    // A started tray host has not yet claimed the tray, so the wait goes on until Qt sees one.
    QTRY_VERIFY_WITH_TIMEOUT(QSystemTrayIcon::isSystemTrayAvailable(), 10000);
}

void ShellSandboxRig::TearDown()
{
    // A shell that died leaves only its report here, and the folder goes with the rig.
    for (const QFileInfo &report : QDir(AppPath(QStringLiteral("dump"))).entryInfoList(QDir::Files))
        qWarning("%s:\n%s", qPrintable(report.fileName()), ReadFile(report.filePath()).constData());
    // Shells the launcher started are no children of ours.
    for (qint64 pid : ProcessesOf(ShellProgram()))
        ::kill(pid_t(pid), SIGKILL);
    // A process that was not started, or has already ended, passes through at once: kill does
    // nothing and the wait returns without delay.
    for (QProcess *process : {&m_shell, &m_sandbox, &m_trayer}) {
        process->kill();
        process->waitForFinished(5000);
    }
}

void ShellSandboxRig::StopTrayHost()
{
    m_trayer.terminate();
    QVERIFY(m_trayer.waitForFinished(5000));
}

QString ShellSandboxRig::ShellProgram() const
{
    return m_copy.ShellProgram();
}

QString ShellSandboxRig::AppPath(const QString &name) const
{
    return m_copy.AppPath(name);
}

QString ShellSandboxRig::RootPath(const QString &name) const
{
    return m_copy.RootPath(name);
}

void ShellSandboxRig::StartMainShell()
{
    // The shell's start says nothing of its window, so readiness is read from the log the shell
    // writes.
    StartShell(m_shell, m_handOver);
    QTRY_VERIFY_WITH_TIMEOUT(MainLog().contains(QStringLiteral("main frame ready: ") + kShopName), kProgramStartMs);
}

void ShellSandboxRig::StartShell(QProcess &shell, const QByteArray &argument) const
{
    shell.setProcessEnvironment(m_copy.ShellEnvironment());
    shell.setWorkingDirectory(RootPath(QString()));
    // Error output goes straight to the test's own, while standard output stays readable through
    // the QProcess.
    shell.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    shell.start(ShellProgram(), {QString::fromLatin1(argument)});
    QVERIFY(shell.waitForStarted());
}

qint64 ShellSandboxRig::StartThroughLauncher(const QStringList &arguments) const
{
    // The launcher does not tell which process it started, so the new one is found by comparison:
    // with 100 before and 100 and 140 after, the result is 140. A launcher that hangs or fails, or
    // no new shell within five seconds, gives 0.
    const QList<qint64> before = ShellsOf(ShellProgram());
    QProcess launcher;
    launcher.setProcessEnvironment(m_copy.ShellEnvironment());
    launcher.setWorkingDirectory(RootPath(QString()));
    launcher.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    launcher.start(AppPath(QStringLiteral("QxProxy")), arguments);
    if (!launcher.waitForFinished(kProgramStartMs) || launcher.exitCode() != 0)
        return 0;
    qint64 shell = 0;
    (void)QTest::qWaitFor(
        [&] {
            for (qint64 pid : ShellsOf(ShellProgram()))
                if (!before.contains(pid))
                    shell = pid;
            return shell != 0;
        },
        5000);
    return shell;
}

qint64 ShellSandboxRig::AnsweringShellBesides(const QList<qint64> &known) const
{
    qint64 shell = 0;
    (void)QTest::qWaitFor(
        [&] {
            // The channels present are listed anew at each poll, as a shell opens its own some
            // time after its start.
            for (qint64 pid : m_copy.ChannelPids()) {
                // Any answer will do: the shell knows no such command and says so.
                if (!known.contains(pid)
                    && !Zentrova::shell::ShellLocalClient::SendCommand(m_copy.ShellSocket(pid), "ping", 5000).isEmpty())
                    shell = pid;
            }
            return shell != 0;
        },
        kStartTimeoutMs);
    return shell;
}

void ShellSandboxRig::QuitShell(qint64 pid) const
{
    // The answer comes while the process still runs, so its end is awaited separately.
    QCOMPARE(Zentrova::shell::ShellLocalClient::SendCommand(m_copy.ShellSocket(pid), "quit", 5000), QByteArray("ok"));
    QTRY_VERIFY_WITH_TIMEOUT(!Running(pid), 15000);
}

QString ShellSandboxRig::MainLog() const
{
    // A log not yet written reads as empty text, so waits on it simply keep polling.
    return QString::fromUtf8(ReadFile(AppPath(QStringLiteral("log/main.log"))));
}

} // namespace test
} // namespace Zentrova
