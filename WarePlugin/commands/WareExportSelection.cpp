/*
 * Gathers what an export needs from the checked rows and tells whether a class of goods counts as
 * online.
 */
#include "WarePlugin/commands/WareExportSelection.h"

#include "common/utils/ZLog.h"

#include <QCoreApplication>

namespace Zentrova {
namespace ware {

WareExportSelection WareExportSelection::Of(const QList<WARE_LIST_STRUCT> &checkedRows)
{
    WareExportSelection selection;
    for (const WARE_LIST_STRUCT &row : checkedRows) {
        selection.clientIds << row.client_id;
        // A set, so a category shared by several rows is kept once: three rows in two categories
        // give three ids and two cids.
        selection.cids.insert(row.cid);
    }
    return selection;
}

void WareExportSelection::LogClientIds() const
{
    for (const QString &clientId : clientIds)
        ZLOG_ERROR("ware", clientId);
}

bool WareExportSelection::OnlineFlag(WARE_CLASS current)
{
    return current == WARE_CLASS_ONSALE || current == WARE_CLASS_FORSALE;
}

QString WareExportSelection::NothingCheckedText()
{
    return QCoreApplication::translate("Zentrova::ware::WareMainWidget", "提示：请勾选要操作的商品！");
}

} // namespace ware
} // namespace Zentrova
