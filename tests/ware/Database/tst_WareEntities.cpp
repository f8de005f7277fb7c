/*
 * Tests the ware entities in memory, without a database. Most slots pass a QVariantMap to
 * SetEntityProperties(), which assigns the values to the properties of the same name; the entity
 * then converts them, for example price text to hundredths or status words to codes. The results
 * are read back through getters or by property name. Other slots cover renaming, clearing,
 * copying, list rows and type registration. Each slot builds its own entities, so they share no
 * state and can run in any order.
 */
#include "WarePlugin/Database/entity/SellerCatsEntity.h"
#include "WarePlugin/Database/entity/WareDataEntity.h"
#include "WarePlugin/Database/entity/WareMetaTypes.h"
#include "common/utils/entity/SetEntityProperties.h"

#include <QtTest>

using Zentrova::utils::entity::SetEntityProperties;
using Zentrova::ware::entity::WareDataEntity;
using Zentrova::ware::entity::WareImgEntity;
using Zentrova::ware::entity::WareImgEntityPtr;
using Zentrova::ware::entity::WareSkuEntity;
using Zentrova::ware::entity::WareSkuEntityPtr;

namespace {

// Prices are given in whole units as text and stored in hundredths, so "5" ends up as 500.
QVariantMap Sku(const QString &price)
{
    return {{"qx_price", price}, {"attributes", "1:2"}};
}

// The record kinds a map can fill, filled and read back by property name.
QVariant FilledProperty(const QString &kind, const QVariantMap &map, const QString &property)
{
    // A kind other than "sku" or "image" falls through to the item, so a misspelt kind in a data
    // row would test the wrong class.
    if (kind == "sku") {
        WareSkuEntity sku;
        SetEntityProperties(map, &sku);
        return sku.property(property.toLatin1().constData());
    }
    if (kind == "image") {
        WareImgEntity image;
        SetEntityProperties(map, &image);
        return image.property(property.toLatin1().constData());
    }
    WareDataEntity ware("c1");
    SetEntityProperties(map, &ware);
    return ware.property(property.toLatin1().constData());
}

} // namespace

class tst_WareEntities : public QObject
{
    Q_OBJECT

private slots:
    void newItemHasItsDefaults();
    void conversions_data();
    void conversions();
    void priceTextThatIsNoNumberLeavesOnlyThatProperty();
    void cubageSetsThePackageSize_data();
    void cubageSetsThePackageSize();
    void attributeTextSplitsTypedValuesFromPairs_data();
    void attributeTextSplitsTypedValuesFromPairs();
    void skusSetThePriceRange_data();
    void skusSetThePriceRange();
    void setClientIdRenamesExtensionSkusAndImages();
    void clearKeepsBrandAndUploadStatus();
    void copySharesExtensionSkusAndImages();
    void statusTabsAndTexts_data();
    void statusTabsAndTexts();
    void listRowTakesTheItemsFields();
    void queuedSignalTypesAreKnownByName();
};

// For the category, brand and prices, -1 means not set, which keeps a real 0 apart from a missing
// value.
void tst_WareEntities::newItemHasItsDefaults()
{
    WareDataEntity ware("c1");
    QCOMPARE(ware.GetWareId(), 0);
    QCOMPARE(ware.GetCid(), -1);
    QCOMPARE(ware.GetBrandId(), -1);
    QCOMPARE(ware.GetCostPrice(), -1);
    QCOMPARE(ware.GetMarketPrice(), -1);
    QCOMPARE(ware.GetQxPrice(), -1);
    QCOMPARE(ware.GetStatus(), qint16(2));
    QCOMPARE(ware.GetUploadStatus(), qint16(0));
    QCOMPARE(ware.GetExtEntity()->GetClientId(), QString("c1"));
    QVERIFY(ware.GetShopCategorys().isEmpty());
    // Qt tells an empty string from a null one, and a null QString is bound as NULL in SQL. The
    // shop categories start empty but not null, while the title starts null.
    QVERIFY(!ware.GetShopCategorys().isNull());
    QVERIFY(ware.GetTitle().isNull());

    ware.setProperty("skus", QVariantList{Sku("1")});
    // The skus property can be written but not read: setting it fills SkuList(), and reading it
    // gives an invalid variant.
    QVERIFY(!ware.property("skus").isValid());
    QCOMPARE(ware.SkuList().size(), 1);
}

