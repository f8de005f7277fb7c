/*
 * Shows an item on the canvas on redo and takes it off on undo, both through ShowTemplateItem.
 * Pushing the command on a QUndoStack calls redo, so the push itself makes the item appear.
 */
#include "TradePlugin/templatecanvas/AddCommand.h"

#include "TradePlugin/templatecanvas/TemplateItemShow.h"

#include <QGraphicsScene>

namespace Zentrova {
namespace trade {

AddCommand::AddCommand(QGraphicsScene *scene, TemplateItemBase *item, TemplateMgrBase *mgr, QUndoCommand *parent)
    : QUndoCommand(parent)
    , m_item(item)
    , m_scene(scene)
    , m_mgr(mgr)
{
    if (m_scene)
        m_scene->update();
}

void AddCommand::undo()
{
    ShowTemplateItem(m_scene, m_item, m_mgr, false);
}

void AddCommand::redo()
{
    ShowTemplateItem(m_scene, m_item, m_mgr, true);
    if (m_scene)
        m_scene->clearSelection();
}

} // namespace trade
} // namespace Zentrova
