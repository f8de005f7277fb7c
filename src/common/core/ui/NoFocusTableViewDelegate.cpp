/*
 * Clears the focus state on a copy of the option before the standard painting, so selection and
 * other states still show and the caller's option stays unchanged.
 */
#include "common/core/ui/NoFocusTableViewDelegate.h"

namespace Zentrova {
namespace core {
namespace ui {

void NoFocusTableViewDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                     const QModelIndex &index) const
{
    QStyleOptionViewItem withoutFocus(option);
    withoutFocus.state &= ~QStyle::State_HasFocus;
    QStyledItemDelegate::paint(painter, withoutFocus, index);
}

} // namespace ui
} // namespace core
} // namespace Zentrova
