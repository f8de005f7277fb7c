#pragma once

#include "support/ShellAppCopy.h"

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace Zentrova {
namespace test {

// The sandbox and a copy of the application folder for the shell program,
// on the test's X display; each end-to-end program sets up its own, so that
// they run side by side.
class ShellSandboxRig
{
public:
    // Copies the application folder and starts the sandbox; a tray host, as
    // a desktop panel would be, only when asked for.
    void SetUp(bool withTrayHost);
    // Ends every shell of the copy, the sandbox and the tray host.
    void TearDown();
    void StopTrayHost();

    QString ShellProgram() const;
    QString AppPath(const QString &name) const;
    QString RootPath(const QString &name) const;
    QByteArray HandOver() const { return m_handOver; }
    // The shell the sandbox's hand-over logs in, once its main frame is ready.
    QProcess &MainShell() { return m_shell; }
    void StartMainShell();

    void StartShell(QProcess &shell, const QByteArray &argument) const;
    // Runs the launcher; the shell it starts is found among the new processes.
    qint64 StartThroughLauncher(const QStringList &arguments) const;
    // A shell beside those given, once its local channel answers (0 when none
    // does in time): the channel bears the shell's own process id.
    qint64 AnsweringShellBesides(const QList<qint64> &known) const;
    void QuitShell(qint64 pid) const;
    QString MainLog() const;

private:
    ShellAppCopy m_copy;
    QProcess m_sandbox;
    QByteArray m_handOver;
    QProcess m_shell;
    QProcess m_trayer;
};

} // namespace test
} // namespace Zentrova
