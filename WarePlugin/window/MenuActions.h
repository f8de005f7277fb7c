#pragma once

#include <QVariant>

class QAction;
class QMenu;
class QObject;
class QString;

namespace Zentrova {
namespace ware {

// An entry of the goods window's menus running the receiver's slot; a null
// slot gives a disabled entry, its command being still to come. Null for a
// null menu.
QAction *AddMenuAction(QMenu *menu, const QString &text, QObject *receiver, const char *slot,
                       const QVariant &data = QVariant());

} // namespace ware
} // namespace Zentrova
