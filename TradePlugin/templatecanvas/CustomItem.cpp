/*
 * Forwards Qt's geometry, paint and mouse calls to the frame helpers of the base, with positions
 * in item coordinates.
 */
#include "TradePlugin/templatecanvas/CustomItem.h"

#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>

namespace Zentrova {
namespace trade {

CustomItem::CustomItem() = default;

QRectF CustomItem::boundingRect() const
{
    return GetRect();
}

QPainterPath CustomItem::shape() const
{
    return FrameShape();
}

void CustomItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    PaintFrame(painter);
}

void CustomItem::hoverMoveEvent(QGraphicsSceneHoverEvent *event)
{
    HoverAt(event->pos());
}

void CustomItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    // Qt's default handler is not called, so the event stays accepted and the item keeps receiving
    // the moves of this press.
    PressAt(event->pos());
}

void CustomItem::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    DragTo(event->pos());
}

void CustomItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *)
{
    EditOnDoubleClick();
}

} // namespace trade
} // namespace Zentrova
