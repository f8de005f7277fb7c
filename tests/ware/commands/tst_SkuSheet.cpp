/*
 * Drives the SKU sheet through its own methods and checks the rows it makes, the texts it builds
 * and the SKUs that reach the database. A test puts stored SKUs into m_ware if it needs them,
 * loads the sheet with a category and that goods, and checks values by name. The saving tests go
 * on with SkuSave, which turns rows into the SKU list of the goods, and WareEditSave, which stores
 * the goods. The database environment lasts for the whole run, while init() sets up m_ware anew
 * for each test.
 */
#include "WarePlugin/Database/WareDBMgr.h"
#include "WarePlugin/Database/entity/WareDataEntity.h"
#include "WarePlugin/commands/SkuAttributeText.h"
#include "WarePlugin/commands/SkuSave.h"
#include "WarePlugin/commands/SkuSheet.h"
#include "WarePlugin/commands/WareEditSave.h"
#include "support/CategoryFixture.h"
#include "support/WareDbEnv.h"

#include <QtTest>

using Zentrova::test::CategoryFixture;
using Zentrova::ware::SkuSave;
using Zentrova::ware::SkuSheet;
using Zentrova::ware::WareEditSave;
using Zentrova::ware::database::WareDBMgr;
using Zentrova::ware::entity::WareDataEntity;
using Zentrova::ware::entity::WareSkuEntity;
using Zentrova::ware::entity::WareSkuEntityPtr;

// A list of this type is a test data column, which needs the element type known to the meta type
// system. The macro has to stand outside any namespace and before the first use.
Q_DECLARE_METATYPE(CategoryFixture::Attribute)

namespace {

// The size has the smaller id, so the colour's place on the first side does not follow from the
// order of the ids.
const qint64 kSizeAid = 1200;
const qint64 kColourAid = 1201;
const char kClientId[] = "{sku-sheet}";

// Compares the values' own names and not their aliases, first side first, and gives -1 when
// neither side has the name.
qint64 Vid(const SkuSheet &sheet, const QString &name)
{
    for (SkuSheet::Side side : {SkuSheet::FirstSide, SkuSheet::SecondSide}) {
        for (const SKU_ATT_VALUE_TYPE &value : sheet.Values(side)) {
            if (value.name == name)
                return value.vid;
        }
    }
    return -1;
}

// Space-separated names: a name checks its value, "-name" unchecks it.
void Apply(SkuSheet &sheet, const QString &steps)
{
    // The steps run from left to right, and their order matters, since the rows depend on what was
    // checked before. A check refused as full is not reported here.
    for (const QString &step : steps.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        bool full = false;
        if (step.startsWith(QLatin1Char('-')))
            sheet.Uncheck(Vid(sheet, step.mid(1)));
        else
            sheet.Check(Vid(sheet, step), full);
    }
}

// A vid that is not on that side gives the text of an empty value, which is how rows without a
// colour or a size come out as "-S" or "红-".
QString Name(const SkuSheet &sheet, SkuSheet::Side side, qint64 vid)
{
    return Zentrova::ware::SkuValueText(sheet.Values(side).value(vid));
}

// "colour-size" per row.
QStringList RowTexts(const SkuSheet &sheet)
{
    QStringList rows;
    for (const SkuSheet::Row &row : sheet.Rows())
        rows << Name(sheet, SkuSheet::FirstSide, row.first) + QLatin1Char('-')
                    + Name(sheet, SkuSheet::SecondSide, row.second);
    return rows;
}

// A skuId of 0 makes a local SKU, and the price is in cents: 2590 is shown as 25.90.
WareSkuEntityPtr Sku(const QString &attributes, qint64 skuId, qint64 stock, qint64 cents)
{
    WareSkuEntityPtr sku(new WareSkuEntity);
    sku->SetClientId(QLatin1String(kClientId));
    sku->SetAttributes(attributes);
    sku->SetSkuId(skuId);
    sku->SetStockNum(stock);
    sku->SetQxPrice(cents);
    return sku;
}

// Colour before size, as the sheet writes it: Pair(41011, 41001) is "1201:41011^1200:41001".
QString Pair(qint64 colour, qint64 size)
{
    return QStringLiteral("%1:%2^%3:%4").arg(kColourAid).arg(colour).arg(kSizeAid).arg(size);
}

} // namespace

