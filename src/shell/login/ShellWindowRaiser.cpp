/*
 * Finds the process that holds an account's lock and asks it over its local socket to show its
 * windows. Both ends build and read the command here, so the prefix and the UTF-8 encoding must
 * stay the same in the two functions.
 */
#include "shell/login/ShellWindowRaiser.h"

#include "shell/app/ShellLocalClient.h"
#include "shell/app/ShellLocalServer.h"
#include "shell/login/AccountLock.h"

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

QByteArray ShellWindowRaiser::RaiseCommand(const QString &account)
{
    return kRaisePrefix + account.toUtf8();
}

bool ShellWindowRaiser::ReadRaiseCommand(const QByteArray &command, QString &account)
{
    // Without the prefix, account keeps the value the caller gave it.
    if (!command.startsWith(kRaisePrefix))
        return false;
    account = QString::fromUtf8(command.mid(kRaisePrefix.size()));
    return true;
}

} // namespace shell
} // namespace Zentrova