void tst_WareEntities::conversions_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QVariantMap>("map");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("expected");

    QTest::newRow("on sale awaiting audit") << "ware" << QVariantMap{{"ware_status", "ON_SALE AUDIT_AWAIT"}}
                                            << "ware_status" << QVariant(qint16(520));
    // The words are compared with regard to case, and text that matches no known combination gives
    // -1.
    QTest::newRow("status text in lower case") << "ware" << QVariantMap{{"ware_status", "on_sale audit_await"}}
                                               << "ware_status" << QVariant(qint16(-1));
    QTest::newRow("never up has no failed audit") << "ware" << QVariantMap{{"ware_status", "NEVER_UP AUDIT_FAIL"}}
                                                  << "ware_status" << QVariant(qint16(-1));
    QTest::newRow("item VALID") << "ware" << QVariantMap{{"status", "VALID"}} << "status" << QVariant(qint16(2));
    // The item overwrites its default of 2 with -1 for a word it does not know.
    QTest::newRow("item Valid") << "ware" << QVariantMap{{"status", "Valid"}} << "status" << QVariant(qint16(-1));
    QTest::newRow("sku VALID") << "sku" << QVariantMap{{"status", "VALID"}} << "status" << QVariant(qint32(2));
    QTest::newRow("sku Delete") << "sku" << QVariantMap{{"status", "Delete"}} << "status" << QVariant(qint32(0));
    // SKUs use other spellings than items: "Delete" gives 0, whereas "DELETE" is not recognised
    // and ends as 2, the same value as "VALID".
    QTest::newRow("sku DELETE") << "sku" << QVariantMap{{"status", "DELETE"}} << "status" << QVariant(qint32(2));
    QTest::newRow("sku Invalid") << "sku" << QVariantMap{{"status", "Invalid"}} << "status" << QVariant(qint32(1));
    QTest::newRow("price 12.34") << "ware" << QVariantMap{{"qx_price", "12.34"}} << "qx_price" << QVariant(qint64(1234));
    // Empty text is a price of 0, while "abc" below is no price at all and leaves the default of
    // -1.
    QTest::newRow("empty price") << "ware" << QVariantMap{{"cost_price", ""}} << "cost_price" << QVariant(qint64(0));
    QTest::newRow("price abc") << "ware" << QVariantMap{{"market_price", "abc"}} << "market_price"
                               << QVariant(qint64(-1));
    // In floating point 0.29 * 100 is slightly less than 29, so cutting off the decimals would
    // give 28; the conversion has to round.
    QTest::newRow("price as number") << "sku" << QVariantMap{{"qx_price", 0.29}} << "qx_price" << QVariant(qint64(29));
    QTest::newRow("sku price abc") << "sku" << QVariantMap{{"cost_price", "abc"}} << "cost_price"
                                   << QVariant(qint64(-1));
    QTest::newRow("is_main 是") << "image" << QVariantMap{{"is_main", "是"}} << "is_main" << QVariant(true);
    // Here only the Chinese word for yes counts as true, in contrast to is_imported below, which
    // does accept "true".
    QTest::newRow("is_main true") << "image" << QVariantMap{{"is_main", "true"}} << "is_main" << QVariant(false);
    QTest::newRow("color_id text") << "image" << QVariantMap{{"color_id", "1234"}} << "color_id"
                                   << QVariant(qint64(1234));
    QTest::newRow("time text") << "ware" << QVariantMap{{"created", "2014-05-06 07:08:09"}} << "created"
                               << QVariant(QDateTime(QDate(2014, 5, 6), QTime(7, 8, 9)));
    QTest::newRow("flag from text") << "ware" << QVariantMap{{"is_imported", "true"}} << "is_imported"
                                    << QVariant(true);
    // A key without a matching property is skipped and does not stop the title from being set.
    QTest::newRow("unknown key ignored") << "ware" << QVariantMap{{"no_such_key", 1}, {"title", "t"}} << "title"
                                         << QVariant(QString("t"));
    // Writing cubage goes into length, width and height, and nothing is kept under its own name.
    QTest::newRow("cubage itself stays null") << "ware" << QVariantMap{{"cubage", "1:2:3"}} << "cubage"
                                              << QVariant(QString());
}

