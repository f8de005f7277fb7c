/*
 * Works out how the goods list looks for one class of goods. For sets the defaults, lets
 * ClassViewApply change what differs for the class, then applies the merchant model and sorts the
 * hidden columns. After the tabs are rebuilt, CurrentTabIndex picks the one to select.
 */
#include "WarePlugin/table/WareClassView.h"

#include "WarePlugin/table/TableInfo.h"

#include <algorithm>

namespace Zentrova {
namespace ware {

namespace {

const QList<int> kEveryTab = {WareClassView::TabAll, WareClassView::TabNotUploaded, WareClassView::TabUploadFailed};

// Adds a column just when it is absent, so the list holds no duplicates however many rules hide
// the same one.
void ClassViewHide(QList<int> &columns, std::initializer_list<int> hide)
{
    for (const int column : hide) {
        if (!columns.contains(column))
            columns << column;
    }
}

void ClassViewShow(QList<int> &columns, int column)
{
    columns.removeAll(column);
}

// Works on a view that already holds the defaults from For and touches the differences alone. A
// class without a case keeps those defaults.
void ClassViewApply(WareClassView &view, WARE_CLASS classType, int searchSortColumn)
{
    switch (classType) {
    case WARE_CLASS_TEMPLATE:
        ClassViewShow(view.hiddenColumns, kColumnTemplateName);
        ClassViewHide(view.hiddenColumns, {kColumnWareId, kColumnUploadStatus});
        view.tabs.clear();
        view.sortColumn = kColumnModified;
        view.uploadEnabled = false;
        break;
    case WARE_CLASS_ONSALE:
    case WARE_CLASS_FORSALE:
        ClassViewShow(view.hiddenColumns, kColumnErrorMsg);
        break;
    case WARE_CLASS_LOCAL:
        ClassViewHide(view.hiddenColumns, {kColumnWareId, kColumnUploadStatus});
        ClassViewShow(view.hiddenColumns, kColumnErrorMsg);
        view.tabs = {WareClassView::TabAll, WareClassView::TabUploadFailed};
        view.sortColumn = kColumnModified;
        break;
    case WARE_CLASS_RECYCLE:
        ClassViewHide(view.hiddenColumns, {kColumnWareId, kColumnUploadStatus});
        view.tabs = {WareClassView::TabAll};
        view.sortColumn = kColumnModified;
        view.uploadEnabled = false;
        view.batchEditEnabled = false;
        break;
    case WARE_CLASS_SEARCH:
        ClassViewHide(view.hiddenColumns, {kColumnUploadStatus});
        view.tabs = {WareClassView::TabAll};
        view.sortColumn = searchSortColumn;
        view.deleteEnabled = false;
        break;
    default:
        break;
    }
}

} // namespace

WareClassView WareClassView::For(WARE_CLASS classType, int merchantModel, int searchSortColumn)
{
    WareClassView view;
    view.hiddenColumns = {kColumnTemplateName, kColumnCid, kColumnErrorMsg};
    view.tabs = kEveryTab;
    view.sortColumn = kColumnWareId;
    ClassViewApply(view, classType, searchSortColumn);
    // The merchant model wins over every class: stock stays hidden.
    if (merchantModel == 1)
        ClassViewHide(view.hiddenColumns, {kColumnStock});
    // Columns were appended in the order of the rules, so the ascending order has to be made last.
    // For the search class with merchant model 1 the list grows to 1, 4, 13, 12, 11 and ends as 1,
    // 4, 11, 12, 13.
    std::sort(view.hiddenColumns.begin(), view.hiddenColumns.end());
    return view;
}

int WareClassView::CurrentTabIndex(int rememberedTab) const
{
    if (tabs.isEmpty())
        return -1;
    // indexOf gives -1 for an id that is not among the tabs, which max turns into the first tab.
    // With tabs 1 and 3, remembering 3 gives index 1 and remembering 2 gives index 0.
    return std::max(0, tabs.indexOf(rememberedTab));
}

} // namespace ware
} // namespace Zentrova
