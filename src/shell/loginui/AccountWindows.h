#pragma once

#include <QString>

class QWidget;

namespace Zentrova {
namespace shell {

// The holder's side of a second login of its account: shows, restores and
// raises the windows registered for the account (the main window, titled with
// the shop rather than the account) and any top-level window titled
// "橙岭工作台 - <account>". Connected to the local server's raise request by
// whoever owns the windows.
class AccountWindows
{
public:
    static void Register(QWidget *window, const QString &account);
    static void Raise(const QString &account);

private:
    static bool IsAccountWindowTitle(const QString &title, const QString &account);
    static void Bring(QWidget *window);
};

} // namespace shell
} // namespace Zentrova
