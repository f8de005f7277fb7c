#pragma once

#include "TradePlugin/Database/entity/ORDER_LIST_STRUCT.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

namespace Zentrova {
namespace trade {

// The order list's statement folded into one row per order. The statement's
// first 33 columns are those of ListColumns(), read by position; an order has
// one joined row per line and coupon, which must follow each other (both
// orderings of the list end in a.order_id).
class OrderListQuery
{
public:
    // The select of the list without its conditions and ordering.
    static QString ListColumns();
    // Every order, newest first.
    static QString NewestFirst();
    // rows is emptied first; false, with the driver's text logged, when the
    // statement does not run.
    static bool Run(const QSqlDatabase &db, const QString &sql, const QVariantList &values,
                    QList<ORDER_LIST_STRUCT> &rows);
};

} // namespace trade
} // namespace Zentrova
