/*
 * Draws a delete button on each row and turns a left press on it into a signal with the row
 * number. Painting and hit testing both take the button's place from DeleteButtonRect, so the
 * drawn and the clickable area agree.
 */
#include "shell/loginui/ComboBoxItemDelegate.h"

#include <QMouseEvent>
#include <QPainter>

namespace Zentrova {
namespace shell {

ComboBoxItemDelegate::ComboBoxItemDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
    , m_deleteButton(QStringLiteral(":/images/delBtn_normal.png"))
{
}

ComboBoxItemDelegate::~ComboBoxItemDelegate() = default;

QRect ComboBoxItemDelegate::DeleteButtonRect(const QRect &itemRect)
{
    // QRect's bottom() is top plus height minus 1, hence the + 1. A row 30 high at top 0 gets its
    // button at y = 15 - 8 = 7.
    const int height = itemRect.bottom() - itemRect.top() + 1;
    return QRect(itemRect.right() - 21, itemRect.top() + height / 2 - 8, 16, 16);
}

void ComboBoxItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                 const QModelIndex &index) const
{
    QStyleOptionViewItem itemOption(option);
    // Without the focus state the style draws no focus frame round the row.
    itemOption.state &= ~QStyle::State_HasFocus;
    QStyledItemDelegate::paint(painter, itemOption, index);
    painter->drawPixmap(DeleteButtonRect(option.rect), m_deleteButton);
}

bool ComboBoxItemDelegate::editorEvent(QEvent *event, QAbstractItemModel *model,
                                       const QStyleOptionViewItem &option, const QModelIndex &index)
{
    if (index.row() < 0 || index.column() < 0 || !index.model())
        return false;
    if (event->type() != QEvent::MouseButtonPress)
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    const auto *press = static_cast<QMouseEvent *>(event);
    if (press->button() != Qt::LeftButton || !DeleteButtonRect(option.rect).contains(press->pos()))
        return false;
    emit DelBtnClicked(index.row());
    return true;
}

} // namespace shell
} // namespace Zentrova