// The SKU sheet without a window: the rows of the checked values, aliases,
// and the SKU list it builds, stored through the editor's save.
class tst_SkuSheet : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void colourAttributeComesFirst();
    void rowsFollowTheChecks_data();
    void rowsFollowTheChecks();
    void storedSkusLoadAsEveryCombination();
    void hundredRowsRefuseFurtherChecks();
    void oneAttributeGivesOneRowPerValue();
    void stateOfCategory_data();
    void stateOfCategory();
    void aliases_data();
    void aliases();
    void propertyAliasIsReadAndBuilt_data();
    void propertyAliasIsReadAndBuilt();
    void applyCopiesToRows();
    void buildChecksRows_data();
    void buildChecksRows();
    void repeatedMerchantCodeIsEmptied();
    void goodsPriceOutsideSkuRange();
    void droppedPlatformSkuIsMarkedAndRecheckedKeepsItsId();
    void localSkusAreReplaced();
    void previewCopyShowsNames();

private:
    void LoadWith(SkuSheet &sheet, const QString &steps);
    void StoreWare(const QList<WareSkuEntityPtr> &skus);
    QVariant Stored(const QString &sql) const { return m_env.Scalar(QStringLiteral("Ware"), sql); }
    QString LocalSkus() const
    {
        // The inner SELECT picks the SKUs without a platform id and orders them, so that the
        // joined text can be compared with a fixed one.
        return Stored("SELECT group_concat(attributes, ',') FROM (SELECT attributes FROM ware_sku WHERE sku_id=0 "
                      "ORDER BY attributes)")
            .toString();
    }

    Zentrova::test::WareDbEnv m_env;
    WareDataEntity m_ware{QLatin1String(kClientId)};
};

void tst_SkuSheet::initTestCase()
{
    QVERIFY(m_env.IsValid());
    QVERIFY(WareDBMgr::Instance()->GetWareDb()->CreateTables());
    QVERIFY(CategoryFixture::WriteSkuCategory());
}

void tst_SkuSheet::init()
{
    // Tests change the SKU list, price and aliases of this shared goods, so each starts from the
    // same values again. Prices are in cents: SKU prices may not exceed the market price of
    // 100.00, and the goods' own price is 50.00.
    m_ware.Clear();
    m_ware.SetClientId(QLatin1String(kClientId));
    m_ware.SetCid(CategoryFixture::SkuCid);
    m_ware.SetMarketPrice(10000);
    m_ware.SetQxPrice(5000);
    m_ware.SetWareStatus(WareDataEntity::WARE_LOCAL);
}

void tst_SkuSheet::LoadWith(SkuSheet &sheet, const QString &steps)
{
    // New rows start with this price, written as "50.00". It equals the goods' own price from
    // init(), so untouched rows keep that price in range.
    sheet.SetBasePrice([] { return 50.0; });
    QCOMPARE(sheet.Load(CategoryFixture::SkuCid, &m_ware), SkuSheet::Loaded);
    Apply(sheet, steps);
}

void tst_SkuSheet::StoreWare(const QList<WareSkuEntityPtr> &skus)
{
    m_ware.SkuList() = skus;
    QVERIFY(WareDBMgr::Instance()->GetWareDb()->SaveWareWithImages(&m_ware));
}

void tst_SkuSheet::colourAttributeComesFirst()
{
    SkuSheet sheet;
    LoadWith(sheet, QString());
    QCOMPARE(sheet.AttributeCount(), 2);
    QCOMPARE(sheet.Attributes().first().name, QStringLiteral("颜色分类"));
    QCOMPARE(sheet.Values(SkuSheet::FirstSide).first().name, QStringLiteral("红"));
    QCOMPARE(sheet.Values(SkuSheet::FirstSide).first().color, QStringLiteral("#ff0000"));
    QCOMPARE(sheet.Values(SkuSheet::SecondSide).first().name, QStringLiteral("S"));
}

