/*
 * Makes a combo box use a filterable list as both its model and its popup view, and empties the
 * filter before mouse or key input reaches the inherited handling.
 */
#include "WarePlugin/widgets/ComboWithSearch.h"

#include "WarePlugin/widgets/LineEditWithSearchIcon.h"
#include "WarePlugin/widgets/ListWidgetWithSearch.h"

#include <QtDebug>

#include <new>

namespace Zentrova {
namespace ware {

ComboWithSearch::ComboWithSearch(QWidget *parent)
    : QComboBox(parent)
{
    clear();
    m_pListWidget = new (std::nothrow) ListWidgetWithSearch(this);
    if (!m_pListWidget) {
        qDebug().noquote() << tr("自定义comboBox的视图ListViewWithSearch内存分配错误");
        return;
    }
    // The model goes first: setView would otherwise hand the combo's old model to a QListWidget,
    // which accepts none but its own.
    setModel(m_pListWidget->model());
    setView(m_pListWidget);
}

void ComboWithSearch::SetCurrentItem(int index)
{
    // Index 2 selects row 3, because row 0 is the filter row.
    if (index >= 0)
        setCurrentIndex(index + 1);
}

// Every opening of the list starts unfiltered.
void ComboWithSearch::ClearFilter()
{
    if (m_pListWidget && m_pListWidget->FilterEdit())
        m_pListWidget->FilterEdit()->clear();
}

void ComboWithSearch::mousePressEvent(QMouseEvent *event)
{
    ClearFilter();
    QComboBox::mousePressEvent(event);
}

// The plain widget's handling takes a double-click for a press.
void ComboWithSearch::mouseDoubleClickEvent(QMouseEvent *event)
{
    ClearFilter();
    QWidget::mouseDoubleClickEvent(event);
}

void ComboWithSearch::keyPressEvent(QKeyEvent *event)
{
    ClearFilter();
    QComboBox::keyPressEvent(event);
}

} // namespace ware
} // namespace Zentrova
