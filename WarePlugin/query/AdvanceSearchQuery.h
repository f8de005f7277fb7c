#pragma once

#include "WarePlugin/query/WareQuery.h"

#include <QDateTime>
#include <QString>

namespace Zentrova {
namespace ware {

// What the advanced goods search's fields hold.
struct AdvanceSearchFields
{
    QString title;
    QString wareId;
    QString itemNum;
    // A category field's text decides whether its id takes part.
    QString qxCategory;
    qint64 cid = 0;
    QString shopCategory;
    // The picked shop category's "parent-child" pair, as shop_categorys holds it.
    QString shopCategorys;
    QString skuId;
    // -1 any, 0 on sale, 1 waiting for sale, 2 local store.
    int listingStatus = -1;
    // Invalid while the merchant has not picked a day.
    QDateTime onlineFrom;
    QDateTime onlineTo;
    QString priceFrom;
    QString priceTo;
    // Merchants who keep no stock have no stock bounds.
    bool withStock = true;
    QString stockFrom;
    QString stockTo;
};

// The advanced search's statement over the whole ware_data table: every
// value bound, the conditions joined by AND and the class place last, which
// the list loading fills with the selected class-tree item's condition.
class AdvanceSearchQuery
{
public:
    enum RangeError { NoRangeError, TimeRangeError, PriceRangeError, StockRangeError };

    // The first range whose end lies before its start; equal ends pass.
    static RangeError CheckRanges(const AdvanceSearchFields &fields);
    // Never empty.
    static WareQuery Build(const AdvanceSearchFields &fields);

    // Decimal text in exact hundredths ("1234567.89" is 123456789); false
    // for a field that holds no price (blank, a lone point).
    static bool PriceInCents(const QString &text, qint64 &cents);
    // Decimal integer text; false for a field that holds none.
    static bool StockNumber(const QString &text, qint64 &stock);
};

} // namespace ware
} // namespace Zentrova
