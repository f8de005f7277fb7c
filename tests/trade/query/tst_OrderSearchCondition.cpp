/*
 * Builds search conditions from filled-in search fields and checks them twice: the SQL text and
 * bound values must match exactly, and the query run with them must find the expected orders.
 * initTestCase() stores five orders with ids 123 to 127 once, and the data rows share them, so a
 * change to one order can alter the result of many rows. A second table covers the check that
 * refuses a time range, which the search rows also have to pass before a condition is built.
 */
#include "TradePlugin/Database/TradeDatabaseMgr.h"
#include "TradePlugin/Database/OrderListQuery.h"
#include "TradePlugin/query/OrderSearchCondition.h"
#include "support/OrdersFixture.h"
#include "trade/TradeDbEnv.h"

#include <QtTest>

using Zentrova::database::TradeDatabaseMgr;
using Zentrova::test::OrdersFixture;
using Zentrova::test::TradeDbEnv;
using Zentrova::trade::OrderListQuery;
using Zentrova::trade::OrderSearchCondition;
using Zentrova::trade::OrderSearchFields;
using Zentrova::utils::entity::OrderDataEntity;

// Lets the struct travel through a QVariant, which the "fields" column and its QFETCH need.
Q_DECLARE_METATYPE(OrderSearchFields)

namespace {

// Order times 09:00, 08:43, 08:26, 08:09 and 07:52 of 2026-12-01.
QDateTime OrderTime(int minutes)
{
    // Takes minutes since midnight: 8 * 60 + 26 = 506 gives hour 506 / 60 = 8 and minute 506 % 60
    // = 26.
    return QDateTime(QDate(2026, 12, 1), QTime(minutes / 60, minutes % 60), Qt::UTC);
}

} // namespace

class tst_OrderSearchCondition : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void conditionFindsItsOrders_data();
    void conditionFindsItsOrders();
    void timeRangeRefusal_data();
    void timeRangeRefusal();

private:
    bool Save(int i, const std::function<void(OrderDataEntity &)> &change);
    void Row(const char *name, const OrderSearchFields &fields, const QString &text, const QVariantList &values,
             const QList<qint64> &found, const QString &base = QStringLiteral("1=1"));

    TradeDbEnv m_env;
};

// Fixture orders 0 to 4 under the ids 123 to 127, with the fields the
// search looks at that the generated orders leave empty.
bool tst_OrderSearchCondition::Save(int i, const std::function<void(OrderDataEntity &)> &change)
{
    QSharedPointer<OrderDataEntity> order = OrdersFixture::Order(i);
    const qint64 id = 123 + i;
    order->SetOrderId(id);
    // Lines and coupons carry the order id too, so they have to follow the order to its new id.
    for (const auto &item : order->GetItemList())
        item->SetOrderId(id);
    for (const auto &coupon : order->GetCouponList())
        coupon->SetOrderId(id);
    // Reset before change() runs, so that a waybill number or logistics company set there stays.
    order->SetAwbNo(QString());
    order->SetLogisticsId(-1);
    change(*order);
    bool existed = false;
    return TradeDatabaseMgr::Instance()->GetTradeDb()->SaveOrder(order.data(), existed, false);
}

void tst_OrderSearchCondition::initTestCase()
{
    QVERIFY(TradeDatabaseMgr::Instance()->InitTables());
    QVERIFY(Save(0, [](OrderDataEntity &o) {
        // The first four names differ by one detail each: order 124 has x in place of %, 126 has x
        // in place of _, and 125 has two quotes. A search for this name must find this order
        // alone.
        o.SetFullname("100%_a'b");
        o.SetPin("jd_o'neil");
        o.SetInvoiceInfo("发票类型:普通发票;抬头:个人");
        o.SetAwbNo("JD0001");
        o.SetLogisticsId(467);
    }));
    QVERIFY(Save(1, [](OrderDataEntity &o) {
        o.SetFullname("100x_a'b");
        o.SetInvoiceInfo("不需要开具发票");
        o.SetAwbNo("SF0002");
        o.SetLogisticsId(1274);
        o.SetCky2Name("成都");
        // The last second of January 31; order 125 leaves in the first second of February 1 and
        // order 126 on January 30, so the day search has a neighbour on both sides.
        o.SetOutBoundDate(QDateTime(QDate(2024, 1, 31), QTime(23, 59, 59)));
    }));
    QVERIFY(Save(2, [](OrderDataEntity &o) {
        o.SetFullname("100%_a''b");
        o.SetAwbNo("JD0003");
        o.SetCky2Name("成都仓");
        o.SetOutBoundDate(QDateTime(QDate(2024, 2, 1), QTime(0, 0)));
    }));
    QVERIFY(Save(3, [](OrderDataEntity &o) {
        o.SetFullname("100%xa'b");
        o.SetOutBoundDate(QDateTime(QDate(2024, 1, 30), QTime(23, 0)));
    }));
    // Stored without extra fields, so this order shows up where a filter looks for a value that
    // was not set.
    QVERIFY(Save(4, [](OrderDataEntity &) {}));
    // Printing stores these two, never the download.
    QVERIFY(m_env.Exec("UPDATE order_data SET print_state=1 WHERE order_id IN (123,125)"));
    QVERIFY(m_env.Exec("UPDATE order_data SET awb_print_state=1 WHERE order_id=124"));
}

