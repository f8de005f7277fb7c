/*
 * Puts together the SQL behind the goods list. Statement turns the selected item into a class
 * condition through ClassFilter, places it in the stored search or behind the list head, and
 * appends the tab's fragment last. The two fixed searches leave a class place open, which is
 * filled only when Statement receives them as its search.
 */
#include "WarePlugin/query/WareListQuery.h"

#include "WarePlugin/query/WareClassCondition.h"

namespace Zentrova {
namespace ware {

namespace {

const int kListTabNotUploaded = 2;
const int kListTabUploadFailed = 3;

} // namespace

WareListQuery::WareListQuery(const WareClassStatuses &statuses)
    : m_statuses(statuses)
{
}

WareQuery WareListQuery::ClassFilter(const WARECLASSDATA_PTR &item) const
{
    if (!item || !item->pSellerCat)
        return WareQuery();
    return WareClassCondition::ForItem(m_statuses.Statuses(item->classType), item->pSellerCat->GetParentId(),
                                       item->pSellerCat->GetCid());
}

WareQuery WareListQuery::Statement(const WARECLASSDATA_PTR &item, int tab, const WareQuery &search) const
{
    const WareQuery filter = ClassFilter(item);
    // Checked before anything is joined, because an empty condition would leave a bare WHERE
    // behind the list head.
    if (filter.IsEmpty())
        return WareQuery();
    WareQuery statement;
    if (item->classType == WARE_CLASS_SEARCH) {
        if (search.IsEmpty())
            return WareQuery();
        // A search without a class place comes back unchanged, so the filter then has no effect on
        // it.
        statement = search.WithClassCondition(filter);
    } else {
        statement = WareQuery(WareQuery::ListHead() + QStringLiteral("WHERE ")).Append(filter);
    }
    return statement.Append(TabCondition(tab));
}

WareQuery WareListQuery::RepeatedGoods()
{
    // The subselect counts each title and the join brings back the single rows: a title held by
    // three goods gives three rows with cnt 3, ahead of titles with cnt 2. Goods with a NULL title
    // drop out, as NULL never equals NULL in the join.
    return WareQuery(QStringLiteral(
                         "SELECT a.client_id, a.ware_id, a.cid, a.title, a.ware_status, a.item_num, a.cost_price, "
                         "a.market_price, a.qx_price, a.stock_num, a.modified, a.min_qxprice, a.max_qxprice, "
                         "a.template_name, a.shop_categorys, a.is_wareinfo_complete, a.ad_content, a.upload_status "
                         "From ware_data a, (SELECT title, count(*) AS cnt FROM ware_data WHERE ("))
        .AppendClassPlace()
        .Append(QStringLiteral(") GROUP BY title) b WHERE a.title=b.title AND b.cnt>1 ORDER BY b.cnt DESC"));
}

WareQuery WareListQuery::NoShopCategoryGoods()
{
    return WareQuery(WareQuery::ListHead()
                     + QStringLiteral(" WHERE (shop_categorys='' OR shop_categorys IS NULL) AND ("))
        .AppendClassPlace()
        .Append(QStringLiteral(")"));
}

WareQuery WareListQuery::TabCondition(int tab)
{
    // The fragments start with a blank and AND, so they can only continue an existing condition.
    if (tab == kListTabNotUploaded)
        return WareQuery(QStringLiteral(" AND (upload_status=0)"));
    if (tab == kListTabUploadFailed)
        return WareQuery(QStringLiteral(" AND (upload_status=2)"));
    return WareQuery();
}

} // namespace ware
} // namespace Zentrova
