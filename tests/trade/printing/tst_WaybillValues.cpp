/*
 * Checks the text that a waybill item yields for given orders, as data tables of input and
 * expected string. Each row describes its orders as property maps; Orders() turns them into
 * entities, Value() sends the item to the function for its group, and values() compares both the
 * text and whether the item counts as drawn. labelValues() does the same for captions of a label,
 * which take their waybill number, package position, mask and date from a Label. The entities are
 * raw pointers that the test functions free themselves.
 */
#include "TradePlugin/Database/entity/OrderDataEntity.h"
#include "TradePlugin/printing/WaybillValues.h"

#include <QtTest>

using namespace Zentrova::trade;
using Zentrova::utils::entity::OrderDataEntity;
using Zentrova::utils::entity::OrderItemEntity;
using Zentrova::utils::entity::OrderItemEntityPtr;

// What every waybill template item prints, for one order and for a merged
// group, in preview (masked) and print runs; orders are written as property
// maps, "items" holding their lines.
class tst_WaybillValues : public QObject
{
    Q_OBJECT

private slots:
    void values_data();
    void values();
    void labelValues_data();
    void labelValues();

private:
    // The caller owns the returned entities and has to delete them.
    static QList<OrderDataEntity *> Orders(const QVariantList &maps);
    static QString Value(const QString &group, const TEMPLATE_ITEM_INFO &item, const QList<OrderDataEntity *> &orders,
                         bool mask, bool &drawn);
};

namespace {

// The outer SKU is derived from the product number, so the default line has product_no P01 and
// outer_sku_id SKU-P01, with a count of 2.
QVariantMap Line(const QString &name, const QString &attributes, const QString &productNo = "P01", int count = 2)
{
    return {{"sku_name", name}, {"attributes", attributes}, {"product_no", productNo}, {"item_total", count},
            {"outer_sku_id", "SKU-" + productNo}};
}

QVariantMap OrderOf(qint64 id, const QVariantMap &fields = {})
{
    QVariantMap order = fields;
    // Inserted after the other fields, so the id given as an argument wins over an order_id in the
    // map.
    order.insert("order_id", id);
    return order;
}

SENDER_INFO Sender()
{
    SENDER_INFO sender;
    sender.Name = "寄件人";
    sender.CompanyName = "橙岭商行";
    sender.TelPhone = "010-5555";
    sender.CodeZip = "100000";
    // One distinct letter for each address part makes the order and the separators visible in an
    // expected text such as "P C A T\r\nS".
    sender.Province = "P";
    sender.City = "C";
    sender.CityArea = "A";
    sender.Town = "T";
    sender.Address = "S";
    return sender;
}

// The default text is what shows up when a value function falls back to the item's own caption.
TEMPLATE_ITEM_INFO ItemOf(const QString &type, const QString &text = "caption")
{
    TEMPLATE_ITEM_INFO item;
    item.type = type;
    item.text = text;
    item.show = true;
    return item;
}

} // namespace

QList<OrderDataEntity *> tst_WaybillValues::Orders(const QVariantList &maps)
{
    QList<OrderDataEntity *> orders;
    for (const QVariant &map : maps) {
        auto *order = new OrderDataEntity;
        QList<OrderItemEntityPtr> items;
        const QVariantMap fields = map.toMap();
        for (auto field = fields.cbegin(); field != fields.cend(); ++field) {
            // "items" is no plain property: its maps have to become item entities first and are
            // handed over through SetItemList below.
            if (field.key() != "items")
                order->setProperty(field.key().toLatin1().constData(), field.value());
        }
        // An order without "items" gives an empty list here, so it ends up with no lines.
        for (const QVariant &line : fields.value("items").toList()) {
            OrderItemEntityPtr item(new OrderItemEntity);
            const QVariantMap values = line.toMap();
            for (auto value = values.cbegin(); value != values.cend(); ++value)
                item->setProperty(value.key().toLatin1().constData(), value.value());
            items.append(item);
        }
        order->SetItemList(items);
        orders.append(order);
    }
    return orders;
}

