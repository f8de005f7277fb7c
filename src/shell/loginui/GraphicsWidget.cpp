/*
 * Embeds a widget in a graphics scene and limits where it can be moved. A new position passes
 * through itemChange, where KeptInsideScene corrects it before it is applied.
 */
#include "shell/loginui/GraphicsWidget.h"

#include <QGraphicsScene>
#include <QPainter>

namespace Zentrova {
namespace shell {

GraphicsWidget::GraphicsWidget(QGraphicsItem *parent, Qt::WindowFlags flags)
    : QGraphicsProxyWidget(parent, flags)
{
}

GraphicsWidget::~GraphicsWidget() = default;

void GraphicsWidget::resizeEvent(QGraphicsSceneResizeEvent *event)
{
    // The cache is rebuilt at the new size.
    setCacheMode(QGraphicsItem::NoCache);
    setCacheMode(QGraphicsItem::ItemCoordinateCache);
    QGraphicsProxyWidget::resizeEvent(event);
}

void GraphicsWidget::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    painter->setRenderHint(QPainter::Antialiasing, false);
    QGraphicsProxyWidget::paint(painter, option, widget);
}

QVariant GraphicsWidget::itemChange(GraphicsItemChange change, const QVariant &value)
{
    // This change is announced before the move, and the value returned becomes the position.
    // Without a scene there are no bounds to apply.
    if (change == ItemPositionChange && scene())
        return KeptInsideScene(value.toPointF());
    return QGraphicsProxyWidget::itemChange(change, value);
}

QPointF GraphicsWidget::KeptInsideScene(const QPointF &position) const
{
    const QRectF item = boundingRect();
    const QRectF sceneRect = scene()->sceneRect();
    QPointF kept = position;
    // With a scene from 0 to 800 and an item from 0 to 640, x = 200 would put the right edge at
    // 840, so x becomes 800 - 640 = 160.
    if (kept.x() + item.left() < sceneRect.left())
        kept.setX(sceneRect.left() - item.left());
    else if (kept.x() + item.right() >= sceneRect.right())
        kept.setX(sceneRect.right() - item.right());
    if (kept.y() + item.top() < sceneRect.top())
        kept.setY(sceneRect.top() - item.top());
    else if (kept.y() + item.bottom() >= sceneRect.bottom())
        kept.setY(sceneRect.bottom() - item.bottom());
    return kept;
}

} // namespace shell
} // namespace Zentrova
