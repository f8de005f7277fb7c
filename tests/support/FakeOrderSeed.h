#pragma once

#include "support/FakeOrderService.h"

namespace Zentrova {
namespace test {

// The orders OrdersFixture writes into the demo's order database, as the fake
// order service holds them: the same numbers, times, lines with their SKUs'
// attributes, coupons and consignees. The platform has moved the orders stored
// as waiting (or failed) out of the warehouse since: they are on their way to
// the distribution centre with a waybill, so that a refresh of their state
// shows it. States the platform has no name for are the next one it has.
// Without cash on delivery they are paid online, as OrdersFixture writes them.
void SeedGeneratedOrders(FakeOrderService &service, int count, bool cashOnDelivery = true);

// Waiting orders the downloads treat apart, numbered from firstId: warehouse
// orders ("岚仓订单", shipped by the platform), then QSAL orders (type 25).
void SeedSpecialWaitingOrders(FakeOrderService &service, qint64 firstId, int warehouse, int qsal);

// Orders only the download of history orders fetches, numbered from firstId:
// count orders in the states after waiting, in turn, evenly over the 90 days
// before until.
void SeedHistoryOrders(FakeOrderService &service, qint64 firstId, int count, const QDateTime &until);

} // namespace test
} // namespace Zentrova
