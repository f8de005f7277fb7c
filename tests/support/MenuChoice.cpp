#include "support/MenuChoice.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTimer>

namespace Zentrova {
namespace test {

void ChooseMenuEntry(const QString &text)
{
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

} // namespace test
} // namespace Zentrova