void tst_WareEntities::conversions()
{
    QFETCH(QString, kind);
    QFETCH(QVariantMap, map);
    QFETCH(QString, property);
    QFETCH(QVariant, expected);
    QCOMPARE(FilledProperty(kind, map, property), expected);
}

// A price that cannot be parsed leaves the old value of 500 and does not abort the record: the
// other price becomes 700 and the title is set.
void tst_WareEntities::priceTextThatIsNoNumberLeavesOnlyThatProperty()
{
    WareDataEntity ware("c1");
    ware.SetQxPrice(500);
    SetEntityProperties(QVariantMap{{"qx_price", "12,5元"}, {"market_price", "7"}, {"title", "茶"}}, &ware);
    QCOMPARE(ware.GetQxPrice(), 500);
    QCOMPARE(ware.GetMarketPrice(), 700);
    QCOMPARE(ware.GetTitle(), QString("茶"));
}

void tst_WareEntities::cubageSetsThePackageSize_data()
{
    QTest::addColumn<QString>("cubage");
    QTest::addColumn<QList<qint64>>("size");
    // The text is ignored as a whole, so the length is the 99 from the map, and 6 and 7 are the
    // values set beforehand.
    QTest::newRow("two parts change nothing") << "10:20" << QList<qint64>{99, 6, 7};
    QTest::newRow("three parts") << "10:20:30" << QList<qint64>{10, 20, 30};
    QTest::newRow("four parts take the first three") << "10:20:30:40" << QList<qint64>{10, 20, 30};
    // A bad part does not reject the text: the middle size becomes 0 and its neighbours are still
    // used.
    QTest::newRow("a part that is no number gives 0") << "10:x:30" << QList<qint64>{10, 0, 30};
}

void tst_WareEntities::cubageSetsThePackageSize()
{
    QFETCH(QString, cubage);
    QFETCH(QList<qint64>, size);
    WareDataEntity ware("c1");
    // Three different starting values make it visible which sizes the map has changed.
    ware.SetLength(5);
    ware.SetWide(6);
    ware.SetHigh(7);
    // cubage comes later in the record, so it wins over the single sizes.
    SetEntityProperties(QVariantMap{{"cubage", cubage}, {"length", 99}}, &ware);
    QCOMPARE(QList<qint64>({ware.GetLength(), ware.GetWide(), ware.GetHigh()}), size);
}

void tst_WareEntities::attributeTextSplitsTypedValuesFromPairs_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pids");
    QTest::addColumn<QString>("strs");
    QTest::addColumn<QString>("pairs");
    // Items are separated by a caret. "1000:2000" is a plain pair and stays in the attribute text.
    // "3001:0,a{DouHao}b" carries typed text after "0,", so 3001 goes to the ids and "a,b" to the
    // texts, each list joined with "|". The words in braces stand for characters that would
    // otherwise be read as separators.
    QTest::newRow("example") << "1000:2000^3001:0,a{DouHao}b^3002:0,x{MaoHao}y"
                             << "3001|3002"
                             << "a,b|x:y"
                             << "1000:2000";
    QTest::newRow("escaped caret") << "3003:0,p{JianHao}q" << "3003" << "p^q" << "";
    // Dropped are an item without an id, one without a colon and one with an unescaped second
    // colon. The pair 7:8 behind them is still kept.
    QTest::newRow("dropped items") << ":5^nocolon^12:0,a:0,b^7:8" << "" << "" << "7:8";
}

