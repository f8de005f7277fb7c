/*
 * Compares two goods rows for sorting: CompareFields looks at the chosen column, and the client id
 * settles ties. It compares stored fields, not cell texts, so prices and stock sort as numbers.
 */
#include "WarePlugin/table/WareLessThan.h"

#include "WarePlugin/table/TableInfo.h"

namespace Zentrova {
namespace ware {

namespace {

template <typename T>
int Compare(const T &a, const T &b)
{
    // Needs nothing but operator< from the field type; values are equal when neither is less.
    return a < b ? -1 : (b < a ? 1 : 0);
}

} // namespace

WareLessThan::WareLessThan(int column, bool ascending)
    : m_column(column)
    , m_ascending(ascending)
{
}

bool WareLessThan::operator()(const WARE_LIST_STRUCT &a, const WARE_LIST_STRUCT &b) const
{
    int order = CompareFields(a, b);
    if (order == 0)
        order = Compare(a.client_id, b.client_id);
    // Both directions are strict, so a row is not less than itself, as std::sort requires.
    // Descending also turns the tie-break round: client ids 3 and 7 with equal stock come out as
    // 7, 3.
    return m_ascending ? order < 0 : order > 0;
}

int WareLessThan::CompareFields(const WARE_LIST_STRUCT &a, const WARE_LIST_STRUCT &b) const
{
    switch (m_column) {
    case kColumnWareId: return Compare(a.ware_id, b.ware_id);
    case kColumnTitle: return Compare(a.title, b.title);
    case kColumnCid: return Compare(a.cid, b.cid);
    case kColumnModified: return Compare(a.modified, b.modified);
    case kColumnStatus: return Compare(a.ware_status, b.ware_status);
    case kColumnItemNum: return Compare(a.item_num, b.item_num);
    case kColumnCostPrice: return Compare(a.cost_price, b.cost_price);
    case kColumnMarketPrice: return Compare(a.market_price, b.market_price);
    // A cell showing a price range still sorts by the item's own price.
    case kColumnQxPrice: return Compare(a.qx_price, b.qx_price);
    case kColumnStock: return Compare(a.stock_num, b.stock_num);
    case kColumnUploadStatus: return Compare(a.upload_status, b.upload_status);
    case kColumnErrorMsg: return Compare(a.error_msg, b.error_msg);
    default: return 0;
    }
}

} // namespace ware
} // namespace Zentrova
