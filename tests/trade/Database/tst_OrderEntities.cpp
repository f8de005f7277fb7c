/*
 * Tests how the trade entities take their values from variant maps, and the helpers that turn
 * codes and product names into text. Most tests fill an entity through FromVariantMap and read it
 * back through getters or named properties, which shows the conversions, the key aliases and the
 * values that are dropped. The rest check the entity's cleared state, the code tables, the log
 * entry for an unknown state and the registration of the order pointer as a meta type. Each test
 * makes its own entities, so the tests need no order among themselves.
 */
#include "TradePlugin/Database/entity/CompanyCustomEntity.h"
#include "TradePlugin/Database/entity/CouponDetailEntity.h"
#include "TradePlugin/Database/entity/DeliveryCompanyEntity.h"
#include "TradePlugin/Database/entity/FromVariantMap.h"
#include "TradePlugin/Database/entity/OrderDataEntity.h"
#include "TradePlugin/Database/entity/OrderMetaTypes.h"
#include "TradePlugin/Database/entity/OrderTexts.h"
#include "support/LogCapture.h"

#include <QtTest>

using namespace Zentrova::utils::entity;
using Zentrova::test::LogCapture;

namespace {

// The result is sorted by key, so the order in which a test writes its pairs does not reach the
// entity. A key given twice keeps its last value.
QVariantMap Map(std::initializer_list<std::pair<QString, QVariant>> pairs)
{
    QVariantMap map;
    for (const auto &pair : pairs)
        map.insert(pair.first, pair.second);
    return map;
}

} // namespace

class tst_OrderEntities : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls the slot ending in _data first and then runs the slot of the same name once for
    // each row.
    void orderValuesAreConverted_data();
    void orderValuesAreConverted();
    void laterAliasWins();
    void consigneeReplacesSixFieldsButNotThePostcode();
    void linesCarryTheOrderNumberAndTheListReadsInvalid();
    void couponValuesAreConverted();
    void agreementFlag_data();
    void agreementFlag();
    void platformCompanyTakesValuesAsTheyCome();
    void clearDiffersFromNewAndKeepsTheInsurance();
    void tailWords_data();
    void tailWords();
    void codesOutsideTheTablesHaveNoText();
    void unknownApiStateIsLogged();
    void orderPointerTravelsInQueuedSignals();
};

// Each row gives one key to an empty order and names the property where the value must arrive,
// which may differ from the key. The expected value is the property's text, so numbers, flags and
// times share one column.
void tst_OrderEntities::orderValuesAreConverted_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("expected");
    QTest::newRow("order amount") << "order_total_price" << QVariant("12.34") << "order_total_price" << "1234";
    // The same key fills a second property, and there the amount stays in yuan: 12.34 gives 1234
    // in the order's price but 12.34 as the insured amount.
    QTest::newRow("insured amount follows") << "order_total_price" << QVariant("12.34") << "guaranteeValueAmount"
                                            << "12.34";
    QTest::newRow("above 65 536 yuan") << "order_total_price" << QVariant("123456.78") << "order_total_price"
                                       << "12345678";
    QTest::newRow("below 100 000 yuan") << "should_pay" << QVariant("99999.99") << "should_pay" << "9999999";
    // A 32-bit float holds 1234567.89 as 1234567.875, which is 123456787.5 in hundredths. The row
    // therefore fails if the amount passes through a float on its way.
    QTest::newRow("above a million") << "order_seller_price" << QVariant("1234567.89") << "order_seller_price"
                                     << "123456789";
    QTest::newRow("freight as number") << "freight_price" << QVariant(8.5) << "freight_price" << "850";
    // The code is the part before the dash. A text without a dash gives -1 even when it is a
    // number, and a lone dash has an empty code, which gives 0.
    QTest::newRow("pay type with name") << "pay_type" << QVariant("4-在线支付") << "pay_type" << "4";
    QTest::newRow("pay type alone") << "pay_type" << QVariant("4") << "pay_type" << "-1";
    QTest::newRow("pay type dash") << "pay_type" << QVariant("-") << "pay_type" << "0";
    // Here the part after the dash is kept, and a text without a dash is kept whole, unlike the
    // pay type.
    QTest::newRow("centre with code") << "cky2_name" << QVariant("3-北京") << "cky2_name" << "北京";
    QTest::newRow("centre alone") << "cky2_name" << QVariant("北京") << "cky2_name" << "北京";
    QTest::newRow("state lower case") << "order_state" << QVariant("locked") << "order_state" << "11";
    QTest::newRow("state unknown") << "order_state" << QVariant("X") << "order_state" << "-1";
    // The value "-10000" means that there is no waybill and must leave the number empty; other
    // text is taken as it is.
    QTest::newRow("no waybill") << "waybill" << QVariant("-10000") << "awb_no" << "";
    QTest::newRow("waybill") << "waybill" << QVariant("SF100") << "awb_no" << "SF100";
    // Empty and unreadable differ: an empty text gives -1, while a text that is no number gives 0.
    QTest::newRow("empty company") << "logistics_id" << QVariant("") << "logisticsid" << "-1";
    QTest::newRow("company") << "logistics_id" << QVariant("467") << "logisticsid" << "467";
    QTest::newRow("company no number") << "logistics_id" << QVariant("x") << "logisticsid" << "0";
    QTest::newRow("empty order type") << "order_type" << QVariant("") << "order_type" << "-1";
    QTest::newRow("flag yes") << "bf_deli_good_glag" << QVariant("是") << "bf_deli_good_glag" << "true";
    QTest::newRow("flag no") << "bf_deli_good_glag" << QVariant("否") << "bf_deli_good_glag" << "false";
    QTest::newRow("remark alias") << "vender_remark" << QVariant("快") << "seller_remark" << "快";
    QTest::newRow("time") << "order_start_time" << QVariant("2014-05-01 10:20:30") << "order_start_time"
                          << "2014-05-01T10:20:30";
    QTest::newRow("plain number") << "order_id" << QVariant("1001") << "order_id" << "1001";
}

