/*
 * Tests the catalogue of slip fields and the layout that places them on a new template. The
 * catalogue gives each group its ordered fields and each field a sample text; SlipDefaultLayout
 * walks those lists and sets the fields on a grid whose column count follows the paper width. A
 * running cell counter carries the position from one group to the next, so the groups have to be
 * laid out in order. The last test covers the separate defaults for the two amounts that templates
 * may lack.
 */
#include "TradePlugin/templatefiles/SlipDefaultLayout.h"
#include "TradePlugin/templatefiles/SlipFieldCatalogue.h"

#include <QtTest>

using namespace Zentrova::trade;

namespace {

// Searches all groups and returns the first match, or a default-made item when the key is nowhere.
// Callers compare the type first, so a field that was not placed fails there and not on its frame.
TEMPLATE_ITEM_INFO FindItem(const INVOICE_TEMPLATE_INFO &record, const QString &key)
{
    for (const QList<TEMPLATE_ITEM_INFO> &items : record.groups) {
        for (const TEMPLATE_ITEM_INFO &item : items) {
            if (item.type == key)
                return item;
        }
    }
    return TEMPLATE_ITEM_INFO();
}

} // namespace

// The slip fields, their sample texts and where a new template places them.
class tst_SlipFieldCatalogue : public QObject
{
    Q_OBJECT

private slots:
    void groupsHoldTheirFieldsInTreeOrder_data();
    void groupsHoldTheirFieldsInTreeOrder();
    void sampleTextsKeepBreaksTabsAndYuanSign_data();
    void sampleTextsKeepBreaksTabsAndYuanSign();
    void columnsFollowThePaperButNeverFewerThanThree_data();
    void columnsFollowThePaperButNeverFewerThanThree();
    void newTemplatePlacesEveryField_data();
    void newTemplatePlacesEveryField();
    void everyFieldIsShownInTheSameFont();
    void cellCounterRunsOnAcrossGroups();
    void olderTemplatesGetHiddenAmounts();
};

// Keys and captions are parallel lists in the order of the tree. "ClientInfo" and "WaresInfo" are
// each both a group and a field inside that group, which the layout sets as a heading.
void tst_SlipFieldCatalogue::groupsHoldTheirFieldsInTreeOrder_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QStringList>("captions");
    QTest::newRow("页头") << "Header"
                          << "页头" << QStringList{"QXLogo", "ShoppingList"} << QStringList{"岚港logo", "购物清单"};
    QTest::newRow("客户信息") << "ClientInfo"
                              << "客户信息"
                              << QStringList{"Price",        "OrderSellerPrice", "Freight",     "ClientInfo",
                                             "OrderId",      "OrderTime",        "ClientName",  "Phone",
                                             "StockoutTime", "InformFirst",      "CodTime",     "Address",
                                             "BillInfo",     "OrderRemark",      "SellerRemark"}
                              << QStringList{"应收金额", "货款金额", "运费",     "客户信息", "订单编号",
                                             "下单时间", "客户姓名", "联系电话", "出库时间", "是否送货前通知",
                                             "送货时间", "客户地址", "发票信息", "订单备注", "卖家备注"};
    QTest::newRow("商品信息") << "WaresInfo"
                              << "商品信息" << QStringList{"WaresInfo", "WaresInfoDetail"}
                              << QStringList{"商品信息", "商品列表"};
    // This group has no catalogue fields, yet it must still be present in the map with an empty
    // list.
    QTest::newRow("其它") << "OtherInfo"
                          << "其它" << QStringList() << QStringList();
}

void tst_SlipFieldCatalogue::groupsHoldTheirFieldsInTreeOrder()
{
    QFETCH(QString, group);
    QFETCH(QString, caption);
    QFETCH(QStringList, keys);
    QFETCH(QStringList, captions);
    QCOMPARE(SlipFieldCatalogue::Groups(), (QStringList{"Header", "ClientInfo", "WaresInfo", "OtherInfo"}));
    QCOMPARE(SlipFieldCatalogue::GroupCaption(group), caption);
    QStringList gotKeys;
    QStringList gotCaptions;
    const QMap<QString, SlipFieldCatalogue::FieldList> catalogue = SlipFieldCatalogue::InitFieldCatalogue();
    // value() would return an empty list for an absent group too, so without this check the "其它"
    // row would pass even if the group were gone.
    QVERIFY(catalogue.contains(group));
    for (const SlipFieldCatalogue::Field &field : catalogue.value(group)) {
        gotKeys << field.first;
        gotCaptions << field.second;
        QVERIFY(SlipFieldCatalogue::IsCatalogueField(catalogue, group, field.first));
    }
    QCOMPARE(gotKeys, keys);
    QCOMPARE(gotCaptions, captions);
    // The key of a free text is not a catalogue field in any of the four groups.
    QVERIFY(!SlipFieldCatalogue::IsCatalogueField(catalogue, group, "otherMsg"));
}

