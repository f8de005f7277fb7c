/*
 * Works popup menus whose opening call blocks: a 10 ms timer started beforehand fires in the
 * menu's own event loop, triggers the action of the wanted text and closes the menu, so that the
 * blocked call returns.
 */
#include "support/MenuChoice.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTimer>

namespace Zentrova {
namespace test {

void ChooseMenuEntry(const QString &text)
{
    // On the heap because this function returns before the menu opens; it goes on polling until a
    // menu shows, then deletes itself.
    auto *timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, text] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction *action : menu->actions()) {
            if (action->text() == text)
                action->trigger();
        }
        menu->close();
        timer->deleteLater();
    });
    timer->start(10);
}

QStringList EntriesOfMenuShownBy(const std::function<void()> &open, const QString &choose,
                                 const std::function<void(QMenu *)> &look)
{
    QStringList shown;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        // Stopped before look and trigger run: either may spin an event loop, in which a further
        // tick would list the same menu twice.
        poll.stop();
        if (look)
            look(menu);
        QAction *chosen = nullptr;
        for (QAction *action : menu->actions()) {
            if (action->isSeparator())
                continue;
            shown << (action->isEnabled() ? QString() : QStringLiteral("~")) + action->text();
            if (action->text() == choose)
                chosen = action;
        }
        if (chosen)
            chosen->trigger();
        menu->close();
    });
    poll.start(10);
    open();
    return shown;
}

} // namespace test
} // namespace Zentrova