void tst_SkuSheet::rowsFollowTheChecks_data()
{
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QStringList>("rows");
    // The span depends on the steps and not just on the rows they leave: one size is checked in
    // both cases, yet "红 蓝 S" gives 0 and "红 蓝 S -红" gives 1.
    QTest::addColumn<int>("span");
    QTest::newRow("sizes, then a colour") << "S M L 红" << QStringList{"红-L", "红-M", "红-S"} << 3;
    QTest::newRow("then XL ends each run")
        << "S M L 红 蓝 XL" << QStringList{"红-L", "红-M", "红-S", "红-XL", "蓝-L", "蓝-M", "蓝-S", "蓝-XL"} << 4;
    QTest::newRow("colours, then a size") << "红 蓝 S" << QStringList{"红-S", "蓝-S"} << 0;
    // With the last colour gone the rows stay and lose their colour. When another colour is left,
    // as in the next case, the rows of 红 go instead.
    QTest::newRow("the only colour unchecked") << "红 S M -红" << QStringList{"-S", "-M"} << 0;
    QTest::newRow("one of two colours unchecked") << "红 蓝 S -红" << QStringList{"蓝-S"} << 1;
    QTest::newRow("a size unchecked") << "红 蓝 S M -S" << QStringList{"红-M", "蓝-M"} << 1;
    QTest::newRow("the only size unchecked") << "红 蓝 S -S" << QStringList{"红-", "蓝-"} << 0;
}

void tst_SkuSheet::rowsFollowTheChecks()
{
    QFETCH(QString, steps);
    QFETCH(QStringList, rows);
    QFETCH(int, span);
    SkuSheet sheet;
    LoadWith(sheet, steps);
    QCOMPARE(RowTexts(sheet), rows);
    QCOMPARE(sheet.SpanRun(), span);
    for (const SkuSheet::Row &row : sheet.Rows()) {
        QCOMPARE(row.stock, QStringLiteral("0"));
        QCOMPARE(row.price, QStringLiteral("50.00"));
    }
}

void tst_SkuSheet::storedSkusLoadAsEveryCombination()
{
    // Two stored SKUs use two colours and two sizes, so the sheet makes four rows of them. 红-M and
    // 蓝-S match no stored SKU and count with stock 0, which gives a total of 11.
    m_ware.SkuList() = {Sku(Pair(41012, 41002), 0, 4, 1990), Sku(Pair(41011, 41001), 812, 7, 2590)};
    SkuSheet sheet;
    LoadWith(sheet, QString());
    bool full = true;
    QCOMPARE(sheet.CheckStoredValues(full), (QList<qint64>{41011, 41001, 41012, 41002}));
    QVERIFY(!full);
    QCOMPARE(RowTexts(sheet), (QStringList{"红-S", "红-M", "蓝-S", "蓝-M"}));
    const SkuSheet::Row stored = sheet.Rows().first();
    QCOMPARE(stored.skuId, QStringLiteral("812"));
    QCOMPARE(stored.stock, QStringLiteral("7"));
    QCOMPARE(stored.price, QStringLiteral("25.90"));
    QCOMPARE(sheet.Rows().at(1).skuId, QString());
    QCOMPARE(sheet.StockTotal(), 7 + 0 + 0 + 4);
}

// 50 colours of two sizes, three sizes more refused at the limit, one colour
// unchecked: 98 rows with five sizes checked.
void tst_SkuSheet::hundredRowsRefuseFurtherChecks()
{
    const qint64 cid = 9811;
    QVERIFY(CategoryFixture::WriteAttributes(cid,
                                             {CategoryFixture::SaleAttribute(7000, "颜色", 70001, 52, "色"),
                                              CategoryFixture::SaleAttribute(7001, "尺码", 71001, 5, "码")},
                                             {}));
    SkuSheet sheet;
    QCOMPARE(sheet.Load(cid, &m_ware), SkuSheet::Loaded);
    QStringList steps{"码1", "码2"};
    for (int i = 1; i <= 50; ++i)
        steps << QStringLiteral("色%1").arg(i);
    Apply(sheet, steps.join(QLatin1Char(' ')));
    QCOMPARE(sheet.Rows().size(), 100);
    bool full = false;
    // There are 100 rows already, so full is set and no row is added. The size still counts as
    // checked, which shows below when 色51 meets five sizes.
    QCOMPARE(sheet.Check(Vid(sheet, "码3"), full), SkuSheet::SecondSide);
    QVERIFY(full);
    Apply(sheet, "码4 码5 -色50");
    QCOMPARE(sheet.Rows().size(), 98);
    QCOMPARE(sheet.Check(Vid(sheet, "色51"), full), SkuSheet::FirstSide);
    QVERIFY(!full);
    // The limit is tested before rows are added, not after: 98 is under 100, so 色51 is let in with
    // a row for each of the five checked sizes, 98 + 5 = 103.
    QCOMPARE(sheet.Rows().size(), 103);
    QCOMPARE(sheet.Check(Vid(sheet, "色52"), full), SkuSheet::FirstSide);
    QVERIFY(full);
    QCOMPARE(sheet.Rows().size(), 103);
    // Being refused rows does not undo the check itself.
    QVERIFY(sheet.IsChecked(Vid(sheet, "色52")));
}

