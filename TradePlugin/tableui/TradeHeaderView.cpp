#include "TradePlugin/tableui/TradeHeaderView.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>

namespace Zentrova {
namespace trade {

namespace {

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
    if (visualIndex(logicalIndex) == 0)
        rect.setLeft(rect.left() + kFirstEditIndent);
    return rect;
}

void TradeHeaderView::OnLabelClicked()
{
    ClearFilters();
    emit FindEditTextChanged();
}

// The title band reports the press at once, also when it starts a move or
// a resize; the filter band below is the edits'.
void TradeHeaderView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    if (event->pos().y() >= kTitleHeight)
        return;
    emit sectionClicked(logicalIndexAt(event->pos()));
    m_resizing = BorderAt(event->pos().x()) != -1;
    m_pressed = m_resizing ? -1 : logicalIndexAt(event->pos());
    m_pressPos = event->pos();
    QHeaderView::mousePressEvent(event);
}

void TradeHeaderView::mouseMoveEvent(QMouseEvent *event)
{
    if (m_resizing) {
        viewport()->setCursor(Qt::SplitHCursor);
    } else if (event->buttons() & Qt::LeftButton && m_pressed != -1) {
        if ((event->pos() - m_pressPos).manhattanLength() < QApplication::startDragDistance())
            return;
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
    viewport()->unsetCursor();
    m_pressed = -1;
    m_resizing = false;
    QHeaderView::mouseReleaseEvent(event);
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
    return m_pressed <= 0 || logicalIndexAt(pos) <= 0;
}

} // namespace trade
} // namespace Zentrova
