/*
 * Chooses, for each pending layout, between the base class's full layout with its repaint and a
 * mere update of the scroll range. Insertions, removals, resets, model changes and style or font
 * events leave their verdict in two flags, which the next doItemsLayout reads and clears. A full
 * draw outweighs an append, so several changes gathered before one layout are still drawn
 * correctly.
 */
#include "WarePlugin/tableui/AppendingTableView.h"

#include <QEvent>

namespace Zentrova {
namespace ware {

AppendingTableView::AppendingTableView(QWidget *parent)
    : QTableView(parent)
{
}

void AppendingTableView::setModel(QAbstractItemModel *model)
{
    // These connections are dropped by handle because the base class knows nothing of them. Kept,
    // they would let the former model force full draws here, and setting the same model twice
    // would connect it twice.
    for (const QMetaObject::Connection &watch : qAsConst(m_modelWatch))
        disconnect(watch);
    m_modelWatch.clear();
    QTableView::setModel(model);
    DrawAllNextLayout();
    if (!model)
        return;
    m_modelWatch << connect(model, &QAbstractItemModel::layoutChanged, this, &AppendingTableView::DrawAllNextLayout)
                 << connect(model, &QAbstractItemModel::rowsMoved, this, &AppendingTableView::DrawAllNextLayout)
                 << connect(model, &QAbstractItemModel::columnsInserted, this, &AppendingTableView::DrawAllNextLayout)
                 << connect(model, &QAbstractItemModel::columnsRemoved, this, &AppendingTableView::DrawAllNextLayout)
                 << connect(model, &QAbstractItemModel::columnsMoved, this, &AppendingTableView::DrawAllNextLayout);
}

// Rows appended below the shown ones change the scroll range only.
void AppendingTableView::doItemsLayout()
{
    // An append followed by a removal before the layout runs sets both flags, and the full layout
    // wins.
    const bool quiet = m_appendedBelow && !m_drawAll;
    m_appendedBelow = false;
    m_drawAll = false;
    if (quiet)
        updateGeometries();
    else
        QTableView::doItemsLayout();
}

void AppendingTableView::reset()
{
    DrawAllNextLayout();
    QTableView::reset();
}

bool AppendingTableView::event(QEvent *event)
{
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange)
        DrawAllNextLayout();
    return QTableView::event(event);
}

void AppendingTableView::rowsInserted(const QModelIndex &parent, int start, int end)
{
    if (IsBelowShownRows(parent, start, end))
        m_appendedBelow = true;
    else
        DrawAllNextLayout();
    QTableView::rowsInserted(parent, start, end);
}

void AppendingTableView::rowsAboutToBeRemoved(const QModelIndex &parent, int start, int end)
{
    DrawAllNextLayout();
    QTableView::rowsAboutToBeRemoved(parent, start, end);
}

void AppendingTableView::DrawAllNextLayout()
{
    m_drawAll = true;
}

// At the end of the list, after a row that reaches the bottom of the view.
bool AppendingTableView::IsBelowShownRows(const QModelIndex &parent, int start, int end) const
{
    // With 150 rows after inserting 100 to 149, 149 + 1 equals 150, so row 99 decides: its bottom
    // at 620 in a 600 pixel viewport means nothing new shows. An insertion at row 0 has no row
    // above to measure.
    if (parent.isValid() || start <= 0 || end + 1 != model()->rowCount())
        return false;
    const int above = start - 1;
    return rowViewportPosition(above) + rowHeight(above) >= viewport()->height();
}

} // namespace ware
} // namespace Zentrova
