#pragma once

#include "WarePlugin/query/WareQuery.h"

#include <QList>

#include <functional>

namespace Zentrova {
namespace ware {

// The SQL conditions of the class tree's items, one rule for the list, the
// counts and the tree's own membership test. An item is told by its
// (parent id, id) markers: (-1, -1) a class, (0, 0) its goods without a
// seller category, (0, P) the first-level category P, (P, C) the second-level
// C. Real category ids are positive, so no category is ever taken for a
// class or for the goods without one, whatever its id.
// Seller categories match whole "parent-child" pairs of shop_categorys, never
// digits inside another id; a first-level P takes every pair with parent P.
class WareClassCondition
{
public:
    static constexpr qint64 ClassParent = -1;
    static constexpr qint64 ClassCid = -1;
    static constexpr qint64 TopParent = 0;
    static constexpr qint64 UngroupedCid = 0;

    // "ware_status=? or ware_status=?"; empty for no status.
    static WareQuery Statuses(const QList<int> &statuses);
    // The same term by term; false, with condition empty, once stopRequested
    // answers true before a term.
    static bool Statuses(const QList<int> &statuses, const std::function<bool()> &stopRequested,
                         WareQuery &condition);

    static WareQuery ClassItem(const WareQuery &statuses);
    // A NULL shop_categorys counts as none.
    static WareQuery Ungrouped(const WareQuery &statuses);
    static WareQuery FirstLevel(const WareQuery &statuses, qint64 cid);
    static WareQuery SecondLevel(const WareQuery &statuses, qint64 parentId, qint64 cid);
    // By the item's markers; empty for no statuses.
    static WareQuery ForItem(const QList<int> &statuses, qint64 parentId, qint64 cid);

    // Whether goods with these seller categories belong under the item of
    // those markers, by the same rule as the conditions.
    static bool HoldsCategories(qint64 parentId, qint64 cid, const QString &shopCategorys);
};

} // namespace ware
} // namespace Zentrova
