#include "WarePlugin/tableui/WareHeaderView.h"

#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyleOption>

namespace Zentrova {
namespace ware {

namespace {

// The check box, template name, goods number and title stay the first four.
const int kFrozenColumns = 4;
const QPoint kFrozenClearButtonPos(0, 40);
const QSize kClearButtonSize(20, 20);

} // namespace

WareHeaderView::WareHeaderView(Qt::Orientation orientation, QWidget *parent)
    : QHeaderView(orientation, parent)
{
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
    setSectionsMovable(true);
    // Labels sort on the press; a clickable header would click again on the
    // release and turn the order back.
    setSectionsClickable(false);
    setDragEnabled(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::InternalMove);
    connect(this, &QHeaderView::sectionCountChanged, this, &WareHeaderView::OnSectionCountChanged);
    connect(this, &QHeaderView::sectionMoved, this, &WareHeaderView::OnSectionMove);
    connect(this, &QHeaderView::sectionResized, this, &WareHeaderView::OnSectionResized);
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

QMap<int, QLineEdit *> WareHeaderView::FilterEdits() const
{
    return m_edits;
}

void WareHeaderView::LayoutFilterEdits()
{
    for (int visual = 0; visual < count(); ++visual)
        LayoutSection(visual);
}

void WareHeaderView::ClearFilters()
{
    m_clearing = true;
    for (QLineEdit *edit : qAsConst(m_edits))
        edit->clear();
    m_clearing = false;
}

QRect WareHeaderView::FilterEditRect(int logicalIndex) const
{
    return QRect(sectionViewportPosition(logicalIndex) + 2, kLabelHeight, sectionSize(logicalIndex) - 4, kEditHeight);
}

void WareHeaderView::OnSectionResized(int, int, int)
{
    LayoutFilterEdits();
}

void WareHeaderView::OnSectionCountChanged(int, int)
{
    LayoutFilterEdits();
}

void WareHeaderView::OnSectionMove(int, int, int)
{
    LayoutFilterEdits();
}

void WareHeaderView::OnEditReturnPressed()
{
    emit FindEditTextChanged();
}

void WareHeaderView::OnEditTextChanged(const QString &)
{
    if (!m_clearing)
        emit FindEditTextChanged();
}

void WareHeaderView::OnLabelClicked()
{
    ClearFilters();
    emit ClickClearFilters();
}

void WareHeaderView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    if (event->pos().y() >= kLabelHeight)
        return;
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
    if (m_moving && m_target != -1 && m_target != m_pressed)
        moveSection(visualIndex(m_pressed), visualIndex(m_target));
    EndPress();
    m_resizing = false;
    QHeaderView::mouseReleaseEvent(event);
}

// Labels only in the top band; the band below stays free for the edits.
void WareHeaderView::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    const int first = visualIndexAt(event->rect().left());
    int last = visualIndexAt(event->rect().right());
    if (last == -1)
        last = count() - 1;
    for (int visual = first; first != -1 && visual <= last; ++visual) {
        const int logical = logicalIndex(visual);
        if (isSectionHidden(logical))
            continue;
        const QVariant font = model() ? model()->headerData(logical, orientation(), Qt::FontRole) : QVariant();
        painter.save();
        painter.setFont(font.canConvert<QFont>() ? qvariant_cast<QFont>(font) : this->font());
        paintSection(&painter, QRect(sectionViewportPosition(logical), 0, sectionSize(logical), kLabelHeight), logical);
        painter.restore();
    }
    PaintEmptyArea(painter);
}

void WareHeaderView::LayoutSection(int visual)
{
    const int column = logicalIndex(visual);
    // Hiding a section first shrinks it to nothing, and only that is announced.
    if (isSectionHidden(column) || sectionSize(column) <= 0) {
        // A hidden column filters nothing; emptying its edit reports the change.
        if (QLineEdit *edit = m_edits.value(column)) {
            edit->hide();
            edit->clear();
        }
        return;
    }
    if (m_frozen && visual == 0) {
        m_clearButton->move(kFrozenClearButtonPos);
        return;
    }
    QLineEdit *edit = FilterEdit(column);
    edit->setGeometry(FilterEditRect(column));
    edit->show();
}

QLineEdit *WareHeaderView::FilterEdit(int logicalIndex)
{
    QLineEdit *edit = m_edits.value(logicalIndex);
    if (!edit) {
        edit = new QLineEdit(viewport());
        edit->setToolTip(tr("这里输入筛选条件，回车后显示结果列表"));
        connect(edit, &QLineEdit::textChanged, this, &WareHeaderView::OnEditTextChanged);
        m_edits.insert(logicalIndex, edit);
    }
    return edit;
}

void WareHeaderView::PaintEmptyArea(QPainter &painter) const
{
    const int end = length() - offset();
    if (end >= viewport()->width())
        return;
    QStyleOption option;
    option.initFrom(this);
    option.rect = QRect(end, 0, viewport()->width() - end, kLabelHeight);
    style()->drawControl(QStyle::CE_HeaderEmptyArea, &option, &painter, this);
}

int WareHeaderView::BorderAt(int x) const
{
    const int visual = visualIndexAt(x);
    if (visual == -1)
        return -1;
    const int logical = logicalIndex(visual);
    const int start = sectionViewportPosition(logical);
    const int grip = style()->pixelMetric(QStyle::PM_HeaderGripMargin, nullptr, this);
    int handle = -1;
    if (x < start + grip) {
        // The border on the left belongs to the shown section before.
        for (int before = visual - 1; before >= 0 && handle == -1; --before) {
            if (!isSectionHidden(logicalIndex(before)))
                handle = logicalIndex(before);
        }
    } else if (x > start + sectionSize(logical) - grip) {
        handle = logical;
    }
    return handle != -1 && sectionResizeMode(handle) == QHeaderView::Interactive ? handle : -1;
}

bool WareHeaderView::IsFrozenColumn(int logicalIndex)
{
    return logicalIndex >= 0 && logicalIndex < kFrozenColumns;
}

void WareHeaderView::DragTo(const QPoint &pos)
{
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
        QPixmap pixmap(sectionSize(m_pressed), kLabelHeight - 1);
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