void tst_OrderEntities::orderValuesAreConverted()
{
    QFETCH(QString, key);
    QFETCH(QVariant, value);
    QFETCH(QString, property);
    QFETCH(QString, expected);
    OrderDataEntity order;
    order.FromVariantMap(Map({{key, value}}));
    const QVariant read = order.property(property.toLatin1().constData());
    QString text = read.toString();
    // A fixed pattern keeps milliseconds and the zone out of the compared text. For a float,
    // QString::number prints six significant digits, so the value nearest to 12.34 reads as
    // "12.34" and not with its binary rounding.
    if (read.userType() == QMetaType::QDateTime)
        text = read.toDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    else if (read.userType() == QMetaType::Float)
        text = QString::number(read.toFloat());
    QCOMPARE(text, expected);
}

void tst_OrderEntities::laterAliasWins()
{
    OrderDataEntity order;
    // The map sorts "logistics_id" before "logisticsid", yet the value 7 of "logistics_id" has to
    // win. The winner therefore must not depend on the order of the map's keys.
    FromVariantMap(Map({{"logisticsid", 5}, {"logistics_id", "7"}, {"awb_no", "A"}, {"waybill", "B"}}), &order);
    QCOMPARE(order.GetLogisticsId(), 7);
    QCOMPARE(order.property("logisticsid").toInt(), 7);
    QCOMPARE(order.GetAwbNo(), QString("B"));
}

void tst_OrderEntities::consigneeReplacesSixFieldsButNotThePostcode()
{
    OrderDataEntity order;
    order.FromVariantMap(Map({{"fullname", "旧"}, {"full_address", "路1号"}, {"telephone", "010"},
                              {"mobile", "139"}, {"province", "省"}, {"city", "市"}, {"county", "县"},
                              {"postcode", "100000"}}));
    // The inner map has only a name and a postcode. The name is replaced, the address, phone and
    // region fields it lacks are emptied, and its postcode 200000 is ignored in favour of the
    // 100000 read before.
    order.FromVariantMap(Map({{"consignee_info", Map({{"fullname", "张三"}, {"postcode", "200000"}})}}));
    QCOMPARE(order.GetFullname(), QString("张三"));
    for (const char *emptied : {"full_address", "telephone", "mobile", "province", "city", "county"})
        QVERIFY2(order.property(emptied).toString().isEmpty(), emptied);
    QCOMPARE(order.GetPostcode(), QString("100000"));

    // An empty consignee map counts as none: the name from the call before must survive it.
    order.FromVariantMap(Map({{"consignee_info", QVariantMap()}}));
    QCOMPARE(order.GetFullname(), QString("张三"));
}

