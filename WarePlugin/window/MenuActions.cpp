/*
 * Builds one menu entry with its text, slot and data, so that the goods window's menus wire,
 * disable and tag their entries in one way.
 */
#include "WarePlugin/window/MenuActions.h"

#include <QAction>
#include <QMenu>

namespace Zentrova {
namespace ware {

QAction *AddMenuAction(QMenu *menu, const QString &text, QObject *receiver, const char *slot, const QVariant &data)
{
    if (!menu)
        return nullptr;
    QAction *action = menu->addAction(text);
    if (slot)
        QObject::connect(action, SIGNAL(triggered()), receiver, slot);
    action->setEnabled(slot != nullptr);
    if (data.isValid())
        action->setData(data);
    return action;
}

} // namespace ware
} // namespace Zentrova
