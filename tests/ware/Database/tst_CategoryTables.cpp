/*
 * Tests the table classes for vender categories, attributes, attribute values, attribute groups
 * and seller categories directly on a database. init() gives each test a new DbFixture and builds
 * the five tables from the classes' own CreateSql. The tests write through the Replace methods or
 * plain SQL and read back through the getters or Scalar. Many containers are filled with a marker
 * entry before the call, because the getters differ in whether they empty, extend or leave their
 * output.
 */
#include "WarePlugin/Database/dml/SellerCatsDml.h"
#include "WarePlugin/Database/dml/VenderShopCategoryDml.h"
#include "WarePlugin/Database/dml/WareAttributeGroupsDml.h"
#include "WarePlugin/Database/dml/WareCategoryAttributeDml.h"
#include "WarePlugin/Database/dml/WareCategoryDml.h"
#include "database/DbFixture.h"

#include <QtTest>

using namespace Zentrova::ware::database::dml;
using namespace Zentrova::ware::entity;
using Zentrova::test::DbFixture;

namespace {

VenderShopCategoryEntityPtr Node(qint64 id, qint16 lev, const QString &name = QStringLiteral("n"))
{
    VenderShopCategoryEntityPtr node(new VenderShopCategoryEntity);
    node->SetId(id);
    node->SetLev(lev);
    node->SetName(name);
    return node;
}

WareCategoryAttributeEntityPtr Value(qint64 aid, qint64 vid, const QString &features, qint16 status = 1)
{
    WareCategoryAttributeEntityPtr value(new WareCategoryAttributeEntity);
    value->SetAid(aid);
    value->SetVid(vid);
    value->SetName(QStringLiteral("v%1").arg(vid));
    value->SetFeatures(features);
    value->SetStatus(status);
    // The negative vid makes index order the reverse of vid order, so sorting by index_id can be
    // told from sorting by key or by insertion.
    value->SetIndexId(-vid);
    return value;
}

WareCategoryEntityPtr Attribute(qint64 aid, qint64 cid, const QString &name, qint16 attType = 1)
{
    WareCategoryEntityPtr attribute(new WareCategoryEntity);
    attribute->SetAid(aid);
    attribute->SetCid(cid);
    attribute->SetName(name);
    attribute->SetAttType(attType);
    // Group and features are given values other than the defaults, so that
    // catAttributesLeaveUnselectedDefaults can tell a column that was not read from one that was.
    attribute->SetGroupId(3);
    attribute->SetFeatures("erpAttType:KZSX");
    return attribute;
}

// Makes inserts into table fail where condition holds; one statement, so it
// cannot go through the fixture's ";"-split script.
bool RefuseInsert(const QSqlDatabase &db, const QString &table, const QString &condition)
{
    QSqlQuery query(db);
    // The trigger name is fixed, so one database can take one refusal; a second call on it would
    // fail. The condition sees the row being inserted as NEW.
    return query.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON %1 WHEN %2 "
                                     "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                          .arg(table, condition));
}

} // namespace

class tst_CategoryTables : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void listWriteKeepsNullsAndFailsOnNothing();
    void listWriteStopsAtTheFailingEntry();
    void replaceVenderCatsReplacesTheWholeTable();
    void replaceVenderCatsKeepsOldRowsOnFailure();
    void replaceVenderCatsJoinsCallersTransaction();
    void validValuesAndColours();
    void valueNames();
    void catAttributesLeaveUnselectedDefaults();
    void saleAttributesAndNames();
    void attributeGroupsKeyedByLow32Bits();
    void sellerCatsInParentOrder();

private:
    QScopedPointer<DbFixture> m_fx;
};

void tst_CategoryTables::init()
{
    // Tests leave a trigger behind, and one closes the connection, so nothing of the fixture can
    // be shared between them.
    m_fx.reset(new DbFixture);
    for (const QString &sql : {VenderShopCategoryDml::CreateSql(), WareCategoryDml::CreateSql(),
                               WareCategoryAttributeDml::CreateSql(), WareAttributeGroupsDml::CreateSql(),
                               SellerCatsDml::CreateSql()})
        QVERIFY(m_fx->Exec(sql));
}

