#pragma once

#include "WarePlugin/core/WARE_CLASS.h"

#include <QList>

namespace Zentrova {
namespace ware {

// What the goods list shows for a class of the class tree: the table's
// hidden columns, the tabs by upload state, the sort column (always
// descending) and which of the upload, batch-edit and delete buttons work.
struct WareClassView
{
    // The tabs' ids: all goods, changed and not uploaded, upload failed.
    enum Tab { TabAll = 1, TabNotUploaded = 2, TabUploadFailed = 3 };

    // In ascending order.
    QList<int> hiddenColumns;
    // Empty: the tab bar is hidden.
    QList<int> tabs;
    int sortColumn = 2;
    bool uploadEnabled = true;
    bool batchEditEnabled = true;
    bool deleteEnabled = true;

    // merchantModel 1 keeps no stock, so its column never shows; the search
    // result sorts by searchSortColumn, which the searches choose.
    static WareClassView For(WARE_CLASS classType, int merchantModel, int searchSortColumn);
    // The tab to make current after the tabs were rebuilt: the one with the
    // remembered id, else the first; -1 without tabs.
    int CurrentTabIndex(int rememberedTab) const;
};

} // namespace ware
} // namespace Zentrova
