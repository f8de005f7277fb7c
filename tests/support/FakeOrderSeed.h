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
void SeedGeneratedOrders(FakeOrderService &service, int count);

} // namespace test
} // namespace Zentrova
