/*
 * Decides from the class of goods being shown whether an item opens for editing and which title
 * the dialog gets.
 */
#include "WarePlugin/commands/StoredWareEditing.h"

#include <QCoreApplication>

namespace Zentrova {
namespace ware {

bool StoredWareEditing::Opens(WARE_CLASS current)
{
    return current != WARE_CLASS_RECYCLE;
}

QString StoredWareEditing::Title(WARE_CLASS current)
{
    if (current != WARE_CLASS_TEMPLATE)
        return QString();
    return QCoreApplication::translate("Zentrova::ware::WareMainWidget", "编辑模板");
}

} // namespace ware
} // namespace Zentrova
