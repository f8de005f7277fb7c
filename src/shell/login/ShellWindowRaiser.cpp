#include "shell/login/ShellWindowRaiser.h"

#include "shell/ShellLocalClient.h"
#include "shell/ShellLocalServer.h"
#include "shell/login/AccountLock.h"

#include <QApplication>
#include <QWidget>

namespace Zentrova {
namespace shell {

namespace {

const QByteArray kRaisePrefix = QByteArrayLiteral("raise:");

} // namespace

bool ShellWindowRaiser::AskHolderToRaise(const AccountLock &lock, const QString &account)
{
    const qint64 pid = lock.HolderPid(account);
    if (pid <= 0)
        return false;
    const QString socketPath = ShellLocalServer::SocketPathFor(pid);
    if (socketPath.isEmpty())
        return false;
    return ShellLocalClient::SendCommand(socketPath, RaiseCommand(account), kAnswerTimeoutMs) == "ok";
}

void ShellWindowRaiser::RaiseWindowsOf(const QString &account)
{
    if (account.isEmpty())
        return;
    // Without a widget application there are no windows; the call answers an empty list.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->parentWidget() || !IsAccountWindowTitle(window->windowTitle(), account))
            continue;
        window->showNormal();
        window->raise();
        window->activateWindow();
    }
}

QByteArray ShellWindowRaiser::RaiseCommand(const QString &account)
{
    return kRaisePrefix + account.toUtf8();
}

bool ShellWindowRaiser::ReadRaiseCommand(const QByteArray &command, QString &account)
{
    if (!command.startsWith(kRaisePrefix))
        return false;
    account = QString::fromUtf8(command.mid(kRaisePrefix.size()));
    return true;
}

bool ShellWindowRaiser::IsAccountWindowTitle(const QString &title, const QString &account)
{
    return title == account || title == QObject::tr("橙岭工作台 - %1").arg(account);
}

} // namespace shell
} // namespace Zentrova