void tst_OrderEntities::linesCarryTheOrderNumberAndTheListReadsInvalid()
{
    const QVariantList items = {Map({{"sku_id", "11"}, {"qx_price", "99999.99"}, {"item_total", 2},
                                     {"attributes", "红色^XL"}}),
                                Map({{"sku_id", 12}, {"sku_name", "杯子"}})};
    OrderDataEntity order;
    // "item_info_list" sorts before "order_id" in the map, so the lines must get the order number
    // even though their key comes first. The ids are given once as text and once as a number, and
    // both must be read.
    order.FromVariantMap(Map({{"order_id", "1001"}, {"item_info_list", items}}));
    const QList<OrderItemEntityPtr> lines = order.GetItemList();
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines.at(0)->GetOrderId(), qint64(1001));
    QCOMPARE(lines.at(1)->GetOrderId(), qint64(1001));
    QCOMPARE(lines.at(0)->GetSkuId(), qint64(11));
    QCOMPARE(lines.at(0)->GetQxPrice(), qint64(9999999));
    QCOMPARE(lines.at(0)->GetItemTotal(), quint32(2));
    QCOMPARE(lines.at(1)->GetSkuName(), QString("杯子"));
    // Reading a nested key as a property gives an invalid variant even when the order has lines,
    // so code that goes through the properties by name does not get the lists. GetItemList returns
    // them.
    QVERIFY(!order.property("item_info_list").isValid());
    QVERIFY(!order.property("coupon_detail_list").isValid());
    QVERIFY(!order.property("consignee_info").isValid());

    // A second list replaces the first.
    order.FromVariantMap(Map({{"item_info_list", QVariantList{Map({{"sku_id", 13}})}}}));
    QCOMPARE(order.GetItemList().size(), 1);
}

void tst_OrderEntities::couponValuesAreConverted()
{
    OrderDataEntity order;
    // As with the lines, the coupon key sorts before the order number, which must still reach each
    // coupon. The type loses its code up to the dash, so "20-满减" becomes "满减", while "京券" has no
    // dash and stays whole.
    order.FromVariantMap(Map({{"order_id", 7}, {"coupon_detail_list",
                                                 QVariantList{Map({{"sku_id", 11}, {"coupon_price", "12.34"},
                                                                   {"coupon_type", "20-满减"}}),
                                                              Map({{"coupon_type", "京券"}})}}}));
    const QList<CouponDetailEntityPtr> coupons = order.GetCouponList();
    QCOMPARE(coupons.size(), 2);
    QCOMPARE(coupons.at(0)->GetOrderId(), qint64(7));
    QCOMPARE(coupons.at(0)->GetCouponPrice(), quint32(1234));
    QCOMPARE(coupons.at(0)->GetCouponType(), QString("满减"));
    QCOMPARE(coupons.at(1)->GetCouponType(), QString("京券"));
}

void tst_OrderEntities::agreementFlag_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("agreed");
    QTest::newRow("agreement") << QVariant("协议物流") << true;
    QTest::newRow("no agreement") << QVariant("非协议物流") << false;
    // Any other value reaches the flag as it came: a non-empty text reads as set.
    QTest::newRow("other text") << QVariant("其他") << true;
    QTest::newRow("json false") << QVariant(false) << false;
}

void tst_OrderEntities::agreementFlag()
{
    QFETCH(QVariant, value);
    QFETCH(bool, agreed);
    CompanyCustomEntity company;
    // Starts the flag at the opposite of the expected value, so that a value which is ignored
    // fails the test.
    company.SetAgreeFlag(!agreed);
    FromVariantMap(Map({{"agree_flag", value}, {"logistics_id", 467}}), &company);
    QCOMPARE(company.GetAgreeFlag(), agreed);
    QCOMPARE(company.GetLogisticsId(), 467);
}

void tst_OrderEntities::platformCompanyTakesValuesAsTheyCome()
{
    DeliveryCompanyEntity company;
    // A new company has the id -1 and a sort value that is not null, before any map is applied.
    QCOMPARE(company.GetId(), -1);
    QVERIFY(!company.GetSort().isNull());
    // No cutting at the dash here: "A-B" must stay whole, though the same form is split in the
    // order's pay type and centre name. The id still turns from text into a number.
    FromVariantMap(Map({{"id", "463"}, {"name", "圆通"}, {"description", "A-B"}}), &company);
    QCOMPARE(company.GetId(), 463);
    QCOMPARE(company.GetDescription(), QString("A-B"));
}

void tst_OrderEntities::clearDiffersFromNewAndKeepsTheInsurance()
{
    OrderDataEntity order;
    // The values of a new order, which Clear() does not bring back: state 0 becomes -1, and the
    // package and item counts go from 1 to 0.
    QCOMPARE(order.GetOrderState(), qint16(0));
    QCOMPARE(order.GetPackageNum(), 1);
    QCOMPARE(order.GetItemsCount(), qint64(1));
    QVERIFY(order.GetOrderStartTime().isNull());

    order.FromVariantMap(Map({{"order_id", 5}, {"order_state", "LOCKED"}, {"fullname", "张三"},
                              {"item_info_list", QVariantList{QVariantMap()}}}));
    // Set by hand before the clearing, because these two insurance values are the ones that
    // Clear() must leave alone.
    order.SetGuaranteeValue(true);
    order.SetGuaranteeValueAmount(5.5f);
    order.Clear();
    QCOMPARE(order.GetOrderState(), qint16(-1));
    QCOMPARE(order.GetPackageNum(), 0);
    QCOMPARE(order.GetItemsCount(), qint64(0));
    QCOMPARE(order.GetOrderId(), qint64(0));
    QCOMPARE(order.GetPayType(), qint16(-1));
    QCOMPARE(order.GetOrderStartTime().toSecsSinceEpoch(), qint64(0));
    QVERIFY(order.GetFullname().isEmpty());
    QVERIFY(order.GetItemList().isEmpty());
    QVERIFY(order.GetGuaranteeValue());
    QCOMPARE(order.GetGuaranteeValueAmount(), 5.5f);
}

