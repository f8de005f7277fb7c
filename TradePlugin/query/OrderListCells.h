#pragma once

#include "TradePlugin/Database/entity/ORDER_LIST_STRUCT.h"

#include <QString>
#include <QStringList>

namespace Zentrova {
namespace trade {

// What the order list shows of a row, column by column: order number, goods,
// state, payment, amount in yuan, consignee and waybill.
class OrderListCells
{
public:
    static QStringList Titles();
    static QStringList Texts(const ORDER_LIST_STRUCT &row);
    // Every order, newest first.
    static QString NewestFirst();
};

} // namespace trade
} // namespace Zentrova
