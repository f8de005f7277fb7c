/*
 * Sets an item's whole frame, position and size together, so one command serves moves and resizes
 * alike.
 */
#include "TradePlugin/templatecanvas/MoveCommand.h"

#include "TradePlugin/templatecanvas/TemplateItemBase.h"

#include <QGraphicsScene>

namespace Zentrova {
namespace trade {

MoveCommand::MoveCommand(TemplateItemBase *item, const QRectF &oldFrame, QUndoCommand *parent)
    : QUndoCommand(parent)
    , m_item(item)
    , m_oldFrame(oldFrame)
    , m_newFrame(item->GetRect())
{
}

void MoveCommand::undo()
{
    Show(m_oldFrame);
}

void MoveCommand::redo()
{
    Show(m_newFrame);
}

// Any id other than -1 makes QUndoStack offer the next command with the same id to mergeWith(),
// whose refusal keeps both on the stack.
int MoveCommand::id() const
{
    return 1234;
}

bool MoveCommand::mergeWith(const QUndoCommand *)
{
    return false;
}

void MoveCommand::Show(const QRectF &frame)
{
    m_item->SetRect(frame.x(), frame.y(), frame.width(), frame.height());
    // there and back again, so that the scene registers the new geometry
    m_item->moveBy(1, 0);
    m_item->moveBy(-1, 0);
    m_item->update();
    if (m_item->scene())
        m_item->scene()->update();
}

} // namespace trade
} // namespace Zentrova