void tst_WareEntities::attributeTextSplitsTypedValuesFromPairs()
{
    QFETCH(QString, text);
    QFETCH(QString, pids);
    QFETCH(QString, strs);
    QFETCH(QString, pairs);
    WareDataEntity ware("c1");
    // The "9" given for input_pids must not survive: the ids come from the attribute text, even
    // when that yields none.
    SetEntityProperties(QVariantMap{{"ware_attribute", text}, {"input_pids", "9"}}, &ware);
    QCOMPARE(ware.GetInputPids(), pids);
    QCOMPARE(ware.GetInputStrs(), strs);
    QCOMPARE(ware.GetWareAttribute(), pairs);
}

void tst_WareEntities::skusSetThePriceRange_data()
{
    QTest::addColumn<QStringList>("prices");
    QTest::addColumn<qint64>("min");
    QTest::addColumn<qint64>("max");
    // The range is the lowest and highest SKU price in hundredths, here 300 and 800, whatever the
    // order of the list.
    QTest::newRow("three SKUs") << QStringList{"5", "3", "8"} << qint64(300) << qint64(800);
    // Without SKUs both ends take the item's own price, 42 becoming 4200.
    QTest::newRow("none takes the item's price") << QStringList() << qint64(4200) << qint64(4200);
}

void tst_WareEntities::skusSetThePriceRange()
{
    QFETCH(QStringList, prices);
    QFETCH(qint64, min);
    QFETCH(qint64, max);
    QVariantList skus;
    for (const QString &price : prices)
        skus << Sku(price);
    WareDataEntity ware("c9");
    SetEntityProperties(QVariantMap{{"skus", skus}, {"qx_price", "42"}}, &ware);
    QCOMPARE(ware.GetMinQxprice(), min);
    QCOMPARE(ware.GetMaxQxprice(), max);
    QCOMPARE(ware.SkuList().size(), prices.size());
    // The maps name no client id, so each SKU must have received it from the item.
    for (const WareSkuEntityPtr &sku : ware.SkuList())
        QCOMPARE(sku->GetClientId(), QString("c9"));
}

// The extension, SKUs and pictures each hold their own copy of the client id. A rename has to
// reach all of them, under every colour, or they would no longer belong to the item.
void tst_WareEntities::setClientIdRenamesExtensionSkusAndImages()
{
    WareDataEntity ware("old");
    ware.setProperty("skus", QVariantList{Sku("1"), Sku("2")});
    for (qint64 colour : {0, 5, 7}) {
        WareImgEntityPtr image(new WareImgEntity);
        image->SetClientId("old");
        ware.ImageMap()[colour] << image;
    }
    ware.SetClientId("new");
    QCOMPARE(ware.GetExtEntity()->GetClientId(), QString("new"));
    for (const WareSkuEntityPtr &sku : ware.SkuList())
        QCOMPARE(sku->GetClientId(), QString("new"));
    for (const QList<WareImgEntityPtr> &images : ware.ImageMap())
        QCOMPARE(images.first()->GetClientId(), QString("new"));
}

// Clear() does not bring back the state of a new item: the brand and upload status survive, and
// texts become empty where a new title is null.
void tst_WareEntities::clearKeepsBrandAndUploadStatus()
{
    WareDataEntity ware("c1");
    ware.SetBrandId(77);
    ware.SetUploadStatus(2);
    ware.SetTitle("t");
    ware.SetQxPrice(100);
    ware.SetIsImported(true);
    ware.SetProducter("p");
    ware.setProperty("skus", QVariantList{Sku("1")});
    ware.Clear();
    QCOMPARE(ware.GetBrandId(), 77);
    QCOMPARE(ware.GetUploadStatus(), qint16(2));
    QCOMPARE(ware.GetTitle(), QString(""));
    QVERIFY(!ware.GetTitle().isNull());
    // The sale price returns to -1 for not set, but the lower end of the price range goes to 0.
    QCOMPARE(ware.GetQxPrice(), -1);
    QCOMPARE(ware.GetMinQxprice(), 0);
    QCOMPARE(ware.GetIsImported(), false);
    QCOMPARE(ware.GetProducter(), QString(""));
    QVERIFY(ware.SkuList().isEmpty());
    QVERIFY(ware.GetCreated().isValid());
}

