/*
 * Derives test orders from their index alone, without chance or the clock, and saves them in one
 * transaction. Properties follow remainders of the index by different divisors, so they meet in
 * many combinations and a test can work out which orders have which. Within an order the goods
 * lines come first, because the sums are added up from them, and the state comes before the
 * waybill, which depends on it. Both ways of writing end in the overload that takes a list, which
 * creates the tables before it opens the transaction.
 */
#include "support/OrdersFixture.h"

#include "TradePlugin/Database/TradeDatabaseMgr.h"
#include "TradePlugin/Database/TradeDbConnection.h"
#include "support/FakeSkinFolder.h"

#include <QStringList>

namespace Zentrova {
namespace test {

using utils::entity::CouponDetailEntity;
using utils::entity::CouponDetailEntityPtr;
using utils::entity::OrderDataEntity;
using utils::entity::OrderItemEntity;
using utils::entity::OrderItemEntityPtr;

namespace {

const QStringList kNames = {QStringLiteral("张伟"), QStringLiteral("王芳"), QStringLiteral("李娜"),
                            QStringLiteral("刘洋"), QStringLiteral("陈静")};
const QStringList kCities = {QStringLiteral("北京"), QStringLiteral("上海"), QStringLiteral("广州"),
                             QStringLiteral("成都")};
const QStringList kGoods = {
    QStringLiteral("纯棉T恤 白色 XL"), QStringLiteral("牛仔长裤 蓝色"), QStringLiteral("保温杯 500ml"),
    // Long enough to wrap in a picking list's name column.
    QStringLiteral("加厚帆布托特包 大容量单肩手提两用 通勤旅行收纳 内置拉链隔层 防泼水面料 米白色 "
                   "附赠同色系小号零钱包与可拆卸肩带")};

const int kQsalOrderType = 25;

// States that have left the warehouse carry a waybill.
bool Shipped(int state)
{
    // Of the states 0 to 14 that Order() hands out, these are 1, 6, 7, 8, 9 and 10.
    return state == 1 || (state >= 6 && state <= 10);
}

// Every other consignee is 张三 with a number, so that typing "张三1" into a
// filter narrows the list step by step.
QString Consignee(int i)
{
    // Order 7 is kNames.at(2), 李娜; order 2 is 张三1 and order 20 is 张三10, so the filter "张三1" finds
    // both of these and "张三10" drops the first.
    return i % 2 ? kNames.at(i % kNames.size()) : QStringLiteral("张三%1").arg(i / 2);
}

// Mostly 11 digits, some 10 or 12, which the list shows unmasked.
QString Mobile(int i)
{
    // The sum stays between 10000000 and 99999999, so the number has 11 digits before the switch.
    // Order 5 is cut to 1381000000, order 6 grows to 138100000069.
    const QString mobile = QStringLiteral("138%1").arg(10000000 + i % 90000000, 8, 10, QLatin1Char('0'));
    switch (i % 7) {
    case 5: return mobile.left(10);
    case 6: return mobile + QLatin1Char('9');
    default: return mobile;
    }
}

// The merchant's own delivery (0) and two companies.
int LogisticsId(int i)
{
    const int ids[] = {467, 0, 1274};
    // States repeat every 15 orders and 15 is a multiple of 3, so a state is tied to one id:
    // states 1, 7 and 10 get 0, states 6 and 9 get 467, state 8 gets 1274.
    return ids[i % 3];
}

// Warehouse orders, and QSAL orders of a distribution centre.
void SetKind(int i, OrderDataEntity &order)
{
    // The two remainders differ, so no order is of both kinds.
    if (i % 10 == 4)
        order.SetStoreOrder(QStringLiteral("岚仓订单"));
    if (i % 10 == 7) {
        order.SetOrderType(kQsalOrderType);
        order.SetCky2Name(QStringLiteral("华北仓"));
    }
}

// What platform slips draw: a code picture of the order number on every
// fifth order, self-pickup marks 1 and 2 and order levels 1 to 3 on some.
void SetSlipPictures(int i, OrderDataEntity &order)
{
    if (i % 5 == 0) {
        QByteArray bars("0");
        // A digit becomes 1 to 3 ones followed by 1 to 3 zeros: 8 gives 111000, 0 gives 10. The
        // closing zeros keep neighbouring digits' bars apart.
        for (const QChar digit : QString::number(order.GetOrderId()))
            bars += QByteArray(1 + digit.digitValue() % 3, '1') + QByteArray(1 + digit.digitValue() / 4, '0');
        order.SetGenerade(FakeSkinFolder::Bars(bars, 12).toBase64());
    }
    if (i % 6 == 1 || i % 6 == 2)
        order.SetPickUpSignType(qint16(i % 6));
    if (i % 8 >= 1 && i % 8 <= 3)
        order.SetOrderLevelType(qint16(i % 8));
}

// One to three lines: every order the marketplace sends has goods.
int LineCount(int i)
{
    // Orders 0 to 4 have 2, 1, 2, 3 and 2 lines. Order() relies on there being at least one when
    // it gives a coupon to the first line.
    return i % 4 ? i % 4 : 2;
}

QList<OrderItemEntityPtr> Lines(int i, qint64 orderId)
{
    QList<OrderItemEntityPtr> lines;
    for (int line = 0; line < LineCount(i); ++line) {
        OrderItemEntityPtr item(new OrderItemEntity);
        item->SetOrderId(orderId);
        // Four numbers are set aside per order and at most three used, so no two lines share a
        // SKU: order 3 has 2000012 to 2000014, order 4 starts at 2000016. The ware id instead
        // repeats with the goods name.
        item->SetSkuId(2000000 + i * 4 + line);
        item->SetWareId(1000 + (i + line) % kGoods.size());
        item->SetSkuName(kGoods.at((i + line) % kGoods.size()));
        item->SetQxPrice(1990 + 1000 * ((i + line) % 5));
        item->SetItemTotal(1 + (i + line) % 3);
        item->SetProductNo(QStringLiteral("HH-%1").arg(1000 + (i + line) % kGoods.size()));
        item->SetOuterSkuId(QStringLiteral("SKU%1").arg(item->GetSkuId()));
        item->SetAttributes(line % 2 ? QStringLiteral("蓝色") : QStringLiteral("白色^XL"));
        lines << item;
    }
    return lines;
}

} // namespace

QString OrdersFixture::Pin(int i)
{
    return QStringLiteral("Buyer%1").arg(i);
}

qint64 OrdersFixture::OrderId(int i)
{
    return 80000000 + i;
}

QSharedPointer<OrderDataEntity> OrdersFixture::Order(int i, bool cashOnDelivery)
{
    QSharedPointer<OrderDataEntity> order(new OrderDataEntity);
    const qint64 id = OrderId(i);
    order->SetOrderId(id);
    order->SetOrderState(qint16(i % 15));
    order->SetPayType(i % 3 || !cashOnDelivery ? 4 : 1);
    // Order 0 is the newest and each next one is 17 minutes older: order 1 starts at 8:43.
    order->SetOrderStartTime(QDateTime(QDate(2026, 12, 1), QTime(9, 0)).addSecs(-1020LL * i));
    order->SetItemList(Lines(i, id));
    // Starts at the freight, which is taken off again for the seller's price. Order 1 has one line
    // of 2 pieces at 2990: seller's price 5980, total 6780, items count 2, as pieces are counted
    // and not lines.
    qint64 total = 800;
    qint64 pieces = 0;
    for (const OrderItemEntityPtr &item : order->GetItemList()) {
        total += item->GetQxPrice() * item->GetItemTotal();
        pieces += item->GetItemTotal();
    }
    order->SetItemsCount(pieces);
    order->SetOrderSellerPrice(total - 800);
    order->SetFreightPrice(800);
    order->SetOrderTotalPrice(total);
    order->SetShouldPay(total);
    order->SetFullname(Consignee(i));
    order->SetMobile(Mobile(i));
    order->SetPin(Pin(i));
    order->SetProvince(kCities.at(i % kCities.size()));
    order->SetCity(kCities.at(i % kCities.size()));
    order->SetFullAddress(QStringLiteral("%1市幸福路%2号").arg(kCities.at(i % kCities.size())).arg(i % 200 + 1));
    // Other orders are given neither a logistics id nor a waybill number.
    if (Shipped(order->GetOrderState())) {
        order->SetLogisticsId(LogisticsId(i));
        order->SetAwbNo(QStringLiteral("JD%1").arg(id));
    }
    SetKind(i, *order);
    SetSlipPictures(i, *order);
    // These are also the orders that can be cash on delivery. The coupon is not taken off the
    // totals set above; order 3 gets one of 800.
    if (i % 3 == 0) {
        CouponDetailEntityPtr coupon(new CouponDetailEntity);
        coupon->SetOrderId(id);
        coupon->SetSkuId(order->GetItemList().first()->GetSkuId());
        coupon->SetCouponPrice(500 + 100 * (i % 7));
        coupon->SetCouponType(QStringLiteral("满减"));
        order->SetCouponList({coupon});
    }
    return order;
}

bool OrdersFixture::Write(int count, bool cashOnDelivery)
{
    QList<QSharedPointer<OrderDataEntity>> orders;
    for (int i = 0; i < count; ++i)
        orders << Order(i, cashOnDelivery);
    return Write(orders);
}

bool OrdersFixture::Write(const QList<QSharedPointer<OrderDataEntity>> &orders)
{
    database::TradeDatabaseMgr *manager = database::TradeDatabaseMgr::Instance();
    QSqlDatabase db;
    if (!manager->InitTables() || !database::TradeDbConnection::Open(db) || !db.transaction())
        return false;
    for (const QSharedPointer<OrderDataEntity> &order : orders) {
        bool existed = false;
        if (!manager->GetTradeDb()->SaveOrder(order.data(), existed, false)) {
            db.rollback();
            return false;
        }
    }
    return db.commit();
}

} // namespace test
} // namespace Zentrova
