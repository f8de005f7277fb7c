#include "WarePlugin/tableui/RowNumberHeaderView.h"

#include <QEvent>

namespace Zentrova {
namespace ware {

RowNumberHeaderView::RowNumberHeaderView(QWidget *parent)
    : QHeaderView(Qt::Vertical, parent)
{
    // As a table view's own row header.
    setSectionsClickable(true);
    setHighlightSections(true);
}

QSize RowNumberHeaderView::sizeHint() const
{
    const int digits = Digits();
    if (digits != m_hintDigits) {
        m_hint = QHeaderView::sizeHint();
        m_hintDigits = digits;
    }
    return m_hint;
}

bool RowNumberHeaderView::event(QEvent *event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        m_hintDigits = -1;
    return QHeaderView::event(event);
}

// No rows measure apart from any count of them.
int RowNumberHeaderView::Digits() const
{
    return count() == 0 ? 0 : QString::number(count()).size();
}

} // namespace ware
} // namespace Zentrova
