#include "shell/login/AccountWindows.h"

#include <QApplication>
#include <QWidget>

namespace Zentrova {
namespace shell {

void AccountWindows::Raise(const QString &account)
{
    if (account.isEmpty())
        return;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->parentWidget() || !IsAccountWindowTitle(window->windowTitle(), account))
            continue;
        window->showNormal();
        window->raise();
        window->activateWindow();
    }
}

bool AccountWindows::IsAccountWindowTitle(const QString &title, const QString &account)
{
    return title == account || title == QObject::tr("橙岭工作台 - %1").arg(account);
}

} // namespace shell
} // namespace Zentrova