void tst_CategoryTables::listWriteKeepsNullsAndFailsOnNothing()
{
    WareCategoryAttributeDml table(m_fx->Db());
    // An empty list is a failure for ReplaceList but a success for ReplaceEach.
    QVERIFY(!table.ReplaceList({}));
    QVERIFY(table.ReplaceEach({}));
    QVERIFY(table.ReplaceList({Value(1, 10, QString())}));
    // typeof() is asked because a null and an empty text would both read as an empty string. The
    // list write keeps a null QString as NULL, while the single Replace of the same key turns it
    // into empty text.
    QCOMPARE(m_fx->Scalar("SELECT typeof(features) FROM ware_category_attribute").toString(), QString("null"));
    QVERIFY(table.Replace(Value(1, 10, QString()).data()));
    QCOMPARE(m_fx->Scalar("SELECT typeof(features) FROM ware_category_attribute").toString(), QString("text"));
}

void tst_CategoryTables::listWriteStopsAtTheFailingEntry()
{
    QVERIFY(RefuseInsert(m_fx->Db(), "ware_category", "NEW.aid=3"));
    WareCategoryDml table(m_fx->Db());
    QVERIFY(!table.ReplaceList({Attribute(1, 9, "a"), Attribute(2, 9, "b"), Attribute(3, 9, "c"),
                                Attribute(4, 9, "d")}));
    // Rows 1 and 2 stay and 4 is not tried: ReplaceList takes nothing back on failure. A caller
    // that needs all or nothing has to hold a transaction around it.
    QCOMPARE(m_fx->Scalar("SELECT group_concat(aid) FROM ware_category").toString(), QString("1,2"));
}

void tst_CategoryTables::replaceVenderCatsReplacesTheWholeTable()
{
    VenderShopCategoryDml table(m_fx->Db());
    QVERIFY(table.ReplaceVenderCats({Node(1, 1), Node(2, 2)}));
    // The second list shares no id with the first, so rows 1 and 2 can only vanish by being
    // deleted. The apostrophe in the name has to survive the write.
    QVERIFY(table.ReplaceVenderCats({Node(5, 2, "o'k"), Node(6, 1)}));
    QList<VenderShopCategoryEntityPtr> nodes{Node(99, 1)};
    QVERIFY(table.GetVenderCats(nodes));
    // The marker 99 is gone: the getter replaces the list. Node 6 then comes before 5 because its
    // level is 1 against 2.
    QCOMPARE(nodes.size(), 2);
    QCOMPARE(nodes.first()->GetId(), 6);
    QCOMPARE(nodes.last()->GetName(), QString("o'k"));

    QMap<qint64, VenderShopCategoryEntityPtr> byId{{42, Node(42, 1)}};
    QVERIFY(table.GetVenderCatsMap(byId));
    QCOMPARE(byId.keys(), QList<qint64>({5, 6}));
}

void tst_CategoryTables::replaceVenderCatsKeepsOldRowsOnFailure()
{
    VenderShopCategoryDml table(m_fx->Db());
    QVERIFY(table.ReplaceVenderCats({Node(1, 1), Node(2, 2)}));
    // An empty list is refused and does not count as a request to empty the table.
    QVERIFY(!table.ReplaceVenderCats({}));
    QCOMPARE(m_fx->Scalar("SELECT COUNT(*) FROM vender_shop_category").toInt(), 2);

    QVERIFY(RefuseInsert(m_fx->Db(), "vender_shop_category", "NEW.id=30"));
    // 10 and 20 are accepted before 30 fails. That the table still reads "1,2" shows that both the
    // inserts and the deletion of the old rows were undone.
    QVERIFY(!table.ReplaceVenderCats({Node(10, 1), Node(20, 1), Node(30, 1)}));
    QCOMPARE(m_fx->Scalar("SELECT group_concat(id) FROM vender_shop_category").toString(), QString("1,2"));

    // On a closed database both getters return false, but they treat their output differently: the
    // map keeps its old entry, the list comes back empty.
    m_fx->Db().close();
    QMap<qint64, VenderShopCategoryEntityPtr> byId{{42, Node(42, 1)}};
    QVERIFY(!table.GetVenderCatsMap(byId));
    QCOMPARE(byId.keys(), QList<qint64>({42}));
    QList<VenderShopCategoryEntityPtr> nodes{Node(99, 1)};
    QVERIFY(!table.GetVenderCats(nodes));
    QVERIFY(nodes.isEmpty());
}

