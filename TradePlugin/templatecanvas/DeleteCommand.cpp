/*
 * Hides and shows a field through ShowTemplateItem() with opposite flags; pushing the command on a
 * QUndoStack runs redo() at once, so the push itself takes the field off.
 */
#include "TradePlugin/templatecanvas/DeleteCommand.h"

#include "TradePlugin/templatecanvas/TemplateItemShow.h"

#include <QGraphicsScene>

namespace Zentrova {
namespace trade {

DeleteCommand::DeleteCommand(QGraphicsScene *scene, TemplateItemBase *item, TemplateMgrBase *mgr, QUndoCommand *parent)
    : QUndoCommand(parent)
    , m_item(item)
    , m_scene(scene)
    , m_mgr(mgr)
{
}

void DeleteCommand::undo()
{
    ShowTemplateItem(m_scene, m_item, m_mgr, true);
}

void DeleteCommand::redo()
{
    ShowTemplateItem(m_scene, m_item, m_mgr, false);
}

} // namespace trade
} // namespace Zentrova