// The number of attributes parted by "^" says how many words to take from the end of the text: two
// attributes turn "A B C" into "B C". When the text has no more words than attributes, the result
// is a single space and not an empty text.
void tst_OrderEntities::tailWords_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("attributes");
    QTest::addColumn<QString>("words");
    QTest::newRow("two attributes") << "A B C" << "红色^XL" << "B C";
    QTest::newRow("one attribute") << "A B C" << "红色" << "C";
    QTest::newRow("one word") << "A" << "红色" << " ";
    QTest::newRow("as many words as attributes") << "A B" << "红色^XL" << " ";
    // An empty attribute text counts as no attribute. Taken as one empty attribute it would give
    // "C".
    QTest::newRow("no attribute text") << "A B C" << "" << " ";
    QTest::newRow("no text") << "" << "红色" << " ";
    // Words are what single spaces part, empty ones too.
    QTest::newRow("doubled space") << "A  B" << "红色^XL" << " B";
    // Parted at its spaces, "A B " is "A", "B" and an empty word. One attribute takes the empty
    // word, and two take "B " with the space that joins them.
    QTest::newRow("trailing space, one attribute") << "A B " << "红色" << "";
    QTest::newRow("trailing space, two attributes") << "A B " << "红色^XL" << "B ";
    QTest::newRow("leading space, two attributes") << " B" << "红色^XL" << " ";
    // Two spaces part three empty words, and the last two joined make one space, the same text as
    // when there are too few words.
    QTest::newRow("only spaces") << "  " << "红色^XL" << " ";
}

void tst_OrderEntities::tailWords()
{
    QFETCH(QString, text);
    QFETCH(QString, attributes);
    QFETCH(QString, words);
    QCOMPARE(TailWords(text, attributes), words);
}

void tst_OrderEntities::codesOutsideTheTablesHaveNoText()
{
    // The pay codes have gaps: 4 and 150 have a text, 7 between them has none. The order states
    // are tested at both ends, 0 and 14, and just outside them.
    QCOMPARE(PayTypeText(4), QString("在线支付"));
    QCOMPARE(PayTypeText(150), QString("校园自提"));
    QVERIFY(PayTypeText(7).isEmpty());
    QCOMPARE(OrderStateText(0), QString("等待出库"));
    QCOMPARE(OrderStateText(14), QString("海外购重复发货"));
    QVERIFY(OrderStateText(15).isEmpty());
    QVERIFY(OrderStateText(-1).isEmpty());
}

void tst_OrderEntities::unknownApiStateIsLogged()
{
    // Has to exist before the first lookup, since its text is what the checks below read.
    LogCapture log;
    QVERIFY(log.IsValid());
    QCOMPARE(ApiOrderStateCode("wait_seller_stock_out"), 0);
    QCOMPARE(ApiOrderStateCode("FINISHED_L"), 10);
    // The log text adds up over the test, so the check that known states log nothing must come
    // before the unknown one is looked up. Upper and lower case are both known.
    QVERIFY(!log.Text().contains("更新订单状态返回未知类型"));
    QCOMPARE(ApiOrderStateCode("X"), -1);
    QVERIFY(log.Text().contains("trade"));
    QVERIFY(log.Text().contains("更新订单状态返回未知类型：X"));
}

void tst_OrderEntities::orderPointerTravelsInQueuedSignals()
{
    RegisterOrderMetaTypes();
    // The second call is deliberate: registering again must do no harm.
    RegisterOrderMetaTypes();
    // Queued connections find an argument's type by the name spelled in the signal, so this name
    // has to lead to the same id as the C++ type.
    const int type = QMetaType::type("OrderDataEntity*");
    QVERIFY(type != QMetaType::UnknownType);
    QCOMPARE(type, qMetaTypeId<OrderDataEntity *>());
}

// Runs with a core application only, so the test needs no display.
QTEST_GUILESS_MAIN(tst_OrderEntities)
#include "tst_OrderEntities.moc"