void tst_CategoryTables::replaceVenderCatsJoinsCallersTransaction()
{
    VenderShopCategoryDml table(m_fx->Db());
    QVERIFY(table.ReplaceVenderCats({Node(1, 1)}));
    QVERIFY(m_fx->Db().transaction());
    // SQLite has no nested BEGIN, so the replacement has to run inside the transaction that is
    // already open. The caller's rollback then brings back row 1 as well as removing row 2.
    QVERIFY(table.ReplaceVenderCats({Node(2, 1)}));
    QVERIFY(m_fx->Db().rollback());
    QCOMPARE(m_fx->Scalar("SELECT group_concat(id) FROM vender_shop_category").toString(), QString("1"));
}

void tst_CategoryTables::validValuesAndColours()
{
    WareCategoryAttributeDml table(m_fx->Db());
    QVERIFY(table.ReplaceList({Value(1, 10, "#ff0000"), Value(1, 11, "ff0000"), Value(1, 12, "", 0),
                               Value(2, 20, "", 0)}));
    QList<SKU_ATT_VALUE_TYPE> values;
    QMap<qint64, SKU_ATT_VALUE_TYPE> byVid;
    // The only value of attribute 2 has status 0. Finding no valid value is still a success, with
    // both outputs empty.
    QVERIFY(table.GetValidAttValues(2, values, byVid));
    QVERIFY(values.isEmpty());
    QVERIFY(byVid.isEmpty());

    QVERIFY(table.GetValidAttValues(1, values, byVid));
    // Value 12 has status 0 and drops out, which leaves 10 and 11. Their index_id values are -10
    // and -11, so 11 comes first.
    QCOMPARE(values.size(), 2);
    // Ordered by index_id, which the fixture counts down.
    QCOMPARE(values.at(0).vid, 11);
    // "ff0000" without the leading # does not count as a colour.
    QCOMPARE(values.at(0).color, QString());
    QCOMPARE(values.at(1).color, QString("#ff0000"));
    QCOMPARE(byVid.value(10).name, QString("v10"));
    QVERIFY(byVid.value(10).alias.isEmpty());

    QList<WareCategoryAttributeEntityPtr> all{Value(9, 9, "")};
    QVERIFY(table.GetAttValues(1, all));
    // Unlike GetValidAttValues, this call includes the value with status 0. The marker entry is
    // replaced.
    QCOMPARE(all.size(), 3);
    // The features read null although each row was written with a string that is not null, so
    // colours have to come from GetValidAttValues.
    QVERIFY(all.first()->GetFeatures().isNull());
}

void tst_CategoryTables::valueNames()
{
    WareCategoryAttributeDml table(m_fx->Db());
    QVERIFY(table.ReplaceList({Value(1, 10, ""), Value(1, 11, "")}));
    QString name = "kept";
    // An unknown vid still returns true and leaves name alone, so a caller has to preset it to
    // notice. GetAttValueNameAndAid reports the same case with false.
    QVERIFY(table.GetAttValueName(99, name));
    QCOMPARE(name, QString("kept"));
    QVERIFY(table.GetAttValueName(11, name));
    QCOMPARE(name, QString("v11"));

    QMap<QString, qint64> names{{"stale", 1}};
    QVERIFY(table.GetAttValueNames(1, names));
    QCOMPARE(names, (QMap<QString, qint64>{{"v10", 10}, {"v11", 11}}));

    qint64 aid = 0;
    QVERIFY(!table.GetAttValueNameAndAid(99, name, aid));
    QVERIFY(table.GetAttValueNameAndAid(10, name, aid));
    QCOMPARE(name, QString("v10"));
    QCOMPARE(aid, 1);
}

