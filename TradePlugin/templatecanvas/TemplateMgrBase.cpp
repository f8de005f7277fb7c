/*
 * Finds the stack by type among direct children, so a nested widget's stack is not taken.
 */
#include "TradePlugin/templatecanvas/TemplateMgrBase.h"

#include <QUndoStack>

namespace Zentrova {
namespace trade {

QUndoStack *TemplateMgrBase::UndoStack() const
{
    return findChild<QUndoStack *>(QString(), Qt::FindDirectChildrenOnly);
}

} // namespace trade
} // namespace Zentrova
