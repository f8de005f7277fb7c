/*
 * Builds the SQL condition of a class-tree item and answers the same membership question in
 * memory. ForItem joins the statuses with "or", then picks by the markers a builder that brackets
 * them and adds any category term. HoldsCategories tests the markers in the same order and uses
 * the same text pieces, so a change to one side needs its match in the other.
 */
#include "WarePlugin/query/WareClassCondition.h"

namespace Zentrova {
namespace ware {

namespace {

// The pairs of shop_categorys between ";" on both ends, so that a pattern
// anchored at ";" and "-" sees whole ids only.
const QString kClassConditionPairs = QStringLiteral("(';'||shop_categorys||';') LIKE ?");

// Parent 5 gives ";5-", which is found in ";5-7;" but not in ";15-7;".
QString ClassConditionParentPiece(qint64 parentId)
{
    return QStringLiteral(";%1-").arg(parentId);
}

// The closing ";" keeps 5-7 from matching 5-70.
QString ClassConditionPairPiece(qint64 parentId, qint64 cid)
{
    return QStringLiteral(";%1-%2;").arg(parentId).arg(cid);
}

// AND binds tighter than OR in SQL; without the brackets a category term would limit only the last
// status.
WareQuery ClassConditionParenthesised(const WareQuery &statuses)
{
    return WareQuery(QStringLiteral("(")).Append(statuses).Append(QStringLiteral(")"));
}

// The piece holds only digits, "-" and ";", none of them LIKE wildcards, so it needs no escaping.
WareQuery ClassConditionWithCategory(const WareQuery &statuses, const QString &piece)
{
    return ClassConditionParenthesised(statuses).Append(QStringLiteral(" AND ") + kClassConditionPairs,
                                          {QLatin1Char('%') + piece + QLatin1Char('%')});
}

bool ClassConditionIsClassItem(qint64 parentId, qint64 cid)
{
    return parentId == WareClassCondition::ClassParent && cid == WareClassCondition::ClassCid;
}

bool ClassConditionIsUngrouped(qint64 parentId, qint64 cid)
{
    return parentId == WareClassCondition::TopParent && cid == WareClassCondition::UngroupedCid;
}

} // namespace

WareQuery WareClassCondition::Statuses(const QList<int> &statuses)
{
    // An empty function never asks to stop, so the result can be ignored.
    WareQuery condition;
    Statuses(statuses, std::function<bool()>(), condition);
    return condition;
}

bool WareClassCondition::Statuses(const QList<int> &statuses, const std::function<bool()> &stopRequested,
                                  WareQuery &condition)
{
    // Drops whatever the caller's condition held, so an empty list returns true with an empty
    // condition; only the result tells that from a stop.
    condition = WareQuery();
    for (const int status : statuses) {
        if (stopRequested && stopRequested()) {
            condition = WareQuery();
            return false;
        }
        if (!condition.IsEmpty())
            condition.Append(QStringLiteral(" or "));
        condition.Append(QStringLiteral("ware_status=?"), {status});
    }
    return true;
}

WareQuery WareClassCondition::ClassItem(const WareQuery &statuses)
{
    return ClassConditionParenthesised(statuses);
}

// Comparing NULL with '' is never true in SQL, hence the separate IS NULL test.
WareQuery WareClassCondition::Ungrouped(const WareQuery &statuses)
{
    return ClassConditionParenthesised(statuses).Append(QStringLiteral(" AND (shop_categorys IS NULL OR shop_categorys='')"));
}

WareQuery WareClassCondition::FirstLevel(const WareQuery &statuses, qint64 cid)
{
    return ClassConditionWithCategory(statuses, ClassConditionParentPiece(cid));
}

WareQuery WareClassCondition::SecondLevel(const WareQuery &statuses, qint64 parentId, qint64 cid)
{
    return ClassConditionWithCategory(statuses, ClassConditionPairPiece(parentId, cid));
}

WareQuery WareClassCondition::ForItem(const QList<int> &statuses, qint64 parentId, qint64 cid)
{
    const WareQuery condition = Statuses(statuses);
    // Must come before the builders, which would make "()" of an empty condition.
    if (condition.IsEmpty())
        return condition;
    if (ClassConditionIsClassItem(parentId, cid))
        return ClassItem(condition);
    // Must precede the first-level test: (0, 0) also has TopParent and would otherwise search for
    // ";0-".
    if (ClassConditionIsUngrouped(parentId, cid))
        return Ungrouped(condition);
    if (parentId == TopParent)
        return FirstLevel(condition, cid);
    return SecondLevel(condition, parentId, cid);
}

bool WareClassCondition::HoldsCategories(qint64 parentId, qint64 cid, const QString &shopCategorys)
{
    if (ClassConditionIsClassItem(parentId, cid))
        return true;
    if (ClassConditionIsUngrouped(parentId, cid))
        return shopCategorys.isEmpty();
    // Wrapped like the column in the SQL, so the first and last pairs are also enclosed by ";".
    const QString pairs = QLatin1Char(';') + shopCategorys + QLatin1Char(';');
    if (parentId == TopParent)
        return pairs.contains(ClassConditionParentPiece(cid));
    return pairs.contains(ClassConditionPairPiece(parentId, cid));
}

} // namespace ware
} // namespace Zentrova
