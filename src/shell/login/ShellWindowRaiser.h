#pragma once

#include <QByteArray>
#include <QString>

namespace Zentrova {
namespace shell {

class AccountLock;

// Bringing the shell that holds an account to the front, as a login handed
// over for that account asks: the new shell sends "raise:<account>" to the
// holder's local server, and the holder shows its windows of that account
// (AccountWindows).
class ShellWindowRaiser
{
public:
    static constexpr int kAnswerTimeoutMs = 3000;

    // False when no holder answered.
    static bool AskHolderToRaise(const AccountLock &lock, const QString &account);
    static QByteArray RaiseCommand(const QString &account);
    // False for any other command.
    static bool ReadRaiseCommand(const QByteArray &command, QString &account);
};

} // namespace shell
} // namespace Zentrova
