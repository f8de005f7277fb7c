#include "TradePlugin/tableui/TradeHeaderView.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyleOption>

namespace Zentrova {
namespace trade {

namespace {

const int kClearButtonTop = 40;
const int kFirstEditIndent = 16;
const QSize kClearButtonSize(14, 14);

} // namespace

TradeHeaderView::TradeHeaderView(Qt::Orientation orientation, QWidget *parent)
    : QHeaderView(orientation, parent)
{
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
    setSectionsMovable(true);
    // The press reports the click; a clickable header would report it again.
    setSectionsClickable(false);
    setDragEnabled(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::InternalMove);
    setToolTip(tr("可拖动"));
    connect(this, &QHeaderView::sectionCountChanged, this, &TradeHeaderView::OnSectionCountChanged);
    connect(this, &QHeaderView::sectionMoved, this, &TradeHeaderView::OnSectionMove);
    connect(this, &QHeaderView::sectionResized, this, &TradeHeaderView::OnSectionResized);
    m_clearButton = new QPushButton(viewport());
    m_clearButton->setObjectName(QStringLiteral("clearfilterbutton"));
    m_clearButton->setToolTip(tr("清除筛选条件"));
    m_clearButton->setFixedSize(kClearButtonSize);
    connect(m_clearButton, &QPushButton::clicked, this, &TradeHeaderView::OnLabelClicked);
}

TradeHeaderView::~TradeHeaderView() = default;

QMap<int, QLineEdit *> TradeHeaderView::GetFilterEdits() const
{
    return m_edits;
}

QRect TradeHeaderView::FilterEditRect(int logicalIndex) const
{
    QRect rect(sectionViewportPosition(logicalIndex) + 2, kTitleHeight, sectionSize(logicalIndex) - 4, kEditHeight);
    if (visualIndex(logicalIndex) == 0)
        rect.setLeft(rect.left() + kFirstEditIndent);
    return rect;
}

void TradeHeaderView::LayoutFilterEdits()
{
    for (int visual = 0; visual < count(); ++visual)
        LayoutSection(visual);
}

void TradeHeaderView::OnLabelClicked()
{
    m_clearing = true;
    for (QLineEdit *edit : qAsConst(m_edits)) {
        if (!edit->isHidden() && !edit->text().isEmpty())
            edit->clear();
    }
    m_clearing = false;
    emit FindEditTextChanged();
}

void TradeHeaderView::OnSectionResized(int, int, int)
{
    LayoutFilterEdits();
}

void TradeHeaderView::OnSectionCountChanged(int, int)
{
    LayoutFilterEdits();
}

void TradeHeaderView::OnSectionMove(int, int, int)
{
    LayoutFilterEdits();
}

void TradeHeaderView::OnEditReturnPressed()
{
    emit FindEditTextChanged();
}

void TradeHeaderView::OnEditTextChanged(const QString &)
{
    if (!m_clearing)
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
    m_resizing = OnGrip(event->pos().x());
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
        viewport()->setCursor(OnGrip(event->pos().x()) ? Qt::SplitHCursor : Qt::PointingHandCursor);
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

// Titles only in the top band; the band below stays free for the edits.
void TradeHeaderView::paintEvent(QPaintEvent *event)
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
        painter.save();
        paintSection(&painter, QRect(sectionViewportPosition(logical), 0, sectionSize(logical), kTitleHeight), logical);
        painter.restore();
    }
    PaintEmptyArea(painter);
}

void TradeHeaderView::LayoutSection(int visual)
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
    const QRect rect = FilterEditRect(column);
    if (visual == 0)
        m_clearButton->move(sectionViewportPosition(column) + 2, kClearButtonTop);
    QLineEdit *edit = FilterEdit(column);
    edit->setGeometry(rect);
    edit->show();
}

QLineEdit *TradeHeaderView::FilterEdit(int logicalIndex)
{
    QLineEdit *edit = m_edits.value(logicalIndex);
    if (!edit) {
        edit = new QLineEdit(viewport());
        edit->setToolTip(tr("这里输入筛选条件，回车后显示结果列表"));
        connect(edit, &QLineEdit::textChanged, this, &TradeHeaderView::OnEditTextChanged);
        connect(edit, &QLineEdit::returnPressed, this, &TradeHeaderView::OnEditReturnPressed);
        m_edits.insert(logicalIndex, edit);
    }
    return edit;
}

void TradeHeaderView::PaintEmptyArea(QPainter &painter) const
{
    const int end = length() - offset();
    if (end >= viewport()->width())
        return;
    QStyleOption option;
    option.initFrom(this);
    option.rect = QRect(end, 0, viewport()->width() - end, kTitleHeight);
    style()->drawControl(QStyle::CE_HeaderEmptyArea, &option, &painter, this);
}

bool TradeHeaderView::OnGrip(int x) const
{
    const int logical = logicalIndexAt(x);
    if (logical == -1)
        return false;
    const int grip = style()->pixelMetric(QStyle::PM_HeaderGripMargin, nullptr, this);
    const int start = sectionViewportPosition(logical);
    return (x < start + grip && visualIndex(logical) > 0) || x >= start + sectionSize(logical) - grip;
}

bool TradeHeaderView::MovesFirstColumn(const QPoint &pos) const
{
    return m_pressed <= 0 || logicalIndexAt(pos) <= 0;
}

} // namespace trade
} // namespace Zentrova
