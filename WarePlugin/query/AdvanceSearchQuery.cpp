/*
 * Turns the fields of the advanced goods search into one SQL statement with bound values. Build
 * passes a single query through the helpers; each adds nothing for a field left unset, or else a
 * condition ending in "AND ". The bracketed class place closes the statement, so the last "AND "
 * has something to join. PriceInCents and StockNumber parse the bounds for Build as well as for
 * CheckRanges. Build does not call CheckRanges itself.
 */
#include "WarePlugin/query/AdvanceSearchQuery.h"

#include "database/EscapeLikeText.h"
#include "WarePlugin/core/StringToDouble.h"
#include "WarePlugin/query/WareClassStatuses.h"

#include <QStringList>

#include <cmath>

namespace Zentrova {
namespace ware {

namespace {

// Times 100 this is 1e17, which still fits a qint64, so the rounding in PriceInCents cannot
// overflow.
const double kAdvanceMaxPrice = 1e15;
// Fixed width with the largest unit first, so comparing such texts as strings orders them by time.
const QString kAdvanceTimeFormat = QStringLiteral("yyyy-MM-dd'T'hh:mm:ss");

// One bound value for each status of the class; the condition they go with needs exactly as many
// markers.
QVariantList AdvanceStatuses(WARE_CLASS classType)
{
    QVariantList values;
    for (const int status : WareClassStatuses().Statuses(classType))
        values << status;
    return values;
}

// A count of 3 gives "?,?,?".
QString AdvanceMarkers(int count)
{
    QStringList markers;
    for (int i = 0; i < count; ++i)
        markers << QStringLiteral("?");
    return markers.join(QLatin1Char(','));
}

void AddAdvanceTexts(WareQuery &query, const AdvanceSearchFields &fields)
{
    const QString title = fields.title.trimmed();
    if (!title.isEmpty())
        query.Append(QStringLiteral("title like ? escape '/' AND "), {Zentrova::database::LikeContainsPattern(title)});
    // Text that is no number converts to 0, so the condition stays and asks for id 0 rather than
    // dropping out.
    const QString wareId = fields.wareId.trimmed();
    if (!wareId.isEmpty())
        query.Append(QStringLiteral("ware_id=? AND "), {wareId.toLongLong()});
    const QString itemNum = fields.itemNum.trimmed();
    if (!itemNum.isEmpty())
        query.Append(QStringLiteral("item_num like ? escape '/' AND "), {Zentrova::database::LikeContainsPattern(itemNum)});
    if (!fields.qxCategory.trimmed().isEmpty())
        query.Append(QStringLiteral("cid=? AND "), {fields.cid});
    // Whole pairs between ";" only, as the class tree matches them: 5-7 is not 15-7.
    if (!fields.shopCategory.trimmed().isEmpty())
        query.Append(QStringLiteral("(';'||shop_categorys||';') like ? escape '/' AND "),
                     {QStringLiteral("%;") + Zentrova::database::EscapeLikeText(fields.shopCategorys) + QStringLiteral(";%")});
    // SKU ids live in ware_sku, so the goods are reached through the client_id both tables share.
    const QString skuId = fields.skuId.trimmed();
    if (!skuId.isEmpty())
        query.Append(QStringLiteral("client_id in (select client_id from ware_sku where sku_id=?) AND "),
                     {skuId.toLongLong()});
}

// The conditions for on sale and local have fixed markers, two and one, matching the lists in
// WareClassStatuses. A status added to either list needs another marker here.
void AddAdvanceStatus(WareQuery &query, int listingStatus)
{
    switch (listingStatus) {
    case 0:
        query.Append(QStringLiteral("(ware_status=? OR ware_status=?) AND "), AdvanceStatuses(WARE_CLASS_ONSALE));
        break;
    case 1: {
        // The markers are counted from the list, so this case follows any change to it.
        const QVariantList values = AdvanceStatuses(WARE_CLASS_FORSALE);
        query.Append(QStringLiteral("ware_status in (%1) AND ").arg(AdvanceMarkers(values.size())), values);
        break;
    }
    case 2:
        query.Append(QStringLiteral("ware_status=? AND "), AdvanceStatuses(WARE_CLASS_LOCAL));
        break;
    // With -1 no status condition is added.
    default:
        break;
    }
}

// Any listing-time bound also keeps only goods on sale.
void AddAdvanceOnlineTime(WareQuery &query, const QDateTime &from, const QDateTime &to)
{
    if (from.isValid() && to.isValid())
        query.Append(QStringLiteral("(online_time >= ? AND online_time <= ?) AND "),
                     {from.toString(kAdvanceTimeFormat), to.toString(kAdvanceTimeFormat)});
    else if (from.isValid())
        query.Append(QStringLiteral("online_time >= ? AND "), {from.toString(kAdvanceTimeFormat)});
    else if (to.isValid())
        query.Append(QStringLiteral("online_time <= ? AND "), {to.toString(kAdvanceTimeFormat)});
    else
        return;
    // Reached only after a time bound was added. Together with listing status 1 or 2 the search
    // finds nothing, since neither class shares a status with goods on sale.
    query.Append(QStringLiteral("(ware_status=? OR ware_status=?) AND "), AdvanceStatuses(WARE_CLASS_ONSALE));
}

// The item's own price or any of its SKUs' prices, for one bound as for two:
// goods without SKUs are found by their own price.
void AddAdvancePrice(WareQuery &query, const QString &fromText, const QString &toText)
{
    qint64 from = 0;
    qint64 to = 0;
    const bool hasFrom = AdvanceSearchQuery::PriceInCents(fromText, from);
    const bool hasTo = AdvanceSearchQuery::PriceInCents(toText, to);
    // The values are bound twice, in marker order: first for the SKUs, then for the item. One SKU
    // must meet both bounds: with SKUs at 500 and 3000, a range of 1000 to 2000 does not match
    // through them. The outer brackets keep the OR from reaching the neighbouring conditions.
    if (hasFrom && hasTo)
        query.Append(QStringLiteral("(client_id in (select client_id from ware_sku where qx_price >= ? AND "
                                    "qx_price <= ?) OR (qx_price >= ? AND qx_price <= ?)) AND "),
                     {from, to, from, to});
    else if (hasFrom)
        query.Append(QStringLiteral("(client_id in (select client_id from ware_sku where qx_price >= ?) OR "
                                    "qx_price >= ?) AND "),
                     {from, from});
    else if (hasTo)
        query.Append(QStringLiteral("(client_id in (select client_id from ware_sku where qx_price <= ?) OR "
                                    "qx_price <= ?) AND "),
                     {to, to});
}

void AddAdvanceStock(WareQuery &query, const AdvanceSearchFields &fields)
{
    // Leaves before parsing, so texts still standing in the stock fields have no effect.
    if (!fields.withStock)
        return;
    qint64 from = 0;
    qint64 to = 0;
    const bool hasFrom = AdvanceSearchQuery::StockNumber(fields.stockFrom, from);
    const bool hasTo = AdvanceSearchQuery::StockNumber(fields.stockTo, to);
    if (hasFrom && hasTo)
        query.Append(QStringLiteral("stock_num >= ? AND stock_num <= ? AND "), {from, to});
    else if (hasFrom)
        query.Append(QStringLiteral("stock_num >= ? AND "), {from});
    else if (hasTo)
        query.Append(QStringLiteral("stock_num <= ? AND "), {to});
}

} // namespace

// A range is checked only when both its ends can be read; an open or unreadable end passes. Time
// comes first, then price, then stock, and only the first error is reported.
AdvanceSearchQuery::RangeError AdvanceSearchQuery::CheckRanges(const AdvanceSearchFields &fields)
{
    if (fields.onlineFrom.isValid() && fields.onlineTo.isValid() && fields.onlineTo < fields.onlineFrom)
        return TimeRangeError;
    qint64 from = 0;
    qint64 to = 0;
    // The order inside the condition matters: the numbers are compared only once both parses have
    // set them. Prices "10" and "9.5" become 1000 and 950, which is an error.
    if (PriceInCents(fields.priceFrom, from) && PriceInCents(fields.priceTo, to) && to < from)
        return PriceRangeError;
    // Reuses the price variables; the comparison is reached only after both were overwritten with
    // stock numbers.
    if (fields.withStock && StockNumber(fields.stockFrom, from) && StockNumber(fields.stockTo, to) && to < from)
        return StockRangeError;
    return NoRangeError;
}

WareQuery AdvanceSearchQuery::Build(const AdvanceSearchFields &fields)
{
    // The head ends in an open "where ", which is valid only because the class place always
    // follows.
    WareQuery query(WareQuery::ListHead() + QStringLiteral("where "));
    AddAdvanceTexts(query, fields);
    AddAdvanceStatus(query, fields.listingStatus);
    AddAdvanceOnlineTime(query, fields.onlineFrom, fields.onlineTo);
    AddAdvancePrice(query, fields.priceFrom, fields.priceTo);
    AddAdvanceStock(query, fields);
    // The brackets hold the class condition together, so an OR inside it cannot loosen the
    // conditions before it.
    return query.Append(QStringLiteral("(")).AppendClassPlace().Append(QStringLiteral(")"));
}

// On false, cents keeps its former value. Rounding matters because binary fractions fall short:
// 19.99 * 100 comes out just under 1999, and plain truncation would give 1998.
bool AdvanceSearchQuery::PriceInCents(const QString &text, qint64 &cents)
{
    const QString trimmed = text.trimmed();
    bool ok = false;
    const double value = StringToDouble(trimmed, &ok);
    // A number beyond any price would not fit the column's integers.
    if (trimmed.isEmpty() || !ok || std::fabs(value) >= kAdvanceMaxPrice)
        return false;
    // Up to nine digits and two decimals: the nearest whole hundredth is exact.
    cents = std::llround(value * 100);
    return true;
}

// Blank text, "12.5" and numbers beyond the qint64 range all fail and leave stock as it was. The
// ok flag is what tells a real "0" from a failure, as both convert to 0.
bool AdvanceSearchQuery::StockNumber(const QString &text, qint64 &stock)
{
    const QString trimmed = text.trimmed();
    bool ok = false;
    const qint64 value = trimmed.toLongLong(&ok);
    if (!ok)
        return false;
    stock = value;
    return true;
}

} // namespace ware
} // namespace Zentrova