void tst_SkuSheet::oneAttributeGivesOneRowPerValue()
{
    const qint64 cid = 9812;
    QVERIFY(CategoryFixture::WriteAttributes(cid, {CategoryFixture::SaleAttribute(7100, "尺码", 71101, 3, "码")}, {}));
    // With one attribute the stored text is a single pair without "^". Checking 码2 makes the row
    // with the same text, which takes over the stock of 9.
    m_ware.SkuList() = {Sku(QStringLiteral("7100:71102"), 0, 9, 1200)};
    SkuSheet sheet;
    QCOMPARE(sheet.Load(cid, &m_ware), SkuSheet::Loaded);
    Apply(sheet, "码1 码2");
    QCOMPARE(sheet.Rows().size(), 2);
    QCOMPARE(sheet.Rows().at(1).stock, QStringLiteral("9"));
    QCOMPARE(sheet.AttributesText(sheet.Rows().at(1)), QStringLiteral("7100:71102"));
    QCOMPARE(sheet.SpanRun(), 0);
}

void tst_SkuSheet::stateOfCategory_data()
{
    QTest::addColumn<qint64>("cid");
    QTest::addColumn<QList<CategoryFixture::Attribute>>("attributes");
    QTest::addColumn<int>("state");
    QTest::newRow("no sale attribute") << qint64(9813) << QList<CategoryFixture::Attribute>{{7200, "材质"}}
                                       << int(SkuSheet::NoSaleAttributes);
    QTest::newRow("sale attribute without values")
        << qint64(9814) << QList<CategoryFixture::Attribute>{CategoryFixture::SaleAttribute(7300, "颜色", 73001, 0, "")}
        << int(SkuSheet::NoSaleAttributes);
    // The sheet has two sides, so a third sale attribute refuses the whole category rather than
    // being left out.
    QTest::newRow("three sale attributes")
        << qint64(9815)
        << QList<CategoryFixture::Attribute>{CategoryFixture::SaleAttribute(7400, "颜色", 74001, 2, "色"),
                                             CategoryFixture::SaleAttribute(7401, "尺码", 74101, 2, "码"),
                                             CategoryFixture::SaleAttribute(7402, "版本", 74201, 2, "版")}
        << int(SkuSheet::TooManyAttributes);
    QTest::newRow("category 0 is a category")
        << qint64(0) << QList<CategoryFixture::Attribute>{} << int(SkuSheet::NoSaleAttributes);
}

void tst_SkuSheet::stateOfCategory()
{
    QFETCH(qint64, cid);
    QFETCH(QList<CategoryFixture::Attribute>, attributes);
    QFETCH(int, state);
    QVERIFY(CategoryFixture::WriteAttributes(cid, attributes, {}));
    SkuSheet sheet;
    QCOMPARE(int(sheet.Load(cid, &m_ware)), state);
    QVERIFY(sheet.Rows().isEmpty());
}

void tst_SkuSheet::aliases_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("propertyAlias");
    // 41012 is 蓝, and 红 is another value on the same side, so the alias would make two colours
    // look alike; the old name stays.
    QTest::newRow("another value's name") << "红" << int(SkuSheet::AliasRefused) << "蓝"
                                          << "1201:41012:蓝";
    QTest::newRow("its own name") << "蓝" << int(SkuSheet::AliasAccepted) << "蓝"
                                  << "1201:41012:蓝";
    QTest::newRow("a new name") << "深蓝" << int(SkuSheet::AliasAccepted) << "深蓝"
                                << "1201:41012:深蓝";
    QTest::newRow("empty") << "" << int(SkuSheet::NameBack) << "蓝"
                           << "1201:41012:蓝";
    // Names are compared within one side, so a size's name is free for a colour.
    QTest::newRow("a size's name in the colours") << "S" << int(SkuSheet::AliasAccepted) << "S"
                                                  << "1201:41012:S";
}

