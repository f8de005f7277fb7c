/*
 * Turns the filled search bar fields into one bound statement. Build collects a fragment for each
 * field that takes part, with its values in the same order as the markers, and adds the status
 * last. Most fragments end in "AND ", so the surplus one is cut off before the list head is put in
 * front.
 */
#include "WarePlugin/query/WareSearchQuery.h"

#include "database/EscapeLikeText.h"
#include "WarePlugin/query/WareClassStatuses.h"

namespace Zentrova {
namespace ware {

namespace {

struct SearchBarCondition
{
    QString text;
    QVariantList values;

    void Add(const QString &fragment, const QVariantList &fragmentValues)
    {
        text += fragment;
        values += fragmentValues;
    }
};

QString SearchBarMarkers(int count)
{
    // A count of 3 gives "?,?,?", and 0 gives an empty text.
    QStringList markers;
    for (int i = 0; i < count; ++i)
        markers << QStringLiteral("?");
    return markers.join(QLatin1Char(','));
}

QVariantList SearchBarStatuses(WARE_CLASS classType)
{
    QVariantList values;
    for (const int status : WareClassStatuses().Statuses(classType))
        values << status;
    return values;
}

void AddSearchBarStatus(SearchBarCondition &condition, int listingStatus)
{
    switch (listingStatus) {
    case 0:
        // The two markers are fixed in the text, so this holds only while the on-sale class has
        // exactly two statuses; the waiting class below sizes its markers by its list.
        condition.Add(QStringLiteral("(ware_status=? OR ware_status=?) AND "), SearchBarStatuses(WARE_CLASS_ONSALE));
        break;
    case 1: {
        const QVariantList values = SearchBarStatuses(WARE_CLASS_FORSALE);
        condition.Add(QStringLiteral("ware_status in (%1)  AND ").arg(SearchBarMarkers(values.size())), values);
        break;
    }
    case 2:
        condition.Add(QStringLiteral("ware_status=?"), SearchBarStatuses(WARE_CLASS_LOCAL));
        break;
    default:
        // Any other value, such as -1, adds no status condition.
        break;
    }
}

} // namespace

WareQuery WareSearchQuery::Build(const WareSearchFields &fields)
{
    SearchBarCondition condition;
    const QString wareId = fields.wareId.trimmed();
    // Text that is not a number converts to 0, so the search then looks for ware_id 0.
    if (!wareId.isEmpty())
        condition.Add(QStringLiteral("ware_id=? AND "), {wareId.toLongLong()});
    const QString title = fields.title.trimmed();
    // The escape character named in the SQL must be the one LikeContainsPattern puts before
    // wildcards in the typed text.
    if (!title.isEmpty())
        condition.Add(QStringLiteral("title like ? escape '/' AND "), {Zentrova::database::LikeContainsPattern(title)});
    const QString itemNum = fields.itemNum.trimmed();
    if (!itemNum.isEmpty())
        condition.Add(QStringLiteral("item_num like ? escape '/' AND "), {Zentrova::database::LikeContainsPattern(itemNum)});
    if (!fields.category.trimmed().isEmpty())
        condition.Add(QStringLiteral("cid=? AND "), {fields.cid});
    AddSearchBarStatus(condition, fields.listingStatus);
    // With only the ware id filled, "ware_id=? AND " becomes "ware_id=? ". The local store
    // fragment has no trailing AND and is left whole.
    if (condition.text.endsWith(QLatin1String("AND ")))
        condition.text.chop(4);
    if (condition.text.isEmpty())
        return WareQuery();
    return WareQuery(WareQuery::ListHead() + QStringLiteral(" WHERE ") + condition.text, condition.values);
}

} // namespace ware
} // namespace Zentrova
