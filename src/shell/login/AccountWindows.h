#pragma once

#include <QString>

namespace Zentrova {
namespace shell {

// The holder's side of a handed-over login: shows, restores and raises every
// top-level window titled with the account (the main frame's title) or
// "橙岭工作台 - <account>". Connected to the local server's raise request by
// whoever owns the windows.
class AccountWindows
{
public:
    static void Raise(const QString &account);

private:
    static bool IsAccountWindowTitle(const QString &title, const QString &account);
};

} // namespace shell
} // namespace Zentrova