void tst_SkuSheet::aliases()
{
    QFETCH(QString, text);
    QFETCH(int, outcome);
    QFETCH(QString, shown);
    QFETCH(QString, propertyAlias);
    SkuSheet sheet;
    LoadWith(sheet, "蓝 S");
    QCOMPARE(int(sheet.SetAlias(41012, text)), outcome);
    QCOMPARE(Zentrova::ware::SkuValueText(sheet.FindValue(41012)), shown);
    QCOMPARE(RowTexts(sheet), QStringList{shown + "-S"});
    // A checked value without an alias is written with its own name, and colours come before
    // sizes.
    QCOMPARE(sheet.BuildPropertyAlias(), propertyAlias + "^1200:41001:S");
    QCOMPARE(sheet.CheckedColors().first().alias, outcome == SkuSheet::AliasAccepted ? text : QString());
}

void tst_SkuSheet::propertyAliasIsReadAndBuilt_data()
{
    // A part needs an attribute id, a vid and a name, split at colons. With two pieces it is
    // skipped, with four the third is taken and the rest ignored. 1200:41011 has no effect because
    // 41011 belongs to attribute 1201.
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("built");
    QTest::newRow("example") << "1201:41011:大红"
                             << "1201:41011:大红^1201:41012:蓝^1200:41001:S";
    QTest::newRow("two pieces ignored") << "1201:41011"
                                        << "1201:41011:红^1201:41012:蓝^1200:41001:S";
    QTest::newRow("four pieces take the third") << "1201:41011:大红:x"
                                                << "1201:41011:大红^1201:41012:蓝^1200:41001:S";
    QTest::newRow("a later part wins") << "1201:41011:朱^1201:41011:大红"
                                       << "1201:41011:大红^1201:41012:蓝^1200:41001:S";
    QTest::newRow("another attribute's pair") << "1200:41011:大红"
                                              << "1201:41011:红^1201:41012:蓝^1200:41001:S";
}

void tst_SkuSheet::propertyAliasIsReadAndBuilt()
{
    QFETCH(QString, stored);
    QFETCH(QString, built);
    m_ware.SetPropertyAlias(stored);
    SkuSheet sheet;
    LoadWith(sheet, "红 蓝 S");
    QCOMPARE(sheet.BuildPropertyAlias(), built);
}

void tst_SkuSheet::applyCopiesToRows()
{
    SkuSheet sheet;
    LoadWith(sheet, "红 蓝 S M");
    // Emptied first because the true below limits ApplyToAll() to rows with no text: row 0 takes
    // 9.90 while row 1 keeps 50.00.
    sheet.SetText(0, SkuSheet::PriceText, QString());
    sheet.ApplyToAll(SkuSheet::PriceText, "9.90", true);
    QCOMPARE(sheet.Rows().at(0).price, QStringLiteral("9.90"));
    QCOMPARE(sheet.Rows().at(1).price, QStringLiteral("50.00"));
    sheet.SetText(1, SkuSheet::StockText, "6");
    // With false the copy goes to rows of the same colour, with true to rows of the same size. Row
    // 1 is 红-M, so 6 goes to 红-S first and to 蓝-M after that; 蓝-S keeps 0, and the total is 6 + 6
    // + 0 + 6 = 18.
    sheet.ApplyToSameValue(1, SkuSheet::StockText, false);
    QCOMPARE(sheet.Rows().at(0).stock, QStringLiteral("6"));
    QCOMPARE(sheet.Rows().at(2).stock, QStringLiteral("0"));
    sheet.ApplyToSameValue(1, SkuSheet::StockText, true);
    QCOMPARE(RowTexts(sheet).at(3), QStringLiteral("蓝-M"));
    QCOMPARE(sheet.Rows().at(3).stock, QStringLiteral("6"));
    QCOMPARE(sheet.StockTotal(), 18);
}