void tst_CategoryTables::catAttributesLeaveUnselectedDefaults()
{
    WareCategoryDml table(m_fx->Db());
    QVERIFY(table.ReplaceList({Attribute(1, 9, "a", 4)}));
    QList<WareCategoryEntityPtr> attributes;
    // The row is stored with type 4, group 3 and features, yet the entity shows the defaults for
    // all three. Writing such an entity back would lose the stored values.
    QVERIFY(table.GetCatAttributes(9, attributes));
    QCOMPARE(attributes.size(), 1);
    QCOMPARE(attributes.first()->GetAttType(), qint16(-1));
    QCOMPARE(attributes.first()->GetGroupId(), 0);
    QCOMPARE(attributes.first()->GetFeatures(), QString(""));
    QCOMPARE(attributes.first()->GetName(), QString("a"));
}

void tst_CategoryTables::saleAttributesAndNames()
{
    WareCategoryDml table(m_fx->Db());
    QVERIFY(table.ReplaceList({Attribute(2, 9, "颜色", 4), Attribute(1, 9, "尺码", 4), Attribute(3, 9, "材质"),
                               Attribute(4, 9, "it's", 1)}));
    // The marker stays in front, since this getter appends. Type 4 picks attributes 1 and 2, and 1
    // comes first although 2 was written first.
    QList<QPair<qint64, QString>> sale{{0, "kept"}};
    QVERIFY(table.GetSaleAttributes(9, sale));
    QCOMPARE(sale.size(), 3);
    QCOMPARE(sale.at(1), qMakePair(qint64(1), QString("尺码")));

    // This getter adds to the map as well. A name that is not found returns true and adds nothing,
    // so the return value does not tell whether there was a match.
    QMap<qint64, QString> features{{77, "kept"}};
    QVERIFY(table.GetAttributeByName(features, "it's", 9));
    QCOMPARE(features.size(), 2);
    QCOMPARE(features.value(4), QString("erpAttType:KZSX"));
    QVERIFY(table.GetAttributeByName(features, "none", 9));
    QCOMPARE(features.size(), 2);
}

void tst_CategoryTables::attributeGroupsKeyedByLow32Bits()
{
    // 4294967297 is 2^32 + 1, whose low half is 1; 4294967295 has all 32 low bits set, which reads
    // as -1 when signed. Ids that differ by a multiple of 2^32 would therefore share a key. Group
    // 7 belongs to category 8 and is left out.
    QVERIFY(m_fx->Exec("INSERT INTO ware_attribute_groups VALUES(4294967297,9,'wide',1,2);"
                       "INSERT INTO ware_attribute_groups VALUES(4294967295,9,'minus one',1,1);"
                       "INSERT INTO ware_attribute_groups VALUES(7,8,'other',1,1)"));
    WareAttributeGroupsDml table(m_fx->Db());
    QMap<qint64, ATT_GROUP_INFO> groups;
    QVERIFY(table.GetAttributeGroups(9, groups));
    QCOMPARE(groups.keys(), QList<qint64>({-1, 1}));
    QCOMPARE(groups.value(1).name, QString("wide"));
    QCOMPARE(groups.value(-1).index_id, 1);
}

void tst_CategoryTables::sellerCatsInParentOrder()
{
    // Written as 11, 1, 2 and read as 2, 1, 11: both entries under parent 0 come first, with 2
    // ahead of 1 by its lower fourth column, then the child. One flag of row 1 is the text 'true'
    // and the others are 1; the getters checked below read true for it.
    QVERIFY(m_fx->Exec("INSERT INTO seller_category VALUES(11,1,'child',1,0,1,0);"
                       "INSERT INTO seller_category VALUES(1,0,'top',1,1,'true',1);"
                       "INSERT INTO seller_category VALUES(2,0,'first',0,0,0,0)"));
    SellerCatsDml table(m_fx->Db());
    QList<SellerCatsEntityPtr> cats;
    QMap<qint64, QString> names;
    QVERIFY(table.GetSellerCats(cats, names));
    QCOMPARE(cats.size(), 3);
    QCOMPARE(cats.at(0)->GetCid(), 2);
    QCOMPARE(cats.at(1)->GetCid(), 1);
    QCOMPARE(cats.at(1)->GetIsOpen(), true);
    QCOMPARE(cats.at(1)->GetIsHomeShow(), true);
    QCOMPARE(cats.at(2)->GetName(), QString("child"));
    QCOMPARE(names.value(11), QString("child"));
}

QTEST_GUILESS_MAIN(tst_CategoryTables)
#include "tst_CategoryTables.moc"
