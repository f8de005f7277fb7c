/*
 * Declares an item that adds no state of its own and only connects Qt's virtual functions to the
 * inherited frame handling.
 */
#pragma once

#include "TradePlugin/templatecanvas/TemplateItemBase.h"

namespace Zentrova {
namespace trade {

// An item of the waybill template editor.
class CustomItem : public TemplateItemBase
{
public:
    CustomItem();

    QRectF boundingRect() const override;
    // Qt uses the shape for hit tests and boundingRect for repainting, so painting must stay
    // within the latter.
    QPainterPath shape() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

protected:
    void hoverMoveEvent(QGraphicsSceneHoverEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;
};

} // namespace trade
} // namespace Zentrova
