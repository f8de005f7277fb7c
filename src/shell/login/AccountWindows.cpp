/*
 * Brings an account's windows to the front, first those registered for it and then the parentless
 * top-level windows whose title matches.
 */
#include "shell/login/AccountWindows.h"

#include <QApplication>
#include <QHash>
#include <QPointer>
#include <QWidget>

namespace Zentrova {
namespace shell {

namespace {

// Windows live in the GUI thread, and so do the raise requests.
QHash<QString, QList<QPointer<QWidget>>> &Registered()
{
    // QPointer turns null when its window is destroyed, so closed windows need no unregistering.
    static QHash<QString, QList<QPointer<QWidget>>> windows;
    return windows;
}

} // namespace

void AccountWindows::Register(QWidget *window, const QString &account)
{
    if (window && !account.isEmpty())
        Registered()[account].append(window);
}

void AccountWindows::Raise(const QString &account)
{
    if (account.isEmpty())
        return;
    // value() gives a copy and adds no entry for an unknown account.
    for (const QPointer<QWidget> &window : Registered().value(account)) {
        if (window)
            Bring(window);
    }
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (!window->parentWidget() && IsAccountWindowTitle(window->windowTitle(), account))
            Bring(window);
    }
}

bool AccountWindows::IsAccountWindowTitle(const QString &title, const QString &account)
{
    return title == account || title == QObject::tr("橙岭工作台 - %1").arg(account);
}

void AccountWindows::Bring(QWidget *window)
{
    // Shows a hidden or minimized window first, as raising and activating have no visible effect
    // on one.
    window->showNormal();
    window->raise();
    window->activateWindow();
}

} // namespace shell
} // namespace Zentrova