void tst_SlipFieldCatalogue::sampleTextsKeepBreaksTabsAndYuanSign_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");
    QTest::newRow("logo") << "QXLogo"
                          << "岚港logo";
    QTest::newRow("shopping list") << "ShoppingList"
                                   << "购物清单";
    // The sign is written as its UTF-8 bytes and decoded by fromUtf8. The last hex escape ends
    // where it should because the "X" after it is not a hex digit.
    QTest::newRow("amount to collect") << "Price" << QString::fromUtf8("应收金额：\n\t\xEF\xBF\xA5XXX.XX元");
    QTest::newRow("goods amount") << "OrderSellerPrice" << QString::fromUtf8("货款金额：\n\t\xEF\xBF\xA5XXX.XX元");
    QTest::newRow("freight") << "Freight" << QString::fromUtf8("运费：\n\t\xEF\xBF\xA5XXX.XX元");
    QTest::newRow("client heading") << "ClientInfo"
                                    << "客户信息";
    QTest::newRow("order id") << "OrderId"
                              << "订单编号：XXXXXXXXXXX";
    QTest::newRow("order time") << "OrderTime"
                                << "下单时间：YYYY-MM-DD HH-MM-SS";
    QTest::newRow("client name") << "ClientName"
                                 << "客户姓名：XXX";
    QTest::newRow("phone") << "Phone"
                           << "联系电话：1XXXXXXXXXX XXX-XXXXXXXX";
    QTest::newRow("stock-out time") << "StockoutTime"
                                    << "出库时间：YYYY-MM-DD HH-MM-SS";
    QTest::newRow("inform first") << "InformFirst"
                                  << "是否送货前通知：是/否";
    QTest::newRow("delivery time") << "CodTime"
                                   << "送货时间：工作日（或其他时间）";
    QTest::newRow("address") << "Address"
                             << "客户地址：XXXXX";
    QTest::newRow("invoice") << "BillInfo"
                             << "发票类型：个人（或其他）\t发票内容：xxxxx\n发票抬头：xxxxx";
    QTest::newRow("order remark") << "OrderRemark"
                                  << "订单备注：XXXXX";
    QTest::newRow("seller remark") << "SellerRemark"
                                   << "卖家备注：XXXXX";
    QTest::newRow("goods heading") << "WaresInfo"
                                   << "商品信息";
    QTest::newRow("goods list") << "WaresInfoDetail"
                                << "商品详细信息列表";
    // Keys outside the catalogue give an empty text, the free text key among them.
    QTest::newRow("unknown key") << "Weight" << QString();
    QTest::newRow("free text") << "otherMsg" << QString();
}

void tst_SlipFieldCatalogue::sampleTextsKeepBreaksTabsAndYuanSign()
{
    QFETCH(QString, key);
    QFETCH(QString, text);
    QCOMPARE(SlipFieldCatalogue::GetDefaultItemText(key), text);
}

// The count grows with the width, 6 columns at 210 and 240 mm and 7 at 250 mm, but stays at 3 for
// narrow paper and even for a width of 0.
void tst_SlipFieldCatalogue::columnsFollowThePaperButNeverFewerThanThree_data()
{
    QTest::addColumn<float>("widthMm");
    QTest::addColumn<int>("columns");
    QTest::newRow("210 mm") << 210.f << 6;
    QTest::newRow("240 mm") << 240.f << 6;
    QTest::newRow("250 mm") << 250.f << 7;
    QTest::newRow("103.1875 mm") << 103.1875f << 3;
    QTest::newRow("100 mm") << 100.f << 3;
    QTest::newRow("80 mm") << 80.f << 3;
    QTest::newRow("no paper") << 0.f << 3;
}

void tst_SlipFieldCatalogue::columnsFollowThePaperButNeverFewerThanThree()
{
    QFETCH(float, widthMm);
    QFETCH(int, columns);
    QCOMPARE(SlipDefaultLayout::ColumnCount(widthMm), columns);
}