void tst_OrderSearchCondition::Row(const char *name, const OrderSearchFields &fields, const QString &text,
                                   const QVariantList &values, const QList<qint64> &found, const QString &base)
{
    // The base condition is the first column although it is the last parameter, where most rows
    // leave it at 1=1.
    QTest::newRow(name) << base << fields << text << values << found;
}

void tst_OrderSearchCondition::conditionFindsItsOrders_data()
{
    QTest::addColumn<QString>("base");
    QTest::addColumn<OrderSearchFields>("fields");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<QList<qint64>>("found");
    const QString all = QStringLiteral("WHERE ( 1=1) ");
    OrderSearchFields f;
    Row("no field", f, "WHERE ( a.order_state=0) ", {}, {123}, "a.order_state=0");
    // The spaces around the id are trimmed and the text is bound as a number, 123.
    f.orderId = " 123 ";
    f.province = "北京";
    f.consignee = "100";
    Row("order id, province and consignee",
        f,
        "WHERE ( a.order_state=0) and a.order_id=:order_id and a.province=:province "
        " and (a.fullname like :fullname escape '/')",
        {qint64(123), "北京", "%100%"}, {123}, "a.order_state=0");
    f = {};
    // Twenty digits exceed the largest signed 64-bit number, 9223372036854775807. The id then
    // stays a text and finds nothing, rather than wrapping round to some other order.
    f.orderId = "12345678901234567890";
    Row("order id past 64 bits", f, "WHERE ( 1=1) and a.order_id=:order_id ", {"12345678901234567890"}, {});
    f = {};
    // Each % and _ typed by the user gets a / in front, so it matches itself. Without this, % and
    // _ would act as wildcards and find 124 and 126 as well. The quote needs no escape because the
    // value is bound.
    f.consignee = "100%_a'b";
    Row("consignee with wildcards and a quote", f, all + " and (a.fullname like :fullname escape '/')",
        {"%100/%/_a'b%"}, {123});
    f = {};
    f.goods = "牛仔";
    Row("goods name", f, all + " and (b.sku_name like :sku_name escape '/')", {"%牛仔%"}, {123, 124, 126, 127});
    f = {};
    f.pin = " jd_o'neil ";
    Row("pin", f, "WHERE ( 1=1) and a.pin=:pin ", {"jd_o'neil"}, {123});
    const QString invoice = all + " and (a.invoice_info is not null and a.invoice_info like :invoice_info)";
    f = {};
    f.invoice = 1;
    // The pattern has a % at its end only, so the invoice text must start with these words.
    Row("invoice wanted", f, invoice, {"发票类型%"}, {123});
    f.invoice = 0;
    Row("no invoice wanted", f, invoice, {"不需要开具发票%"}, {124});
    f = {};
    f.slipPrinted = 1;
    Row("slip printed", f, all + " and a.print_state=:print_state", {1}, {123, 125});
    // 0 is a choice of its own and still adds a condition; a field left at its default adds none,
    // as the row "no field" shows.
    f.slipPrinted = 0;
    Row("slip not printed", f, all + " and a.print_state=:print_state", {0}, {124, 126, 127});
    f = {};
    f.waybillPrinted = 1;
    Row("waybill printed", f, all + " and a.awb_print_state=:awb_print_state", {1}, {124});
    f.waybillPrinted = 0;
    Row("waybill not printed", f, all + " and a.awb_print_state=:awb_print_state", {0}, {123, 125, 126, 127});
    f = {};
    // Trimmed and matched from the start of the number, which finds JD0001 and JD0003 but not
    // SF0002.
    f.waybill = " JD ";
    Row("waybill prefix", f, all + " and (a.awb_no like :awb_no)", {"JD%"}, {123, 125});
    f = {};
    // Filters the same column as payType below, but under a placeholder name of its own.
    f.secondPayType = 1;
    Row("second payment combo", f, all + " and a.pay_type=:second_pay_type", {1}, {123, 126});
    f = {};
    f.payType = 4;
    Row("payment type", f, "WHERE ( 1=1) and a.pay_type=:pay_type ", {4}, {124, 125, 127});
    f = {};
    f.centre = "成都";
    // Compared as a whole: order 125 has a longer centre name that starts the same way and is not
    // found.
    Row("centre as typed", f, "WHERE ( 1=1) and a.cky2_name=:cky2_name ", {"成都"}, {124});
    // Nothing but spaces counts as not filled in, so there is no condition and all five orders
    // come back.
    f.centre = "  ";
    Row("empty centre", f, all, {}, {123, 124, 125, 126, 127});
    f = {};
    f.logisticsId = 1274;
    Row("logistics company", f, "WHERE ( 1=1) and a.logisticsid=:logisticsid ", {1274}, {124});
    f = {};
    // Both bounds are included: the orders placed at exactly 08:26 (125) and 08:43 (124) are
    // found.
    f.start = OrderTime(8 * 60 + 26);
    f.end = OrderTime(8 * 60 + 43);
    Row("order time range", f,
        "WHERE ( 1=1) and (:order_time_from <= a.order_start_time) and (:order_time_to>= a.order_start_time) ",
        {"2026-12-01T08:26:00", "2026-12-01T08:43:00"}, {124, 125});
    f.end = f.start;
    Row("equal start and end", f,
        "WHERE ( 1=1) and (:order_time_from <= a.order_start_time) and (:order_time_to>= a.order_start_time) ",
        {"2026-12-01T08:26:00", "2026-12-01T08:26:00"}, {125});
    // An invalid QDateTime leaves that side of the range open, and its half of the condition is
    // left out.
    f.end = QDateTime();
    f.start = OrderTime(8 * 60 + 43);
    Row("start only", f, "WHERE ( 1=1) and (:order_time_from <= a.order_start_time) ", {"2026-12-01T08:43:00"},
        {123, 124});
    f.start = QDateTime();
    f.end = OrderTime(8 * 60 + 9);
    Row("end only", f, "WHERE ( 1=1) and (:order_time_to>= a.order_start_time) ", {"2026-12-01T08:09:00"},
        {126, 127});
    f = {};
    // The search covers one day, taken from start without its time: the bounds are 2024-01-31 and
    // the next day, which crosses into February. The end of 2020 plays no part. Order 124, at
    // 23:59:59, is found, and 125, at the following midnight, is not.
    f.outBoundDay = true;
    f.start = QDateTime(QDate(2024, 1, 31), QTime(10, 0), Qt::UTC);
    f.end = QDateTime(QDate(2020, 1, 1), QTime(10, 0), Qt::UTC);
    Row("out-storage day at a month's end", f,
        "WHERE ( 1=1) and (:out_bound_from <= a.out_bound_date) and (:out_bound_to>= a.out_bound_date) ",
        {"2024-01-31", "2024-02-01"}, {124});
}

