#pragma once

#include "TradePlugin/table/TableInfo.h"

namespace Zentrova {
namespace trade {

// The order list's order by one column's sort key; equal keys go by order id
// in the same direction.
class OrderRowLessThan
{
public:
    OrderRowLessThan(const OrderColumnRecord &column, bool ascending);

    bool operator()(const ORDER_LIST_STRUCT &a, const ORDER_LIST_STRUCT &b) const;

private:
    OrderColumnRecord::SortKey m_compare;
    bool m_ascending;
};

} // namespace trade
} // namespace Zentrova
