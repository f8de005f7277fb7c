/*
 * Hands Qt's item events to the frame helpers of TemplateItemBase in item coordinates; the mouse
 * handlers do not call QGraphicsItem's own, so selecting and dragging follow those helpers alone.
 */
#include "TradePlugin/templatecanvas/TemplateItem.h"

#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>

namespace Zentrova {
namespace trade {

TemplateItem::TemplateItem() = default;

QRectF TemplateItem::boundingRect() const
{
    // Follows the frame, so any change of it must be announced with prepareGeometryChange() first,
    // as SetRect() does.
    return GetRect();
}

QPainterPath TemplateItem::shape() const
{
    return FrameShape();
}

void TemplateItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    PaintFrame(painter);
}

void TemplateItem::hoverMoveEvent(QGraphicsSceneHoverEvent *event)
{
    HoverAt(event->pos());
}

void TemplateItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    PressAt(event->pos());
}

void TemplateItem::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    DragTo(event->pos());
}

void TemplateItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *)
{
    if (GetItemInfo().type == QLatin1String("QXLogo"))
        return;
    EditOnDoubleClick();
}

} // namespace trade
} // namespace Zentrova
