#include "WarePlugin/LocalWareList.h"

#include "WarePlugin/Database/WareDBMgr.h"

namespace Zentrova {
namespace ware {

bool LocalWareList::Load(QList<WARE_LIST_STRUCT> &rows)
{
    return database::WareDBMgr::Instance()->GetWareDb()->QueryWareList(
        QStringLiteral("SELECT client_id, ware_id, cid, title, ware_status, item_num, cost_price, market_price, "
                       "qx_price, stock_num, modified, min_qxprice, max_qxprice, template_name, shop_categorys, "
                       "is_wareinfo_complete, ad_content, upload_status, error_msg From ware_data "
                       "ORDER BY modified DESC"),
        rows);
}

} // namespace ware
} // namespace Zentrova
