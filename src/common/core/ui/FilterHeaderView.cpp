/*
 * Draws section titles in an upper band and keeps a line edit under each shown section. Changes in
 * the number, order or size of sections reach OnSectionsChanged, which lays out the edits anew;
 * LayoutSection places an edit or has HideEditOfHidden hide and empty it. Edits are made on demand
 * and kept by logical index, so a filter text stays with its column when sections are moved. Their
 * changes leave as FindEditTextChanged, except while ClearFilters runs.
 */
#include "common/core/ui/FilterHeaderView.h"

#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QStyleOption>

namespace Zentrova {
namespace core {
namespace ui {

FilterHeaderView::FilterHeaderView(Qt::Orientation orientation, QWidget *parent)
    : QHeaderView(orientation, parent)
{
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
    setSectionsMovable(true);
    // Titles report their click on the press; a clickable header would click
    // again on the release.
    setSectionsClickable(false);
    setDragEnabled(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::InternalMove);
    connect(this, &QHeaderView::sectionCountChanged, this, &FilterHeaderView::OnSectionsChanged);
    connect(this, &QHeaderView::sectionMoved, this, &FilterHeaderView::OnSectionsChanged);
    connect(this, &QHeaderView::sectionResized, this, &FilterHeaderView::OnSectionsChanged);
}

FilterHeaderView::~FilterHeaderView() = default;

QMap<int, QLineEdit *> FilterHeaderView::FilterEdits() const
{
    return m_edits;
}

QRect FilterHeaderView::FilterEditRect(int logicalIndex) const
{
    // A section at x 100 that is 80 wide gets an edit at x 102 that is 76 wide.
    return QRect(sectionViewportPosition(logicalIndex) + 2, kTitleHeight, sectionSize(logicalIndex) - 4, kEditHeight);
}

void FilterHeaderView::LayoutFilterEdits()
{
    for (int visual = 0; visual < count(); ++visual)
        LayoutSection(visual);
}

void FilterHeaderView::ClearFilters()
{
    // clear() emits textChanged before it returns, so the flag covers each report. A caller that
    // wants the table filtered anew has to see to it itself.
    m_clearing = true;
    for (QLineEdit *edit : qAsConst(m_edits)) {
        // isHidden() tells whether the edit itself was hidden, so shown edits are cleared even
        // while the table is not on screen.
        if (!edit->isHidden())
            edit->clear();
    }
    m_clearing = false;
}

QLineEdit *FilterHeaderView::FilterEdit(int logicalIndex)
{
    QLineEdit *edit = m_edits.value(logicalIndex);
    if (!edit) {
        // A child of the viewport, because FilterEditRect gives viewport coordinates; the viewport
        // also owns the edit.
        edit = new QLineEdit(viewport());
        edit->setToolTip(tr("这里输入筛选条件，回车后显示结果列表"));
        connect(edit, &QLineEdit::textChanged, this, &FilterHeaderView::OnEditChanged);
        // Typing already reports each change; Enter reports once more with the text unchanged,
        // which lets the user repeat the filtering.
        connect(edit, &QLineEdit::returnPressed, this, &FilterHeaderView::OnEditChanged);
        m_edits.insert(logicalIndex, edit);
    }
    return edit;
}

void FilterHeaderView::LayoutSection(int visual)
{
    const int column = logicalIndex(visual);
    if (!HideEditOfHidden(column))
        return;
    QLineEdit *edit = FilterEdit(column);
    edit->setGeometry(FilterEditRect(column));
    edit->show();
}

bool FilterHeaderView::HideEditOfHidden(int logicalIndex)
{
    if (!isSectionHidden(logicalIndex) && sectionSize(logicalIndex) > 0)
        return true;
    // Emptying the edit reports the change.
    if (QLineEdit *edit = m_edits.value(logicalIndex)) {
        // Hidden first, so whoever receives the report finds the edit both hidden and empty.
        // Clearing an edit that is already empty emits nothing, so repeated layouts stay quiet.
        edit->hide();
        edit->clear();
    }
    return false;
}

int FilterHeaderView::BorderAt(int x) const
{
    const int visual = visualIndexAt(x);
    if (visual == -1)
        return -1;
    const int logical = logicalIndex(visual);
    const int start = sectionViewportPosition(logical);
    const int grip = style()->pixelMetric(QStyle::PM_HeaderGripMargin, nullptr, this);
    int handle = -1;
    // With a grip of 4, a section at 100 that is 80 wide gives the shown section before it for x
    // 102, itself for x 178, and -1 for x 140.
    if (x < start + grip) {
        // The border on the left belongs to the shown section before.
        for (int before = visual - 1; before >= 0 && handle == -1; --before) {
            if (!isSectionHidden(logicalIndex(before)))
                handle = logicalIndex(before);
        }
    } else if (x > start + sectionSize(logical) - grip) {
        handle = logical;
    }
    // Sections that the user cannot resize by dragging count as having no border.
    return handle != -1 && sectionResizeMode(handle) == QHeaderView::Interactive ? handle : -1;
}

// Titles only in the top band; the band below stays free for the edits.
void FilterHeaderView::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    const int first = visualIndexAt(event->rect().left());
    int last = visualIndexAt(event->rect().right());
    // The damaged area reaches past the last section, so painting goes on to the last one. When
    // even its left edge lies past the sections, first is -1 and the loop is skipped.
    if (last == -1)
        last = count() - 1;
    for (int visual = first; first != -1 && visual <= last; ++visual) {
        const int logical = logicalIndex(visual);
        if (isSectionHidden(logical))
            continue;
        const QVariant font = model() ? model()->headerData(logical, orientation(), Qt::FontRole) : QVariant();
        painter.save();
        painter.setFont(font.canConvert<QFont>() ? qvariant_cast<QFont>(font) : this->font());
        // The rectangle ends at the title height and not at the header's, which keeps the base
        // class's drawing out of the edits' band.
        paintSection(&painter, QRect(sectionViewportPosition(logical), 0, sectionSize(logical), kTitleHeight), logical);
        painter.restore();
    }
    PaintEmptyArea(painter);
}

void FilterHeaderView::OnSectionsChanged()
{
    LayoutFilterEdits();
}

void FilterHeaderView::OnEditChanged()
{
    if (!m_clearing)
        emit FindEditTextChanged();
}

void FilterHeaderView::PaintEmptyArea(QPainter &painter) const
{
    // Where the sections end in the viewport: a length of 500 scrolled by 100 ends at 400, leaving
    // a strip of 200 in a viewport 600 wide.
    const int end = length() - offset();
    if (end >= viewport()->width())
        return;
    QStyleOption option;
    option.initFrom(this);
    option.rect = QRect(end, 0, viewport()->width() - end, kTitleHeight);
    style()->drawControl(QStyle::CE_HeaderEmptyArea, &option, &painter, this);
}

} // namespace ui
} // namespace core
} // namespace Zentrova
