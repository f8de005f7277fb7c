/*
 * A red-framed text item that can be edited from StartEdit, or a double click, until it loses the
 * focus, which it reports through lostFocus.
 */
#include "TradePlugin/templatecanvas/DefCustomTextItem.h"

#include <QGraphicsScene>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QTextCursor>

namespace Zentrova {
namespace trade {

DefCustomTextItem::DefCustomTextItem(QGraphicsItem *parent, QGraphicsScene *scene)
    : QGraphicsTextItem(parent)
{
    setFlags(ItemIsSelectable | ItemIsFocusable);
    if (scene)
        scene->addItem(this);
}

void DefCustomTextItem::StartEdit()
{
    if (textInteractionFlags() == Qt::NoTextInteraction)
        setTextInteractionFlags(Qt::TextEditorInteraction);
    setFocus(Qt::OtherFocusReason);
    QTextCursor cursor = textCursor();
    // The anchor stays put, so the text from the cursor to the end gets selected: "bcd" of "abcd"
    // with the cursor after the a.
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

void DefCustomTextItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *widget)
{
    painter->setPen(QPen(QColor(255, 0, 0), 1, Qt::SolidLine));
    // Three pixels inside each edge: 100 by 40 gives a frame of 94 by 34.
    painter->drawRect(QRectF(3, 3, m_rect.width() - 6, m_rect.height() - 6));
    // a plain option, so that the base draws no selection or focus frame
    QStyleOptionGraphicsItem plain;
    if (widget)
        plain.initFrom(widget);
    plain.state = QStyle::State_None;
    QGraphicsTextItem::paint(painter, &plain, widget);
}

void DefCustomTextItem::focusOutEvent(QFocusEvent *event)
{
    setTextInteractionFlags(Qt::NoTextInteraction);
    QTextCursor cursor = textCursor();
    cursor.clearSelection();
    setTextCursor(cursor);
    // The base handler still runs on this item afterwards, so a directly connected slot must not
    // delete it.
    emit lostFocus(this);
    QGraphicsTextItem::focusOutEvent(event);
}

void DefCustomTextItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    // Runs first, so that the base handles the double click with text editing already on.
    StartEdit();
    QGraphicsTextItem::mouseDoubleClickEvent(event);
}

} // namespace trade
} // namespace Zentrova
