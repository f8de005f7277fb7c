/*
 * Loads the goods list by joining WareQuery's list head with a descending sort on modified and
 * returning QueryWareList's result.
 */
#include "WarePlugin/LocalWareList.h"

#include "WarePlugin/Database/WareDBMgr.h"
#include "WarePlugin/WareQuery.h"

namespace Zentrova {
namespace ware {

bool LocalWareList::Load(QList<WARE_LIST_STRUCT> &rows)
{
    return database::WareDBMgr::Instance()->GetWareDb()->QueryWareList(
        WareQuery::ListHead() + QStringLiteral("ORDER BY modified DESC"), rows);
}

} // namespace ware
} // namespace Zentrova
