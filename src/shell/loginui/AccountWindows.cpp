#include "shell/loginui/AccountWindows.h"

#include "platform/x11embed/X11Desktop.h"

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

// The request comes from another process: Qt's own activation would go out
// with this process's last event time, which an X server or a window manager
// refuses when another program took the focus since.
void AccountWindows::Bring(QWidget *window)
{
    window->showNormal();
    window->raise();
    window->activateWindow();
    x11embed::X11Desktop::Activate(quint32(window->winId()));
}

} // namespace shell
} // namespace Zentrova
