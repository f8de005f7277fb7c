/*
 * Places items from left to right and starts a new line when the next one does not fit. doLayout
 * serves both measuring and placing: heightForWidth runs it without moving anything, setGeometry
 * runs it to set the items' places. A negative spacing is replaced by that of the parent, or
 * failing that by the style's. The layout owns its items until takeAt hands them out.
 */
#include "common/core/ui/FlowLayout.h"

#include <QApplication>
#include <QWidget>

FlowLayout::FlowLayout(QWidget *parent, int margin, int hSpacing, int vSpacing)
    : QLayout(parent)
    , m_hSpace(hSpacing)
    , m_vSpace(vSpacing)
{
    setContentsMargins(margin, margin, margin, margin);
}

FlowLayout::FlowLayout(int margin, int hSpacing, int vSpacing)
    : m_hSpace(hSpacing)
    , m_vSpace(vSpacing)
{
    setContentsMargins(margin, margin, margin, margin);
}

FlowLayout::~FlowLayout()
{
    // takeAt removes the item before it is deleted and returns null once the list is empty, which
    // ends the loop. The widgets behind the items are not deleted here.
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

void FlowLayout::addItem(QLayoutItem *item)
{
    m_itemList.append(item);
}

int FlowLayout::horizontalSpacing() const
{
    return m_hSpace >= 0 ? m_hSpace : smartSpacing(QStyle::PM_LayoutHorizontalSpacing);
}

int FlowLayout::verticalSpacing() const
{
    return m_vSpace >= 0 ? m_vSpace : smartSpacing(QStyle::PM_LayoutVerticalSpacing);
}

int FlowLayout::count() const
{
    return m_itemList.size();
}

QLayoutItem *FlowLayout::itemAt(int index) const
{
    // value() gives null for an index out of range, which is how callers walking a QLayout notice
    // the end.
    return m_itemList.value(index);
}

QLayoutItem *FlowLayout::takeAt(int index)
{
    if (index < 0 || index >= m_itemList.size())
        return nullptr;
    return m_itemList.takeAt(index);
}

Qt::Orientations FlowLayout::expandingDirections() const
{
    return {};
}

bool FlowLayout::hasHeightForWidth() const
{
    return true;
}

int FlowLayout::heightForWidth(int width) const
{
    // The zero height does no harm, since doLayout breaks lines by width alone.
    return doLayout(QRect(0, 0, width, 0), true);
}

void FlowLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    doLayout(rect, false);
}

QSize FlowLayout::sizeHint() const
{
    return minimumSize();
}

QSize FlowLayout::minimumSize() const
{
    // Room for the largest single item is enough, because the others can wrap below it.
    QSize size;
    for (const QLayoutItem *item : m_itemList)
        size = size.expandedTo(item->minimumSize());
    const int margin = uniformMargin();
    return size + QSize(2 * margin, 2 * margin);
}

// The margin when all four are equal, else -1 (what QLayout::margin() gave).
int FlowLayout::uniformMargin() const
{
    const QMargins m = contentsMargins();
    return (m.left() == m.top() && m.top() == m.right() && m.right() == m.bottom()) ? m.left() : -1;
}

int FlowLayout::doLayout(const QRect &rect, bool testOnly) const
{
    const QMargins m = contentsMargins();
    const QRect effective = rect.adjusted(m.left(), m.top(), -m.right(), -m.bottom());
    int x = effective.x();
    int y = effective.y();
    int lineHeight = 0;

    for (QLayoutItem *item : m_itemList) {
        const QWidget *wid = item->widget();
        const QStyle *style = wid ? wid->style() : QApplication::style();
        int spaceX = horizontalSpacing();
        // Still -1 when neither the constructor nor the parent gave a spacing; the style is then
        // asked for the gap between two push buttons.
        if (spaceX == -1)
            spaceX = style->layoutSpacing(QSizePolicy::PushButton, QSizePolicy::PushButton, Qt::Horizontal);
        int spaceY = verticalSpacing();
        if (spaceY == -1)
            spaceY = style->layoutSpacing(QSizePolicy::PushButton, QSizePolicy::PushButton, Qt::Vertical);

        const QSize hint = item->sizeHint();
        // A hidden widget takes no room, not even a gap.
        const bool hidden = wid && wid->isHidden();
        int nextX = x + hint.width() + (hidden ? 0 : spaceX);
        // The gap after the item need not fit. In a width of 100 without margins, with a gap of 5,
        // two items 45 wide end at 95 and share a line; a third would end at 145 and wraps. The
        // check of lineHeight keeps an item wider than the layout on the line it starts, instead
        // of leaving an empty line above it.
        if (nextX - spaceX > effective.right() && lineHeight > 0) {
            x = effective.x();
            y = y + lineHeight + spaceY;
            nextX = x + hint.width() + spaceX;
            lineHeight = 0;
        }
        if (!testOnly)
            item->setGeometry(QRect(QPoint(x, y), hint));
        x = nextX;
        lineHeight = qMax(lineHeight, hint.height());
    }
    return y + lineHeight - rect.y() + m.bottom();
}

int FlowLayout::smartSpacing(QStyle::PixelMetric pm) const
{
    QObject *owner = parent();
    if (!owner)
        return -1;
    if (owner->isWidgetType()) {
        auto *pw = static_cast<QWidget *>(owner);
        return pw->style()->pixelMetric(pm, nullptr, pw);
    }
    // A layout's parent is either a widget or another layout, so the cast holds here.
    return static_cast<QLayout *>(owner)->spacing();
}