QString tst_WaybillValues::Value(const QString &group, const TEMPLATE_ITEM_INFO &item,
                                 const QList<OrderDataEntity *> &orders, bool mask, bool &drawn)
{
    QString value;
    // Only the receiver and commodity functions report whether they know the type; for the other
    // groups the flag stays true.
    drawn = true;
    // The print time is fixed at 09:41 so that sendDate has one expected text, "2026  12  05  09",
    // which ends with the hour.
    if (group == "sender")
        return WaybillValues::SenderValue(item, Sender(), QDateTime(QDate(2026, 12, 5), QTime(9, 41)));
    // Receiver and other items look at the first order alone, while commodity and merged items get
    // the whole list.
    if (group == "receiver")
        drawn = WaybillValues::ReceiverValue(item.type, *orders.first(), mask, value);
    else if (group == "commodity")
        drawn = WaybillValues::CommodityValue(item.type, orders, value);
    else if (group == "other")
        value = WaybillValues::OtherValue(item, *orders.first());
    else
        value = WaybillValues::MergedOtherValue(item, orders);
    return value;
}

void tst_WaybillValues::values_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QVariantList>("orders");
    QTest::addColumn<bool>("mask");
    QTest::addColumn<bool>("drawn");
    QTest::addColumn<QString>("expected");
    const QVariantList none{OrderOf(1)};
    const QVariantMap phone{{"mobile", "abcdefghijk"}};
    const QVariantList threeWords{OrderOf(1, {{"items", QVariantList{Line("w1 w2 w3", "a^b")}}})};

    QTest::newRow("senderAddr") << "sender" << "senderAddr" << none << false << true << "P C A T\r\nS";
    QTest::newRow("sendDate") << "sender" << "sendDate" << none << false << true << "2026  12  05  09";
    QTest::newRow("senderSign") << "sender" << "senderSign" << none << false << true << "寄件人";
    // A sender type without a value of its own prints the caption; an unknown receiver or
    // commodity type further down is not drawn at all.
    QTest::newRow("sender caption") << "sender" << "senderLogo" << none << false << true << "caption";
    // The mask keeps the last four characters and hides the four before them: the 11 characters
    // abcdefghijk become abc, four stars and hijk.
    QTest::newRow("mobile preview") << "receiver" << "receiveMobile" << QVariantList{OrderOf(1, phone)} << true
                                    << true << "abc****hijk";
    QTest::newRow("mobile print") << "receiver" << "receiveMobile" << QVariantList{OrderOf(1, phone)} << false
                                  << true << "abcdefghijk";
    // Seven characters are too few for that pattern, so just the first and last stay, with five
    // stars between them.
    QTest::newRow("short mobile preview") << "receiver" << "receiveMobile"
                                          << QVariantList{OrderOf(1, {{"mobile", "abcdefg"}})} << true << true
                                          << "a*****g";
    // Each number is masked by itself before they are joined with a comma. The telephone has 12
    // characters, so four remain in front of its stars: "abc-".
    QTest::newRow("telephone preview")
        << "receiver" << "receiveMobile"
        << QVariantList{OrderOf(1, {{"mobile", "abcdefghijk"}, {"telephone", "abc-defghijk"}})} << true << true
        << "abc****hijk,abc-****hijk";
    // The two numbers differ only in outer spaces. They are compared trimmed, so the number prints
    // once.
    QTest::newRow("equal telephone") << "receiver" << "receiveMobile"
                                     << QVariantList{OrderOf(1, {{"mobile", "13800000000 "}, {"telephone", " 13800000000"}})}
                                     << false << true << "13800000000";
    // An empty mobile still keeps its place, which leaves the comma in front of the telephone.
    QTest::newRow("empty mobile, telephone") << "receiver" << "receiveMobile"
                                             << QVariantList{OrderOf(1, {{"telephone", "010-1234"}})} << false << true
                                             << ",010-1234";
    QTest::newRow("receiveCity") << "receiver" << "receiveCity"
                                 << QVariantList{OrderOf(1, {{"province", "浙江"}, {"city", "杭州"}, {"county", "西湖"}})}
                                 << false << true << "浙江杭州西湖";
    QTest::newRow("receivePostcode") << "receiver" << "receivePostcode"
                                     << QVariantList{OrderOf(1, {{"postcode", "310000"}})} << false << true << "310000";
    QTest::newRow("receiver unknown") << "receiver" << "receiveLogo" << none << false << false << "";
    // The number of attributes, split at ^, decides how many words are taken from the end of the
    // product name: "a^b" has two, so "w1 w2 w3" gives "w2 w3". The ":2" is the count of the line.
    QTest::newRow("commodityNo two words") << "commodity" << "commodityNo" << threeWords << false << true
                                           << "P01(w2 w3):2\r\n";
    QTest::newRow("commodityNo one word")
        << "commodity" << "commodityNo" << QVariantList{OrderOf(1, {{"items", QVariantList{Line("w1 w2 w3", "a")}}})}
        << false << true << "P01(w3):2\r\n";
    // With no attributes there are no words to take, and the brackets go as well.
    QTest::newRow("commodityNo no attributes")
        << "commodity" << "commodityNo" << QVariantList{OrderOf(1, {{"items", QVariantList{Line("w1 w2 w3", "")}}})}
        << false << true << "P01:2\r\n";
    // A name of a single word gives no bracketed part either, although the line has an attribute.
    QTest::newRow("one-word name") << "commodity" << "commodityNo"
                                   << QVariantList{OrderOf(1, {{"items", QVariantList{Line("w1", "a")}}})} << false
                                   << true << "P01:2\r\n";
    QTest::newRow("commodity unknown") << "commodity" << "weight" << none << false << false << "";
    // Amounts are held in hundredths: 1250 prints as 12.50.
    QTest::newRow("should_pay") << "other" << "otherMsg_should_pay"
                                << QVariantList{OrderOf(1, {{"should_pay", 1250}})} << false << true << "12.50";
    QTest::newRow("outer_sku_id") << "other" << "otherMsg_outer_sku_id" << threeWords << false << true
                                  << "SKU-P01:2\r\n";
    QTest::newRow("custom text") << "other" << "otherMsg" << none << false << true << "caption";
    // A suffix that matches no property of the order falls back to the caption, so the item is
    // still drawn.
    QTest::newRow("unknown property") << "other" << "otherMsg_no_such_field" << none << false << true << "caption";
    // Merged amounts are added before they are formatted: 1250 + 300 = 1550, printed as 15.50.
    QTest::newRow("merged should_pay")
        << "merged" << "otherMsg_should_pay"
        << QVariantList{OrderOf(1001, {{"should_pay", 1250}}), OrderOf(1002, {{"should_pay", 300}})} << false << true
        << "15.50";
    // Remarks of merged orders are all kept, each ended by its own line break.
    QTest::newRow("merged remarks")
        << "merged" << "otherMsg_order_remark"
        << QVariantList{OrderOf(1001, {{"order_remark", "r1"}}), OrderOf(1002, {{"order_remark", "r2"}})} << false
        << true << "r1\r\nr2\r\n";
    // Unlike the remarks, the invoice text is taken from the first order and the second one's "i2"
    // is dropped.
    QTest::newRow("merged invoice")
        << "merged" << "otherMsg_invoice_info"
        << QVariantList{OrderOf(1001, {{"invoice_info", "i1"}}), OrderOf(1002, {{"invoice_info", "i2"}})} << false
        << true << "i1";
    QTest::newRow("merged other field") << "merged" << "otherMsg_fullname" << QVariantList{OrderOf(1001), OrderOf(1002)}
                                        << false << true << "caption";
    const QVariantList three{OrderOf(1001, {{"items_count", 2}}), OrderOf(1002, {{"items_count", 3}}),
                             OrderOf(1003, {{"items_count", 4}})};
    // Ids are joined by commas in list order, whereas "num" below adds up the item counts: 2 + 3 +
    // 4 = 9.
    QTest::newRow("merged orderId") << "commodity" << "orderId" << three << false << true << "1001,1002,1003";
    QTest::newRow("merged num") << "commodity" << "num" << three << false << true << "9";
}

