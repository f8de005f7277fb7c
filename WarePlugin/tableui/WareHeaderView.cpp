/*
 * Turns mouse input on the label row into sorting, resizing or moving of sections, and places the
 * button that clears the filters. A press on a border goes to the base class as a resize; a press
 * on a label sorts at once and is remembered, so that later moves can turn it into a drag. The
 * release moves the section and ends the press. The first four logical columns can neither be
 * dragged nor be dropped on.
 */
#include "WarePlugin/tableui/WareHeaderView.h"

#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

namespace Zentrova {
namespace ware {

namespace {

// The check box, template name, goods number and title stay the first four.
const int kFrozenColumns = 4;
// At y 40 the 20 pixel button ends at 60, inside the 62 pixel height that WareTableView gives its
// headers.
const QPoint kFrozenClearButtonPos(0, 40);
const QSize kClearButtonSize(20, 20);

} // namespace

WareHeaderView::WareHeaderView(Qt::Orientation orientation, QWidget *parent)
    : FilterHeaderView(orientation, parent)
{
    m_clearButton = new QPushButton(viewport());
    m_clearButton->setObjectName(QStringLiteral("clearfilterbutton"));
    m_clearButton->setToolTip(tr("清除筛选条件"));
    m_clearButton->setFixedSize(kClearButtonSize);
    connect(m_clearButton, &QPushButton::clicked, this, &WareHeaderView::OnLabelClicked);
}

WareHeaderView::~WareHeaderView() = default;

void WareHeaderView::SetFrozen(bool frozen)
{
    m_frozen = frozen;
    LayoutFilterEdits();
}

void WareHeaderView::OnLabelClicked()
{
    // Clearing comes before the signal, because WareTableView answers it by reading the filter
    // texts again.
    ClearFilters();
    emit ClickClearFilters();
}

void WareHeaderView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    if (event->pos().y() >= kTitleHeight)
        return;
    // The border is tested before the label, so grabbing an edge resizes and does not sort as
    // well.
    if (BorderAt(event->pos().x()) != -1) {
        m_resizing = true;
        QHeaderView::mousePressEvent(event);
        return;
    }
    const int section = logicalIndexAt(event->pos().x());
    if (section == -1)
        return;
    emit sectionClicked(section);
    m_pressed = section;
    m_pressPos = event->pos();
}

void WareHeaderView::mouseMoveEvent(QMouseEvent *event)
{
    if (event->pos().x() < 0)
        return;
    // While a label is pressed the base class sees no moves; the drag is handled here alone.
    if (m_pressed != -1) {
        DragTo(event->pos());
        return;
    }
    const bool onBorder = m_resizing || BorderAt(event->pos().x()) != -1;
    viewport()->setCursor(onBorder ? Qt::SplitHCursor : Qt::PointingHandCursor);
    QHeaderView::mouseMoveEvent(event);
}

void WareHeaderView::mouseReleaseEvent(QMouseEvent *event)
{
    viewport()->unsetCursor();
    // moveSection takes visual positions, while the press and the target are kept as logical
    // indexes, which stay valid however the sections are ordered. EndPress has to follow, as it
    // clears both.
    if (m_moving && m_target != -1 && m_target != m_pressed)
        moveSection(visualIndex(m_pressed), visualIndex(m_target));
    EndPress();
    m_resizing = false;
    QHeaderView::mouseReleaseEvent(event);
}

void WareHeaderView::LayoutSection(int visual)
{
    if (m_frozen && visual == 0 && HideEditOfHidden(logicalIndex(visual))) {
        m_clearButton->move(kFrozenClearButtonPos);
        return;
    }
    FilterHeaderView::LayoutSection(visual);
}

bool WareHeaderView::IsFrozenColumn(int logicalIndex)
{
    return logicalIndex >= 0 && logicalIndex < kFrozenColumns;
}

void WareHeaderView::DragTo(const QPoint &pos)
{
    // The distance counts only until the drag has begun: 3 pixels across and 4 down make 7. After
    // that the smallest move updates the target, even back near the press.
    if (!m_moving && (pos - m_pressPos).manhattanLength() < QApplication::startDragDistance())
        return;
    viewport()->setCursor(Qt::ClosedHandCursor);
    const int under = logicalIndexAt(pos.x());
    if (IsFrozenColumn(m_pressed))
        return;
    if (IsFrozenColumn(under)) {
        // Dropped here, the column stays where it was.
        m_target = -1;
        return;
    }
    m_moving = true;
    // Past the last section the previous target stays. Dragging column 6 over 8 and on into empty
    // space still drops it on 8; going back over column 2 resets the target to -1.
    if (under != -1)
        m_target = under;
    ShowDragIndicator(pos.x());
}

// The pressed label, darkened and see-through, follows the mouse.
void WareHeaderView::ShowDragIndicator(int x)
{
    if (!m_dragIndicator) {
        m_dragIndicator = new QLabel(viewport());
        m_dragIndicator->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto *opacity = new QGraphicsOpacityEffect(m_dragIndicator);
        opacity->setOpacity(0.75);
        m_dragIndicator->setGraphicsEffect(opacity);
    }
    if (m_dragIndicator->isHidden()) {
        QPixmap pixmap(sectionSize(m_pressed), kTitleHeight - 1);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paintSection(&painter, pixmap.rect(), m_pressed);
        painter.fillRect(pixmap.rect(), QColor(0, 0, 0, 45));
        painter.end();
        m_dragIndicator->setPixmap(pixmap);
        m_dragIndicator->resize(pixmap.size());
        m_dragIndicator->show();
        m_dragIndicator->raise();
    }
    // Keeps the grabbed point under the mouse: a press at 230 in a section starting at 200 is 30
    // in, so with the mouse at 300 the label starts at 270.
    m_dragIndicator->move(x - (m_pressPos.x() - sectionViewportPosition(m_pressed)), 0);
}

void WareHeaderView::EndPress()
{
    m_pressed = -1;
    m_target = -1;
    m_moving = false;
    if (m_dragIndicator)
        m_dragIndicator->hide();
}

} // namespace ware
} // namespace Zentrova
