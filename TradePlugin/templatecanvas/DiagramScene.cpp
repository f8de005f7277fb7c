/*
 * Stores the item under a left press together with its frame and compares the two on the release,
 * so that a plain click, which leaves the frame as it was, reports no move.
 */
#include "TradePlugin/templatecanvas/DiagramScene.h"

#include "TradePlugin/templatecanvas/TemplateItemBase.h"

#include <QGraphicsSceneMouseEvent>
#include <QTransform>

namespace Zentrova {
namespace trade {

DiagramScene::DiagramScene(QObject *parent)
    : QGraphicsScene(parent)
{
}

void DiagramScene::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    m_pressedItem =
        dynamic_cast<TemplateItemBase *>(itemAt(event->buttonDownScenePos(Qt::LeftButton), QTransform()));
    if (m_pressedItem && event->button() == Qt::LeftButton) {
        m_pressedFrame = m_pressedItem->GetRect();
        emit itemFocused(m_pressedItem);
        emit itemSelected(true, m_pressedItem);
    } else {
        emit itemFocused(nullptr);
        emit itemSelected(false, nullptr);
    }
    // Must come before the base class passes the press on: the item selects itself in PressAt(),
    // and clearing afterwards would undo that.
    clearSelection();
    QGraphicsScene::mousePressEvent(event);
}

void DiagramScene::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    if (m_pressedItem && event->button() == Qt::LeftButton) {
        if (m_pressedItem->GetRect() != m_pressedFrame)
            emit itemMoved(m_pressedItem, m_pressedFrame);
        m_pressedItem = nullptr;
    }
    QGraphicsScene::mouseReleaseEvent(event);
}

} // namespace trade
} // namespace Zentrova