void tst_OrderSearchCondition::conditionFindsItsOrders()
{
    QFETCH(QString, base);
    QFETCH(OrderSearchFields, fields);
    QFETCH(QString, text);
    QFETCH(QVariantList, values);
    QFETCH(QList<qint64>, found);
    // Covers equal bounds, open ranges and the out-storage row whose end lies before its start:
    // none of them may be refused.
    QVERIFY(!OrderSearchCondition::RefusesTimeRange(fields));
    const OrderSearchCondition condition = OrderSearchCondition::Build(base, fields);
    QCOMPARE(condition.Text(), text);
    QCOMPARE(condition.Values(), values);
    QList<ORDER_LIST_STRUCT> rows;
    // The condition is appended straight to the column list, and its values go along in the order
    // of their placeholders. Sorting by id makes the comparison with the ascending lists in the
    // table dependable.
    QVERIFY(TradeDatabaseMgr::Instance()->GetTradeDb()->QueryOrderList(
        OrderListQuery::ListColumns() + condition.Text() + QStringLiteral(" ORDER BY a.order_id"), rows,
        condition.Values()));
    QList<qint64> ids;
    for (const ORDER_LIST_STRUCT &row : rows)
        ids << row.order_id;
    QCOMPARE(ids, found);
}

void tst_OrderSearchCondition::timeRangeRefusal_data()
{
    QTest::addColumn<bool>("outBoundDay");
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<QDateTime>("end");
    QTest::addColumn<bool>("refused");
    const QDateTime early = OrderTime(8 * 60);
    const QDateTime late = OrderTime(9 * 60);
    // Only a complete range with its end before its start is refused; equal times and a missing
    // side pass.
    QTest::newRow("end before start") << false << late << early << true;
    QTest::newRow("equal") << false << late << late << false;
    QTest::newRow("start only") << false << late << QDateTime() << false;
    QTest::newRow("end only") << false << QDateTime() << early << false;
    // The same two times as in the first row, accepted here because the day search does not use
    // the end.
    QTest::newRow("out-storage day ignores the end") << true << late << early << false;
}

void tst_OrderSearchCondition::timeRangeRefusal()
{
    QFETCH(bool, outBoundDay);
    QFETCH(QDateTime, start);
    QFETCH(QDateTime, end);
    QFETCH(bool, refused);
    OrderSearchFields fields;
    fields.outBoundDay = outBoundDay;
    fields.start = start;
    fields.end = end;
    QCOMPARE(OrderSearchCondition::RefusesTimeRange(fields), refused);
}

QTEST_GUILESS_MAIN(tst_OrderSearchCondition)
#include "tst_OrderSearchCondition.moc"
