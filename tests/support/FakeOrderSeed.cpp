/*
 * Fills a FakeOrderService with orders. SeedGeneratedOrders turns stored-order entities from
 * OrdersFixture back into the service's form, with amounts in yuan and numbers as text. The other
 * two start from WaitingOrder and change single fields, or the state and start time. None of them
 * clears the service first, so seeds can be combined when their ids do not overlap.
 */
#include "support/FakeOrderSeed.h"

#include "TradePlugin/Database/entity/OrderTexts.h"
#include "support/OrdersFixture.h"

#include <QJsonArray>

namespace Zentrova {
namespace test {

using utils::entity::CouponDetailEntityPtr;
using utils::entity::OrderDataEntity;
using utils::entity::OrderItemEntityPtr;

namespace {

QString YuanText(qint64 cents)
{
    // Two decimals are always written: 1990 gives "19.90" and 5 gives "0.05".
    return QString::number(cents / 100.0, 'f', 2);
}

// The platform's name of a stored state: the stored one's or the next it has.
QString PlatformState(int code)
{
    // Indexed by the stored state code, which must be 0 to 14: 3 gives TRADE_CANCELED, 7 gives
    // DISTRIBUTION_CENTER_RECEIVED. Several codes share a name, so the name alone does not lead
    // back to the code.
    static const char *const names[] = {
        "SEND_TO_DISTRIBUTION_CENER", "SEND_TO_DISTRIBUTION_CENER",   "SEND_TO_DISTRIBUTION_CENER",
        "TRADE_CANCELED",             "SEND_TO_DISTRIBUTION_CENER",   "SEND_TO_DISTRIBUTION_CENER",
        "SEND_TO_DISTRIBUTION_CENER", "DISTRIBUTION_CENTER_RECEIVED", "WAIT_GOODS_RECEIVE_CONFIRM",
        "RECEIPTS_CONFIRM",           "FINISHED_L",                   "LOCKED",
        "WAIT_SELLER_DELIVERY",       "WAIT_SELLER_DELIVERY",         "WAIT_SELLER_DELIVERY"};
    return QLatin1String(names[code]);
}

QJsonArray LinesOf(const OrderDataEntity &order, FakeOrderService &service)
{
    QJsonArray lines;
    for (const OrderItemEntityPtr &item : order.GetItemList()) {
        lines.append(QJsonObject{{"sku_id", QString::number(item->GetSkuId())},
                                 {"ware_id", QString::number(item->GetWareId())},
                                 {"sku_name", item->GetSkuName()},
                                 {"qx_price", YuanText(item->GetQxPrice())},
                                 {"item_total", QString::number(item->GetItemTotal())}});
        // The line above carries no attributes, so they are handed to the service under the SKU
        // id. Building the lines therefore changes the service too.
        service.SetSkuAttributes(item->GetSkuId(), item->GetAttributes());
    }
    return lines;
}

QJsonArray CouponsOf(const OrderDataEntity &order)
{
    QJsonArray coupons;
    for (const CouponDetailEntityPtr &coupon : order.GetCouponList())
        coupons.append(QJsonObject{{"sku_id", QString::number(coupon->GetSkuId())},
                                   {"coupon_price", YuanText(coupon->GetCouponPrice())},
                                   {"coupon_type", QStringLiteral("20-") + coupon->GetCouponType()}});
    return coupons;
}

QJsonObject ConsigneeOf(const OrderDataEntity &order)
{
    return QJsonObject{{"fullname", order.GetFullname()}, {"full_address", order.GetFullAddress()},
                       {"telephone", order.GetTelephone()}, {"mobile", order.GetMobile()},
                       {"province", order.GetProvince()}, {"city", order.GetCity()},
                       {"county", order.GetCounty()}};
}

// No company is an empty text.
QString LogisticsIdText(int logisticsId)
{
    // Only negative ids count as no company; 0 is sent as "0".
    return logisticsId < 0 ? QString() : QString::number(logisticsId);
}

FakeOrderService::Order FromEntity(const OrderDataEntity &order, int i, FakeOrderService &service)
{
    FakeOrderService::Order fake;
    fake.orderId = order.GetOrderId();
    fake.state = PlatformState(order.GetOrderState());
    fake.startTime = order.GetOrderStartTime();
    // True when the platform's name reads back as another state than the stored one, so the
    // platform is ahead of the stored order. Such an order gets a fixed logistics_id and a waybill
    // made from its id, "JD12" for order 12, in place of the stored values.
    const bool moved = utils::entity::OrderStateFromApiName(fake.state) != order.GetOrderState();
    fake.fields = QJsonObject{
        {"pay_type", QStringLiteral("%1-%2").arg(order.GetPayType()).arg(utils::entity::PayTypeText(order.GetPayType()))},
        {"order_total_price", YuanText(order.GetOrderTotalPrice())},
        {"order_seller_price", YuanText(order.GetOrderSellerPrice())},
        {"freight_price", YuanText(order.GetFreightPrice())},
        {"items_count", QString::number(order.GetItemsCount())},
        {"consignee_info", ConsigneeOf(order)},
        {"item_info_list", LinesOf(order, service)},
        {"coupon_detail_list", CouponsOf(order)},
        {"vender_remark", QString()},
        {"logistics_id", moved ? QStringLiteral("467") : LogisticsIdText(order.GetLogisticsId())},
        {"waybill", moved ? QStringLiteral("JD%1").arg(order.GetOrderId()) : order.GetAwbNo()},
        {"order_type", QString::number(order.GetOrderType())},
        {"store_order", order.GetStoreOrder()}};
    // What the stored order holds of it.
    fake.printData = FakeOrderService::PrintData(i);
    // insert() overwrites a key already there, so these two agree with the entity whatever
    // PrintData(i) put in them.
    fake.printData.insert(QStringLiteral("cky2_name"), order.GetCky2Name());
    fake.printData.insert(QStringLiteral("items_count"), QString::number(order.GetItemsCount()));
    return fake;
}

} // namespace

void SeedGeneratedOrders(FakeOrderService &service, int count, bool cashOnDelivery)
{
    // The same index picks the fixture order and its print data, so a given count and payment flag
    // ask for the same orders each time.
    for (int i = 0; i < count; ++i)
        service.AddOrder(FromEntity(*OrdersFixture::Order(i, cashOnDelivery), i, service));
}

void SeedSpecialWaitingOrders(FakeOrderService &service, qint64 firstId, int warehouse, int qsal)
{
    for (int i = 0; i < warehouse + qsal; ++i) {
        FakeOrderService::Order order = FakeOrderService::WaitingOrder(firstId + i, i);
        // Ids run on without a gap, warehouse orders first: with firstId 100, warehouse 2 and qsal
        // 3, orders 100 and 101 get the store_order text and 102 to 104 get order_type 25.
        if (i < warehouse)
            order.fields.insert(QStringLiteral("store_order"), QStringLiteral("岚仓订单"));
        else
            order.fields.insert(QStringLiteral("order_type"), QStringLiteral("25"));
        service.AddOrder(order);
    }
}

void SeedHistoryOrders(FakeOrderService &service, qint64 firstId, int count, const QDateTime &until)
{
    static const char *const states[] = {"SEND_TO_DISTRIBUTION_CENER", "DISTRIBUTION_CENTER_RECEIVED",
                                         "WAIT_GOODS_RECEIVE_CONFIRM", "FINISHED_L",
                                         "TRADE_CANCELED",             "LOCKED",
                                         "WAIT_SELLER_DELIVERY"};
    const int kStates = int(sizeof(states) / sizeof(states[0]));
    // Ninety days in seconds, shared out among the orders; qMax keeps a count of 0 from dividing
    // by zero. A count of 3 gives 2592000 seconds, which is 30 days.
    const qint64 step = 90LL * 24 * 3600 / qMax(1, count);
    for (int i = 0; i < count; ++i) {
        FakeOrderService::Order order = FakeOrderService::WaitingOrder(firstId + i, i);
        // The states repeat in turn, so order 7 has the same state as order 0, and a count below 7
        // leaves some out.
        order.state = QLatin1String(states[i % kStates]);
        // Start times rise with the id and stay before until: with a count of 3 they lie 90, 60
        // and 30 days before it.
        order.startTime = until.addSecs(-step * (count - i));
        service.AddOrder(order);
    }
}

} // namespace test
} // namespace Zentrova
