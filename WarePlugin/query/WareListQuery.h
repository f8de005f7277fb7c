#pragma once

#include "WarePlugin/query/WARECLASSDATA.h"
#include "WarePlugin/query/WareClassStatuses.h"
#include "WarePlugin/query/WareQuery.h"

namespace Zentrova {
namespace ware {

// The goods list's statements: the condition of a class-tree item, the list
// of an item and tab, and the two fixed searches. Every value is bound.
class WareListQuery
{
public:
    explicit WareListQuery(const WareClassStatuses &statuses = WareClassStatuses());

    // The condition of the item: its class's statuses and, below a class,
    // its seller category; empty for no item (the shop's root).
    WareQuery ClassFilter(const WARECLASSDATA_PTR &item) const;
    // What the list of the item shows under the tab: the item's class
    // condition in the class place of the search statement for the search
    // result, of the list head otherwise. Empty when nothing is to be listed:
    // no item, a class without statuses, or no search statement stored.
    WareQuery Statement(const WARECLASSDATA_PTR &item, int tab, const WareQuery &search) const;

    // Goods whose title occurs more than once among the goods of the class
    // place, most frequent titles first; its rows carry no error message.
    static WareQuery RepeatedGoods();
    // Goods of the class place without a seller category.
    static WareQuery NoShopCategoryGoods();
    // What a tab adds to a statement; empty for the tab of all goods.
    static WareQuery TabCondition(int tab);

private:
    WareClassStatuses m_statuses;
};

} // namespace ware
} // namespace Zentrova
