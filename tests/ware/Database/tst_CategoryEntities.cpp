/*
 * Checks how the four category entities turn loosely typed map values into the values of their own
 * properties. Each row of the conversions table names an entity kind, a map with one entry and the
 * property to read back. FilledProperty picks the entity type for the kind, and Filled runs
 * SetEntityProperties on a new object and reads the result through Qt's property system. A second
 * test pins what a WareCategoryEntity holds before anything is filled in.
 */
#include "WarePlugin/Database/entity/VenderShopCategoryEntity.h"
#include "WarePlugin/Database/entity/WareAttributeGroupsEntity.h"
#include "WarePlugin/Database/entity/WareCategoryAttributeEntity.h"
#include "WarePlugin/Database/entity/WareCategoryEntity.h"
#include "common/utils/entity/SetEntityProperties.h"

#include <QtTest>

using Zentrova::utils::entity::SetEntityProperties;
using namespace Zentrova::ware::entity;

namespace {

// The entity is new on each call, so a property that the conversion leaves alone reads back as its
// initial value.
template <typename T>
QVariant Filled(const QVariantMap &map, const QString &property)
{
    T entity;
    SetEntityProperties(map, &entity);
    return entity.property(property.toLatin1().constData());
}

QVariant FilledProperty(const QString &kind, const QVariantMap &map, const QString &property)
{
    if (kind == "node")
        return Filled<VenderShopCategoryEntity>(map, property);
    // The class names sit one step away from the kinds: WareCategoryEntity is an attribute of a
    // category, WareCategoryAttributeEntity one value of an attribute.
    if (kind == "attribute")
        return Filled<WareCategoryEntity>(map, property);
    if (kind == "value")
        return Filled<WareCategoryAttributeEntity>(map, property);
    // "group" has no test of its own, so a misspelt kind in a data row would also end up here.
    return Filled<WareAttributeGroupsEntity>(map, property);
}

} // namespace

class tst_CategoryEntities : public QObject
{
    Q_OBJECT

private slots:
    void conversions_data();
    void conversions();
    void newAttributeHasItsDefaults();
};

void tst_CategoryEntities::conversions_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QVariantMap>("map");
    QTest::addColumn<QString>("property");
    // A QVariant column lets one table expect both numbers and text.
    QTest::addColumn<QVariant>("expected");

    const QVariant valid = QVariant(qint16(1));
    QTest::newRow("VALID") << "node" << QVariantMap{{"status", "VALID"}} << "status" << valid;
    QTest::newRow("Valid") << "group" << QVariantMap{{"status", "Valid"}} << "status" << valid;
    QTest::newRow("unvalid") << "attribute" << QVariantMap{{"status", "unvalid"}} << "status" << QVariant(qint16(0));
    QTest::newRow("Deleted") << "value" << QVariantMap{{"status", "Deleted"}} << "status" << QVariant(qint16(-1));
    // The word for 0 is "unvalid". "invalid" is not taken for it and ends at 1, the same as a
    // valid entry.
    QTest::newRow("invalid cannot be stored") << "value" << QVariantMap{{"status", "invalid"}} << "status" << valid;
    QTest::newRow("number 1 stays") << "node" << QVariantMap{{"status", qint64(1)}} << "status" << valid;
    QTest::newRow("number 0 stays") << "group" << QVariantMap{{"status", 0}} << "status" << QVariant(qint16(0));
    // The flags do not share one rule: the number 1 gives 0 for is_req but 1 for is_sale_prop,
    // while the text "true" gives 1 for is_req and is_key_prop.
    QTest::newRow("is_req number 1") << "attribute" << QVariantMap{{"is_req", 1}} << "is_req" << QVariant(qint16(0));
    QTest::newRow("is_req true") << "attribute" << QVariantMap{{"is_req", "true"}} << "is_req" << QVariant(qint16(1));
    QTest::newRow("is_nav empty") << "attribute" << QVariantMap{{"is_nav", ""}} << "is_nav" << QVariant(qint16(0));
    QTest::newRow("is_key_prop true") << "attribute" << QVariantMap{{"is_key_prop", "true"}} << "is_key_prop"
                                      << QVariant(qint16(1));
    QTest::newRow("is_sale_prop number") << "attribute" << QVariantMap{{"is_sale_prop", qint64(1)}}
                                         << "is_sale_prop" << QVariant(qint16(1));
    // is_parent takes "false" and 0 as 0, but "True" sets nothing and leaves -1.
    QTest::newRow("is_parent True keeps -1") << "node" << QVariantMap{{"is_parent", "True"}} << "is_parent"
                                             << QVariant(qint16(-1));
    QTest::newRow("is_parent number 0") << "node" << QVariantMap{{"is_parent", 0}} << "is_parent"
                                        << QVariant(qint16(0));
    QTest::newRow("is_parent false") << "node" << QVariantMap{{"is_parent", "false"}} << "is_parent"
                                     << QVariant(qint16(0));
    QTest::newRow("colour code kept") << "value" << QVariantMap{{"features", "#ff0000"}} << "features"
                                      << QVariant(QString("#ff0000"));
    QTest::newRow("colour name emptied") << "value" << QVariantMap{{"features", "red"}} << "features"
                                         << QVariant(QString(""));
    QTest::newRow("empty features stay") << "value" << QVariantMap{{"features", ""}} << "features"
                                         << QVariant(QString(""));
    QTest::newRow("plain text value") << "attribute" << QVariantMap{{"name", "颜色"}} << "name"
                                      << QVariant(QString("颜色"));
}

void tst_CategoryEntities::conversions()
{
    QFETCH(QString, kind);
    QFETCH(QVariantMap, map);
    QFETCH(QString, property);
    QFETCH(QVariant, expected);
    QCOMPARE(FilledProperty(kind, map, property), expected);
}

void tst_CategoryEntities::newAttributeHasItsDefaults()
{
    WareCategoryEntity attribute;
    QCOMPARE(attribute.GetIsKeyProp(), qint16(0));
    QCOMPARE(attribute.GetIsSaleProp(), qint16(0));
    // These three flags start at -1, which keeps "not set" apart from a stored 0; the two flags
    // above start at 0.
    QCOMPARE(attribute.GetIsReq(), qint16(-1));
    QCOMPARE(attribute.GetIsFet(), qint16(-1));
    QCOMPARE(attribute.GetIsNav(), qint16(-1));
    QCOMPARE(attribute.GetGroupId(), 0);
    // Qt binds a null QString as SQL NULL, so the name has to start as an empty string that is not
    // null.
    QVERIFY(!attribute.GetName().isNull());
}

QTEST_GUILESS_MAIN(tst_CategoryEntities)
#include "tst_CategoryEntities.moc"
