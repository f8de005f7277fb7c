#pragma once

#include "TradePlugin/Database/entity/OrderDataEntity.h"

#include <QList>
#include <QSharedPointer>

namespace Zentrova {
namespace test {

// Generated orders written into the current user's order database (Trade.db,
// opened through the database library as the order plug-in opens it): every
// order state, one to three lines, coupons, cash on delivery, consignees
// with mobile numbers of 10 to 12 digits, warehouse orders, QSAL orders of a
// distribution centre, and waybills of three logistics ids (0, 467, 1274) for
// the orders that left the warehouse; code pictures and icons of platform
// slips on some. Order i is the same in every run, so a test
// can tell from Order(i) which rows a statement must find. Without cash on
// delivery, which marketplaces send only to some merchant types, every
// order is paid online.
class OrdersFixture
{
public:
    static qint64 OrderId(int i);
    static QSharedPointer<utils::entity::OrderDataEntity> Order(int i, bool cashOnDelivery = true);
    // The buyer's account name, in mixed case as the platform writes some.
    static QString Pin(int i);
    // Creates the tables when missing and writes orders 0 to count - 1 in
    // one transaction, none of them on a failure.
    static bool Write(int count, bool cashOnDelivery = true);
    // The same for orders of the caller's, changed or made elsewhere.
    static bool Write(const QList<QSharedPointer<utils::entity::OrderDataEntity>> &orders);
};

} // namespace test
} // namespace Zentrova
