/*
 * Paints a push button into one column of a table and turns the mouse on it into a signal with the
 * row. Painting and hit testing both take their rectangle from ButtonRect, so the clickable area
 * matches the drawn one. The pressed look is kept per index in m_buttons, where editorEvent
 * changes it and paint reads it.
 */
#include "TradePlugin/window/SenderTableDelegate.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

namespace Zentrova {
namespace trade {

SenderTableDelegate::SenderTableDelegate(QObject *parent)
    : QItemDelegate(parent)
{
}

QRect SenderTableDelegate::ButtonRect(const QRect &cell)
{
    // Both corner points are inclusive. A cell with left 0 and width 100 has right 99, so the
    // button runs from x = 4 to 99 - 50 - 4 = 45.
    return QRect(QPoint(cell.left() + 4, cell.top() + 4),
                 QPoint(cell.right() - cell.width() / 2 - 4, cell.bottom() - 4));
}

QStyleOptionButton &SenderTableDelegate::ButtonOf(const QModelIndex &index) const
{
    // Made at first use, by paint or editorEvent. The result refers into the map, so a state set
    // through it lasts until the next call.
    auto it = m_buttons.find(index);
    if (it == m_buttons.end()) {
        QStyleOptionButton button;
        button.text = tr("修改");
        button.state = QStyle::State_Enabled;
        it = m_buttons.insert(index, button);
    }
    return it.value();
}

void SenderTableDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (index.column() != ButtonColumn) {
        QItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionButton &button = ButtonOf(index);
    button.rect = ButtonRect(option.rect);
    // Filled before the button is drawn, since the button covers only part of the cell.
    if (option.state & QStyle::State_Selected)
        painter->fillRect(option.rect, option.palette.highlight());
    QApplication::style()->drawControl(QStyle::CE_PushButton, &button, painter);
}

// Every event is taken, so that no cell starts an editor.
bool SenderTableDelegate::editorEvent(QEvent *event, QAbstractItemModel *, const QStyleOptionViewItem &option,
                                      const QModelIndex &index)
{
    const bool press = event->type() == QEvent::MouseButtonPress;
    const bool release = event->type() == QEvent::MouseButtonRelease;
    if (index.column() != ButtonColumn || !(press || release))
        return true;
    // The cast holds because the test above lets only mouse presses and releases through.
    const auto *mouse = static_cast<QMouseEvent *>(event);
    if (!ButtonRect(option.rect).contains(mouse->pos()))
        return true;
    QStyleOptionButton &button = ButtonOf(index);
    if (press) {
        button.state |= QStyle::State_Sunken;
    } else {
        button.state &= ~QStyle::State_Sunken;
        emit ModifySenderInfo(index.row());
    }
    return true;
}

} // namespace trade
} // namespace Zentrova
