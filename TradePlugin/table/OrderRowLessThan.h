#pragma once

#include "TradePlugin/Database/entity/ORDER_LIST_STRUCT.h"

namespace Zentrova {
namespace trade {

// The order list's order by one column: numbers, amounts and times compare
// as such, texts by their UTF-16 code units, the mobile number unmasked.
// Equal keys go by order id in the same direction.
class OrderRowLessThan
{
public:
    OrderRowLessThan(int column, bool ascending);

    bool operator()(const ORDER_LIST_STRUCT &a, const ORDER_LIST_STRUCT &b) const;

private:
    // Below, at or above zero as a's key is below, equal to or above b's.
    int CompareKeys(const ORDER_LIST_STRUCT &a, const ORDER_LIST_STRUCT &b) const;
    int CompareTexts(const ORDER_LIST_STRUCT &a, const ORDER_LIST_STRUCT &b) const;

    int m_column;
    bool m_ascending;
};

} // namespace trade
} // namespace Zentrova
