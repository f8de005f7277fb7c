/*
 * Decides whether the shell starts at once or after a running updater. InitInstance reads the
 * install state and shows the wait only if it says installing and the recorded process proves to
 * be the updater. Each path but a cancelled wait ends in StartShell, which picks the way the
 * arguments travel.
 */
#include "launcher/CProxyApp.h"

#include "launcher/CProxyDlg.h"
#include "launcher/InstallState.h"
#include "launcher/UpdaterProcess.h"
#include "platform/handover/HandOverPipe.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QProcess>

namespace Zentrova {
namespace launcher {

CProxyApp::CProxyApp(const QString &launcherDir, const QStringList &arguments)
    : m_dir(QDir(launcherDir).absolutePath())
    , m_arguments(arguments)
{
}

bool CProxyApp::InitInstance()
{
    const InstallState state = InstallState::Read(SettingsPath());
    if (!state.IsInstalling()) {
        qDebug().noquote() << "Install status is Installed ";
        return StartShell();
    }
    qDebug().noquote() << "Install status is Installing ";
    UpdaterProcess updater;
    // Open has to come first, as IsUpdater answers false without a watch. A stale record, whose
    // process is gone or whose number now belongs to another program, leads to an immediate start
    // instead of a wait.
    if (!updater.Open(state.ProcessId()) || !updater.IsUpdater(UpdaterPath()))
        return StartShell();
    if (!WaitForUpdater(updater))
        return false;
    qDebug().noquote() << "Updater Complete";
    return StartShell();
}

QString CProxyApp::SettingsPath() const
{
    return QDir(m_dir).filePath(QStringLiteral("settings.ini"));
}

QString CProxyApp::ShellPath() const
{
    return QDir(m_dir).filePath(QStringLiteral("zvexec"));
}

QString CProxyApp::UpdaterPath() const
{
    return QDir(m_dir).filePath(QStringLiteral("updater"));
}

bool CProxyApp::WaitForUpdater(UpdaterProcess &updater)
{
    CProxyDlg dialog;
    QObject::connect(&updater, &UpdaterProcess::SignalFinished, &dialog, &CProxyDlg::OnUpdaterFinished);
    return dialog.exec() == QDialog::Accepted;
}

// No working folder: the shell inherits the launcher's, as it was started.
// A login request (the form "x://login?param=...") goes through a pipe
// instead of the shell's command line.
bool CProxyApp::StartShell() const
{
    if (!m_arguments.isEmpty() && IsLoginRequest(m_arguments.first()))
        return handover::HandOverPipe::StartDetached(ShellPath(), m_arguments.mid(1),
                                                     QFile::encodeName(m_arguments.first()));
    return QProcess::startDetached(ShellPath(), m_arguments);
}

bool CProxyApp::IsLoginRequest(const QString &argument)
{
    return argument.contains(QLatin1Char('?'));
}

} // namespace launcher
} // namespace Zentrova