void tst_SlipFieldCatalogue::newTemplatePlacesEveryField_data()
{
    QTest::addColumn<float>("widthMm");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<bool>("bold");
    // On 210 mm the grid has 6 columns of 120 by rows of 26, starting at (10, 10), so x = 10 + 120
    // * column and y = 10 + 26 * row. Price sits in the last column, 10 + 5 * 120 = 610, and takes
    // two rows, 52 high. The next field, OrderSellerPrice, therefore starts in row 2 at 10 + 2 *
    // 26 = 62. BillInfo takes two rows as well: it starts at 192 and OrderRemark follows at 244.
    const QList<QPair<QString, QRect>> wide = {
        {"QXLogo", {10, 10, 120, 26}},          {"ShoppingList", {130, 10, 120, 26}},
        {"Price", {610, 10, 120, 52}},          {"OrderSellerPrice", {10, 62, 120, 26}},
        {"Freight", {610, 62, 120, 52}},        {"ClientInfo", {10, 114, 120, 26}},
        {"OrderId", {10, 140, 120, 26}},        {"OrderTime", {130, 140, 120, 26}},
        {"ClientName", {250, 140, 120, 26}},    {"Phone", {370, 140, 120, 26}},
        {"StockoutTime", {490, 140, 120, 26}},  {"InformFirst", {610, 140, 120, 26}},
        {"CodTime", {10, 166, 120, 26}},        {"Address", {130, 166, 120, 26}},
        {"BillInfo", {10, 192, 120, 52}},       {"OrderRemark", {10, 244, 120, 26}},
        {"SellerRemark", {130, 244, 120, 26}},  {"WaresInfo", {10, 270, 120, 26}},
        {"WaresInfoDetail", {10, 296, 120, 26}}};
    for (const auto &field : wide) {
        // The two headings are the fields expected in bold.
        const bool heading = field.first == "ClientInfo" || field.first == "WaresInfo";
        QTest::addRow("210 mm %s", qPrintable(field.first)) << 210.f << field.first << field.second << heading;
    }
    // With 3 columns the last one starts at 10 + 2 * 120 = 250. Fewer columns make more rows: the
    // six fields from OrderId to InformFirst fill rows 5 and 6, so InformFirst lands at y = 10 + 6
    // * 26 = 166.
    QTest::newRow("100 mm Price") << 100.f << "Price" << QRect(250, 10, 120, 52) << false;
    QTest::newRow("100 mm Freight") << 100.f << "Freight" << QRect(250, 62, 120, 52) << false;
    QTest::newRow("100 mm ClientInfo") << 100.f << "ClientInfo" << QRect(10, 114, 120, 26) << true;
    QTest::newRow("100 mm InformFirst") << 100.f << "InformFirst" << QRect(250, 166, 120, 26) << false;
    QTest::newRow("100 mm BillInfo") << 100.f << "BillInfo" << QRect(10, 218, 120, 52) << false;
    QTest::newRow("100 mm WaresInfoDetail") << 100.f << "WaresInfoDetail" << QRect(10, 322, 120, 26) << false;
    // 80 mm also gives 3 columns, so these frames equal those for 100 mm.
    QTest::newRow("80 mm Price") << 80.f << "Price" << QRect(250, 10, 120, 52) << false;
    QTest::newRow("80 mm InformFirst") << 80.f << "InformFirst" << QRect(250, 166, 120, 26) << false;
    QTest::newRow("80 mm WaresInfoDetail") << 80.f << "WaresInfoDetail" << QRect(10, 322, 120, 26) << false;
}

void tst_SlipFieldCatalogue::newTemplatePlacesEveryField()
{
    QFETCH(float, widthMm);
    QFETCH(QString, key);
    QFETCH(QRect, frame);
    QFETCH(bool, bold);
    const TEMPLATE_ITEM_INFO item = FindItem(SlipDefaultLayout::NewTemplate("新模板", widthMm, 140), key);
    QCOMPARE(item.type, key);
    // Width and height are unsigned in the record and are cast to fit QRect.
    QCOMPARE(QRect(item.x, item.y, int(item.width), int(item.height)), frame);
    QCOMPARE(item.FontBold, bold);
    QCOMPARE(item.text, SlipFieldCatalogue::GetDefaultItemText(key));
}