void tst_SkuSheet::buildChecksRows_data()
{
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("stock");
    QTest::addColumn<qint64>("cents");
    // Three rows share the same texts, and each message is expected once, not once per row.
    QTest::addColumn<QStringList>("errors");
    QTest::newRow("19.99") << "19.99"
                           << "5" << qint64(1999) << QStringList();
    QTest::newRow("0") << "0"
                       << "5" << qint64(0) << QStringList{"SKU岚港价只能是正整数"};
    QTest::newRow("0.00") << "0.00"
                          << "5" << qint64(0) << QStringList{"SKU岚港价只能是正整数"};
    QTest::newRow("above the market price") << "100.01"
                                            << "5" << qint64(10001) << QStringList{"SKU岚港价不能大于市场价"};
    // An empty price is reported as missing and, read as 0, also as not positive.
    QTest::newRow("no price") << ""
                              << "5" << qint64(0) << QStringList{"SKU属性价格不能为空！", "SKU岚港价只能是正整数"};
    QTest::newRow("no stock, once for three rows") << "20"
                                                   << " " << qint64(2000) << QStringList{"SKU属性库存不能为空！"};
}

void tst_SkuSheet::buildChecksRows()
{
    QFETCH(QString, price);
    QFETCH(QString, stock);
    QFETCH(qint64, cents);
    QFETCH(QStringList, errors);
    SkuSheet sheet;
    LoadWith(sheet, "红 蓝 白 S");
    sheet.ApplyToAll(SkuSheet::PriceText, price, false);
    sheet.ApplyToAll(SkuSheet::StockText, stock, false);
    QStringList messages;
    QStringList dropped;
    // The SKU list is filled with all three rows even when messages are raised, so a false result
    // does not mean the goods are unchanged.
    QCOMPARE(SkuSave::BuildSkus(sheet, messages, &m_ware, dropped), errors.isEmpty());
    QCOMPARE(messages, errors);
    QCOMPARE(m_ware.SkuList().size(), 3);
    QCOMPARE(m_ware.SkuList().first()->GetQxPrice(), cents);
    QCOMPARE(m_ware.SkuList().first()->GetStatus(), 2);
    QCOMPARE(m_ware.SkuList().first()->GetAttributes(), Pair(41011, 41001));
    QCOMPARE(m_ware.GetMaxQxprice(), cents);
}

void tst_SkuSheet::repeatedMerchantCodeIsEmptied()
{
    SkuSheet sheet;
    LoadWith(sheet, "红 蓝 白 S");
    // Codes are trimmed before they are compared and stored. The first row keeps its text as
    // typed, the repeats are emptied, and the SKU list gets "A1" once.
    sheet.ApplyToAll(SkuSheet::OuterIdText, " A1 ", false);
    QStringList messages;
    QStringList dropped;
    QVERIFY(!SkuSave::BuildSkus(sheet, messages, &m_ware, dropped));
    QCOMPARE(messages, QStringList{"商家SKUID不能重复"});
    QCOMPARE(sheet.Rows().at(0).outerId, QStringLiteral(" A1 "));
    QCOMPARE(sheet.Rows().at(1).outerId, QString());
    QCOMPARE(m_ware.SkuList().at(0)->GetOuterId(), QStringLiteral("A1"));
    QCOMPARE(m_ware.SkuList().at(2)->GetOuterId(), QString());
}

void tst_SkuSheet::goodsPriceOutsideSkuRange()
{
    // The goods' price of 50.00 lies below the SKU range of 60.00 to 70.00, so Save() reports it
    // and returns false. The range is set on the goods nevertheless, and Store() writes it as 6000
    // and 7000.
    StoreWare({});
    SkuSheet sheet;
    LoadWith(sheet, "红 蓝 S");
    sheet.SetText(0, SkuSheet::PriceText, "60.00");
    sheet.SetText(1, SkuSheet::PriceText, "70.00");
    // Made before SkuSave::Save() and stored after it, since the SKU statements run in this save's
    // transaction.
    WareEditSave save;
    QStringList messages;
    QVERIFY(!SkuSave::Save(sheet, messages, &m_ware));
    QCOMPARE(messages, QStringList{"商品岚港价不能超出销售属性表中的价格范围"});
    QVERIFY(save.Store(&m_ware, QString()));
    QCOMPARE(Stored("SELECT min_qxprice FROM ware_data").toLongLong(), 6000);
    QCOMPARE(Stored("SELECT max_qxprice FROM ware_data").toLongLong(), 7000);
}