void tst_WaybillValues::values()
{
    QFETCH(QString, group);
    QFETCH(QString, type);
    QFETCH(QVariantList, orders);
    QFETCH(bool, mask);
    QFETCH(bool, drawn);
    QFETCH(QString, expected);
    const QList<OrderDataEntity *> entities = Orders(orders);
    bool wasDrawn = false;
    const QString value = Value(group, ItemOf(type), entities, mask, wasDrawn);
    // The entities go before the comparisons because a failing QCOMPARE returns from the function
    // at once. The value is a string of its own by then.
    qDeleteAll(entities);
    QCOMPARE(wasDrawn, drawn);
    QCOMPARE(value, expected);
}

void tst_WaybillValues::labelValues_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QVariantMap>("order");
    QTest::addColumn<bool>("mask");
    QTest::addColumn<QString>("expected");
    const QVariantMap cod{{"pay_type", 1}, {"should_pay", 9900}};
    // The amount to collect is 9900 / 100 = 99.00 for this payment type; the next row has the same
    // should_pay with another type and prints 0.
    QTest::newRow("cash on delivery") << "代收金额" << cod << false << "￥99.00元";
    QTest::newRow("paid online") << "代收金额" << QVariantMap{{"pay_type", 4}, {"should_pay", 9900}} << false << "￥0元";
    QTest::newRow("mobile print") << "收件人手机号码" << QVariantMap{{"mobile", " abcdefghijk "}} << false
                                  << "abcdefghijk";
    QTest::newRow("mobile preview") << "收件人手机号码" << QVariantMap{{"mobile", "abcdefghijk"}} << true
                                    << "abc****hijk";
    // On a label the address stays on one line, with a space where the template's senderAddr has a
    // line break.
    QTest::newRow("sender address") << "发件人地址" << QVariantMap() << false << "P C A T S";
    QTest::newRow("package") << "包裹序列" << QVariantMap() << false << "2/3";
    QTest::newRow("waybill") << "运单号" << QVariantMap() << false << "W";
    QTest::newRow("order id") << "订单号" << QVariantMap() << false << "1001";
    QTest::newRow("date") << "打印日期" << QVariantMap() << false << "2026-12-05";
    QTest::newRow("sku lines") << "商家SKUID"
                               << QVariantMap{{"items", QVariantList{Line("a", "", "P01", 2), Line("b", "", "P02", 1)}}}
                               << false << "SKU-P01:2\r\nSKU-P02:1\r\n";
    // A caption that names no field prints as it stands.
    QTest::newRow("fixed caption") << "岚港快递" << QVariantMap() << false << "岚港快递";
}

void tst_WaybillValues::labelValues()
{
    QFETCH(QString, caption);
    QFETCH(QVariantMap, order);
    QFETCH(bool, mask);
    QFETCH(QString, expected);
    const QList<OrderDataEntity *> orders = Orders({OrderOf(1001, order)});
    WaybillValues::Label label;
    label.orderId = 1001;
    label.waybill = "W";
    label.index = 2;
    label.count = 3;
    label.mask = mask;
    label.date = QDate(2026, 12, 5);
    QCOMPARE(WaybillValues::LabelValue(caption, *orders.first(), Sender(), label), expected);
    // The barcode text does not depend on the caption, so each row expects the same one: waybill
    // W, package 2 of 3, and a closing dash.
    QCOMPARE(WaybillValues::TopBarcodeText(label), QString("W-2-3-"));
    qDeleteAll(orders);
}

QTEST_GUILESS_MAIN(tst_WaybillValues)
#include "tst_WaybillValues.moc"