void tst_SlipFieldCatalogue::everyFieldIsShownInTheSameFont()
{
    const INVOICE_TEMPLATE_INFO record = SlipDefaultLayout::NewTemplate("新模板", 210, 140);
    QCOMPARE(record.name, QString("新模板"));
    QCOMPARE(record.width, 210.f);
    QCOMPARE(record.height, 140.f);
    // The keys come in alphabetical order, not in the order of the tree. "OtherInfo" is missing
    // because it has no fields to place.
    QCOMPARE(record.groups.keys(), (QStringList{"ClientInfo", "Header", "WaresInfo"}));
    const QMap<QString, SlipFieldCatalogue::FieldList> catalogue = SlipFieldCatalogue::InitFieldCatalogue();
    for (auto group = record.groups.constBegin(); group != record.groups.constEnd(); ++group) {
        // Equal sizes together with the check of each type below show that no group lost a field
        // or took in a foreign one.
        QCOMPARE(group.value().size(), catalogue.value(group.key()).size());
        for (const TEMPLATE_ITEM_INFO &item : group.value()) {
            QVERIFY2(SlipFieldCatalogue::IsCatalogueField(catalogue, group.key(), item.type), qPrintable(item.type));
            QVERIFY(item.show);
            // The unsigned literal is needed because QCOMPARE wants both sides to have the same
            // type.
            QCOMPARE(item.width, 120u);
            QCOMPARE(item.FontName, QString("宋体"));
            QCOMPARE(item.FontSize, 10);
            QVERIFY(!item.FontItalic);
            QVERIFY(!item.FontUnderline);
            QCOMPARE(item.FontLetterSpace, 100);
        }
    }
}

void tst_SlipFieldCatalogue::cellCounterRunsOnAcrossGroups()
{
    const QMap<QString, SlipFieldCatalogue::FieldList> catalogue = SlipFieldCatalogue::InitFieldCatalogue();
    INVOICE_TEMPLATE_INFO record;
    // Taken by reference and moved on by each call, so one variable has to serve all three groups
    // in this order.
    int cell = 0;
    SlipDefaultLayout::LayoutDefaultItems("Header", catalogue.value("Header"), record, 210, cell);
    // The logo and the shopping list take cells 0 and 1, which leaves cell 2 as the next one.
    QCOMPARE(cell, 2);
    SlipDefaultLayout::LayoutDefaultItems("ClientInfo", catalogue.value("ClientInfo"), record, 210, cell);
    // With 6 columns, SellerRemark stands in row 9, column 1, which is cell 9 * 6 + 1 = 55; the
    // counter then points to 56.
    QCOMPARE(cell, 56);
    SlipDefaultLayout::LayoutDefaultItems("WaresInfo", catalogue.value("WaresInfo"), record, 210, cell);
    // The heading cannot go on at 56 and moves to the start of row 10, cell 60. The goods list
    // takes cell 66 at the start of row 11, which leaves 67.
    QCOMPARE(cell, 67);
    // A group laid out on its own starts at the top.
    INVOICE_TEMPLATE_INFO alone;
    int fresh = 0;
    SlipDefaultLayout::LayoutDefaultItems("WaresInfo", catalogue.value("WaresInfo"), alone, 210, fresh);
    // From counter 0 the heading takes row 0 and the list row 1, at y = 10 + 26 = 36. In the full
    // layout the same field is in row 11, at 10 + 11 * 26 = 296.
    QCOMPARE(alone.groups.value("WaresInfo").value(1).y, 36);
    QCOMPARE(record.groups.value("WaresInfo").value(1).y, 296);
}

// These defaults are not part of the grid: both amounts share one frame at (10, 10) and are
// hidden, so they do not cover each other on the slip until they are shown.
void tst_SlipFieldCatalogue::olderTemplatesGetHiddenAmounts()
{
    const SlipFieldCatalogue::GroupRecords records = SlipFieldCatalogue::InitDefaultItems();
    // No other group has such defaults.
    QCOMPARE(records.keys(), QStringList{"ClientInfo"});
    const QList<TEMPLATE_ITEM_INFO> items = records.value("ClientInfo");
    QCOMPARE(items.size(), 2);
    const QStringList texts{QString::fromUtf8("运费：\n\t\xEF\xBF\xA5XXX.XX元"),
                            QString::fromUtf8("货款金额：\n\t\xEF\xBF\xA5XXX.XX元")};
    const QStringList types{"Freight", "OrderSellerPrice"};
    for (int i = 0; i < items.size(); ++i) {
        const TEMPLATE_ITEM_INFO &item = items.at(i);
        QCOMPARE(item.type, types.at(i));
        QCOMPARE(item.text, texts.at(i));
        QCOMPARE(QRect(item.x, item.y, int(item.width), int(item.height)), QRect(10, 10, 117, 46));
        QVERIFY(!item.show);
        QCOMPARE(item.FontName, QString("宋体"));
        QCOMPARE(item.FontSize, 10);
        QVERIFY(!item.FontBold && !item.FontItalic && !item.FontUnderline);
        QCOMPARE(item.FontLetterSpace, 100);
    }
}

QTEST_GUILESS_MAIN(tst_SlipFieldCatalogue)
#include "tst_SlipFieldCatalogue.moc"
