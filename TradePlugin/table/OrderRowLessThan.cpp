/*
 * Compares two orders by a column's sort key, then by order id, so that equal keys still give a
 * definite order.
 */
#include "TradePlugin/table/OrderRowLessThan.h"

namespace Zentrova {
namespace trade {

OrderRowLessThan::OrderRowLessThan(const OrderColumnRecord &column, bool ascending)
    : m_compare(column.compare)
    , m_ascending(ascending)
{
}

bool OrderRowLessThan::operator()(const ORDER_LIST_STRUCT &a, const ORDER_LIST_STRUCT &b) const
{
    int order = m_compare(a, b);
    if (order == 0)
        order = a.order_id < b.order_id ? -1 : (b.order_id < a.order_id ? 1 : 0);
    // Descending tests order > 0 instead of negating the ascending answer: equal rows must compare
    // false both ways, as sorting algorithms require.
    return m_ascending ? order < 0 : order > 0;
}

} // namespace trade
} // namespace Zentrova