// The copy constructor copies plain fields but shares the extension and SKU objects. Calling
// SetClientId() on a copy would therefore also rename those of the original.
void tst_WareEntities::copySharesExtensionSkusAndImages()
{
    WareDataEntity ware("c1");
    ware.SetTitle("t");
    ware.setProperty("skus", QVariantList{Sku("1")});
    const WareDataEntity copy(ware);
    QCOMPARE(copy.GetTitle(), QString("t"));
    QCOMPARE(copy.GetExtEntity(), ware.GetExtEntity());
    // SkuList() cannot be called on a const entity, hence the cast; the comparison is between
    // pointers, not contents.
    QCOMPARE(const_cast<WareDataEntity &>(copy).SkuList().first(), ware.SkuList().first());
}

void tst_WareEntities::statusTabsAndTexts_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("text");
    QTest::newRow("on sale") << 8 << 2 << "在售";
    // One code can carry two states, which the display text joins with a space, while the item
    // still belongs to a single tab.
    QTest::newRow("system down, failed audit") << 1028 << 3 << "系统下架 审核不通过";
    QTest::newRow("template") << 2013 << 1 << "模板";
    QTest::newRow("local store") << 2014 << 4 << "本地仓库";
    QTest::newRow("recycle bin") << 2015 << 5 << "删除";
    // An unknown code gives tab -1 and an empty text, so callers must expect both.
    QTest::newRow("unknown") << -1 << -1 << "";
}

void tst_WareEntities::statusTabsAndTexts()
{
    QFETCH(int, code);
    QFETCH(int, tab);
    QFETCH(QString, text);
    WareDataEntity ware;
    ware.SetWareStatus(qint16(code));
    QCOMPARE(ware.GetStatusTab(), tab);
    QCOMPARE(WareDataEntity::StatusDisplayText(code), text);
}

void tst_WareEntities::listRowTakesTheItemsFields()
{
    WareDataEntity ware("c1");
    ware.SetWareId(11);
    ware.SetTitle("t");
    ware.SetQxPrice(5);
    ware.SetUploadStatus(1);
    ware.SetIsWareinfoComplete(true);
    WARE_LIST_STRUCT row;
    // Belongs to the list and not to the item, so filling the row must not reset it.
    row.checked = true;
    ware.ToWareListStruct(row);
    QCOMPARE(row.client_id, QString("c1"));
    QCOMPARE(row.ware_id, 11);
    QCOMPARE(row.qx_price, 5);
    QCOMPARE(row.upload_status, 1);
    QCOMPARE(row.checked, true);
    // The item is complete, yet the row stays false: ToWareListStruct() does not copy this flag,
    // and code that needs it has to set it separately.
    QCOMPARE(row.is_wareinfo_complete, false);
    QCOMPARE(row.cost_price, -1);
}

void tst_WareEntities::queuedSignalTypesAreKnownByName()
{
    // Queued connections look up argument types by the name written in the signal, so the short
    // names without namespace have to be registered before such a connection is made.
    Zentrova::ware::entity::RegisterWareMetaTypes();
    QCOMPARE(QMetaType::type("WARE_CLASS"), int(QMetaType::Int));
    QVERIFY(QMetaType::type("WareDataEntity*") != QMetaType::UnknownType);
    QVERIFY(QMetaType::type("WareDataEntity::ENUM_WARE_STATUS") != QMetaType::UnknownType);
    // The short name must lead to the same type id as the fully qualified type, or values sent
    // under one name would not match the other.
    QCOMPARE(QMetaType::type("SellerCatsEntityPtr"), qMetaTypeId<Zentrova::ware::entity::SellerCatsEntityPtr>());
}

QTEST_GUILESS_MAIN(tst_WareEntities)
#include "tst_WareEntities.moc"