// A platform SKU leaves with status 0; checked again, its combination keeps
// the id. Both statements run in the save's transaction.
void tst_SkuSheet::droppedPlatformSkuIsMarkedAndRecheckedKeepsItsId()
{
    // Equal to the price of both SKUs; with the 50.00 from init() the goods' price would be out of
    // range and Save() would return false.
    m_ware.SetQxPrice(2590);
    StoreWare({Sku(Pair(41011, 41001), 812, 7, 2590), Sku(Pair(41012, 41001), 813, 3, 2590)});
    for (bool recheck : {false, true}) {
        SkuSheet sheet;
        LoadWith(sheet, QString());
        bool full = false;
        sheet.CheckStoredValues(full);
        // Unchecking and checking again removes the row and makes a new one at the end, which is
        // why last() is 812 in the second pass and 813 in the first.
        Apply(sheet, recheck ? "-红 红" : "-红");
        for (int row = 0; row < sheet.Rows().size(); ++row)
            sheet.RefreshSkuId(row);
        QCOMPARE(sheet.Rows().last().skuId, recheck ? QStringLiteral("812") : QStringLiteral("813"));
        WareEditSave save;
        QStringList messages;
        QVERIFY(SkuSave::Save(sheet, messages, &m_ware));
        QVERIFY(save.Store(&m_ware, QString()));
        QCOMPARE(Stored("SELECT status FROM ware_sku WHERE sku_id=812").toInt(), recheck ? 2 : 0);
        QCOMPARE(Stored("SELECT COUNT(*) FROM ware_sku WHERE sku_id=813 AND status=2").toInt(), 1);
        // Save() has put its own list into m_ware, so the second pass is given both SKUs as stored
        // ones again.
        m_ware.SkuList() = {Sku(Pair(41011, 41001), 812, 7, 2590), Sku(Pair(41012, 41001), 813, 3, 2590)};
    }
}

void tst_SkuSheet::localSkusAreReplaced()
{
    // The colours and the size of these SKUs are not checked in the sheet, so after the save just
    // the two new combinations are left with sku_id 0.
    StoreWare({Sku(Pair(41013, 41004), 0, 1, 900), Sku(Pair(41014, 41004), 0, 1, 900)});
    SkuSheet sheet;
    LoadWith(sheet, "红 S M");
    WareEditSave save;
    QStringList messages;
    QVERIFY(SkuSave::Save(sheet, messages, &m_ware));
    QVERIFY(save.Store(&m_ware, QString()));
    QCOMPARE(LocalSkus(), Pair(41011, 41001) + "," + Pair(41011, 41002));
}

void tst_SkuSheet::previewCopyShowsNames()
{
    StoreWare({Sku(Pair(41013, 41004), 0, 1, 900)});
    const QString stored = LocalSkus();
    SkuSheet sheet;
    LoadWith(sheet, "白 S");
    QVERIFY(sheet.SetAlias(41001, "小号") == SkuSheet::AliasAccepted);
    // The preview goes into this copy, because it puts names where the stored attributes hold ids.
    // The stored SKUs are compared at the end and must be the same as before.
    WareDataEntity copy{QLatin1String(kClientId)};
    QStringList messages;
    QVERIFY(SkuSave::FillPreview(sheet, messages, &copy));
    QCOMPARE(copy.SkuList().size(), 1);
    QCOMPARE(copy.SkuList().first()->GetAttributes(), QStringLiteral("颜色分类:白^尺码:小号"));
    // junk and 1200:x are not pairs of ids and drop out. Attribute 9 is not in the sheet, so its
    // name is empty, but the vid 41001 is still found and gives its alias.
    QCOMPARE(SkuSave::PreviewAttributes(sheet, "1201:41013^junk^1200:x^9:41001"), QStringLiteral("颜色分类:白^:小号"));
    QCOMPARE(LocalSkus(), stored);
}

QTEST_GUILESS_MAIN(tst_SkuSheet)
#include "tst_SkuSheet.moc"
