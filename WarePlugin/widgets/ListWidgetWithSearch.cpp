/*
 * Keeps a list whose first row sits under a line edit and hides the rows whose text lacks what is
 * typed there. The edit's textChanged signal drives the filter, so clearing the edit from code
 * brings the rows back too.
 */
#include "WarePlugin/widgets/ListWidgetWithSearch.h"

#include "WarePlugin/widgets/LineEditWithSearchIcon.h"

#include <new>

namespace Zentrova {
namespace ware {

namespace {

const int kSearchListFilterMaxLength = 50;

} // namespace

ListWidgetWithSearch::ListWidgetWithSearch(QWidget *parent)
    : QListWidget(parent)
{
    setViewMode(QListView::ListMode);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setResizeMode(QListView::Fixed);
    auto *filterRow = new QListWidgetItem;
    // The field lies over this row: it takes no selection.
    filterRow->setFlags(Qt::ItemIsEnabled | Qt::ItemIsEditable);
    insertItem(0, filterRow);
    m_pLineEdit = new (std::nothrow) LineEditWithSearchIcon(this);
    if (!m_pLineEdit)
        return;
    m_pLineEdit->setMaxLength(kSearchListFilterMaxLength);
    m_pLineEdit->clear();
    m_pLineEdit->show();
    connect(m_pLineEdit, &QLineEdit::textChanged, this, &ListWidgetWithSearch::OnTextChanged);
}

void ListWidgetWithSearch::OnTextChanged(const QString &text)
{
    if (count() < 2)
        return;
    // Blank input counts as no filter, and the loop starts at 1 so that the row under the field
    // stays visible.
    const QString wanted = text.trimmed();
    for (int row = 1; row < count(); ++row)
        setRowHidden(row, !wanted.isEmpty() && !item(row)->text().contains(wanted, Qt::CaseInsensitive));
}

void ListWidgetWithSearch::resizeEvent(QResizeEvent *event)
{
    // A field that was explicitly hidden is left alone.
    if (m_pLineEdit && !m_pLineEdit->isHidden()) {
        m_pLineEdit->setFixedWidth(viewport()->width());
        m_pLineEdit->show();
    }
    QListWidget::resizeEvent(event);
}

} // namespace ware
} // namespace Zentrova
