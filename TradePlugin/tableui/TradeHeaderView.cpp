/*
 * Tells title clicks from column moves and border resizes, and places the clear button and the
 * indented edit of the first section. A left press on the title band sets m_pressed or m_resizing
 * and a move may set m_dragged; the release decides from m_pressed and m_dragged, then resets all
 * three. Both the button and the table view clear the filters through OnLabelClicked.
 */
#include "TradePlugin/tableui/TradeHeaderView.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>

namespace Zentrova {
namespace trade {

namespace {

// The button ends at 40 + 14 = 54, within the height of 62 the table view gives the header.
const int kClearButtonTop = 40;
const int kFirstEditIndent = 16;
const QSize kClearButtonSize(14, 14);

} // namespace

TradeHeaderView::TradeHeaderView(Qt::Orientation orientation, QWidget *parent)
    : FilterHeaderView(orientation, parent)
{
    setToolTip(tr("可拖动"));
    m_clearButton = new QPushButton(viewport());
    m_clearButton->setObjectName(QStringLiteral("clearfilterbutton"));
    m_clearButton->setToolTip(tr("清除筛选条件"));
    m_clearButton->setFixedSize(kClearButtonSize);
    connect(m_clearButton, &QPushButton::clicked, this, &TradeHeaderView::OnLabelClicked);
}

TradeHeaderView::~TradeHeaderView() = default;

QRect TradeHeaderView::FilterEditRect(int logicalIndex) const
{
    QRect rect = FilterHeaderView::FilterEditRect(logicalIndex);
    // Tested by visual position, so the indent goes to whichever section stands first.
    if (visualIndex(logicalIndex) == 0)
        rect.setLeft(rect.left() + kFirstEditIndent);
    return rect;
}

void TradeHeaderView::OnLabelClicked()
{
    ClearFilters();
    emit FindEditTextChanged();
}

// A title reports a click when it is let go where it was pressed, unless the
// press moved or resized a column: either must leave the list's order alone.
// The filter band below is the edits'.
void TradeHeaderView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    if (event->pos().y() >= kTitleHeight)
        return;
    m_resizing = BorderAt(event->pos().x()) != -1;
    // A press on a border leaves no pressed title, so its release can't count as a click.
    m_pressed = m_resizing ? -1 : logicalIndexAt(event->pos());
    m_pressPos = event->pos();
    m_dragged = false;
    QHeaderView::mousePressEvent(event);
}

void TradeHeaderView::mouseMoveEvent(QMouseEvent *event)
{
    if (m_resizing) {
        viewport()->setCursor(Qt::SplitHCursor);
    } else if (event->buttons() & Qt::LeftButton && m_pressed != -1) {
        // Shorter moves are kept from the base, so a slightly shaky click doesn't start moving the
        // section.
        if ((event->pos() - m_pressPos).manhattanLength() < QApplication::startDragDistance())
            return;
        m_dragged = true;
        // m_dragged is already set here, so a refused move doesn't end as a click either.
        if (MovesFirstColumn(event->pos())) {
            event->ignore();
            return;
        }
        viewport()->setCursor(Qt::ClosedHandCursor);
    } else {
        viewport()->setCursor(BorderAt(event->pos().x()) != -1 ? Qt::SplitHCursor : Qt::PointingHandCursor);
    }
    QHeaderView::mouseMoveEvent(event);
}

void TradeHeaderView::mouseReleaseEvent(QMouseEvent *event)
{
    // Worked out before the fields are reset, and emitted only after the base has finished its own
    // release handling.
    const int clicked = m_dragged || logicalIndexAt(event->pos()) != m_pressed ? -1 : m_pressed;
    viewport()->unsetCursor();
    m_pressed = -1;
    m_resizing = false;
    m_dragged = false;
    QHeaderView::mouseReleaseEvent(event);
    if (clicked != -1)
        emit sectionClicked(clicked);
}

void TradeHeaderView::LayoutSection(int visual)
{
    const int column = logicalIndex(visual);
    if (visual == 0 && HideEditOfHidden(column))
        m_clearButton->move(sectionViewportPosition(column) + 2, kClearButtonTop);
    FilterHeaderView::LayoutSection(visual);
}

bool TradeHeaderView::MovesFirstColumn(const QPoint &pos) const
{
    // Besides column 0 this catches -1, which logicalIndexAt gives where there is no section, such
    // as past the last one.
    return m_pressed <= 0 || logicalIndexAt(pos) <= 0;
}

} // namespace trade
} // namespace Zentrova
