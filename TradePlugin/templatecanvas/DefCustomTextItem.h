#pragma once

#include <QGraphicsTextItem>
#include <QRectF>

namespace Zentrova {
namespace trade {

// The in-place editor of a custom text item: the editors lay it over the item
// being edited and take its text back when it loses the focus.
class DefCustomTextItem : public QGraphicsTextItem
{
    Q_OBJECT

public:
    DefCustomTextItem(QGraphicsItem *parent, QGraphicsScene *scene);

    void StartEdit();

    // The frame of the item being edited, set by the editor.
    QRectF m_rect = QRectF(0, 0, 100, 35);

signals:
    void lostFocus(DefCustomTextItem *item);

protected:
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;
};

} // namespace trade
} // namespace Zentrova
