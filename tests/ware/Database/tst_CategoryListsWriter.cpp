/*
 * Checks that CategoryListsWriter stores a category with its attributes, values and groups exactly
 * as the entity path through Cats() does. The comparing tests save the same JSON by both paths,
 * clear the tables in between and compare text dumps that also show the storage type of each cell.
 * The other tests cover a category refused inside a larger transaction, and Save without Open or
 * without a category. One WareDbEnv serves the whole class; init() moves it to a new user and
 * creates the tables before each test.
 */
#include "support/WareDbEnv.h"
#include "WarePlugin/Database/CategoryListsWriter.h"
#include "WarePlugin/Database/CategoryValueRows.h"
#include "WarePlugin/Database/WareDBMgr.h"
#include "WarePlugin/Database/WareDbConnection.h"
#include "common/utils/entity/SetEntityProperties.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

using namespace Zentrova::ware::database;
using namespace Zentrova::ware::entity;
using Zentrova::test::WareDbEnv;
using Zentrova::utils::QxJsonParser;
using Zentrova::utils::entity::SetEntityProperties;

namespace {

// Asked for at each use and not kept, so no test holds a pointer from before the change of user in
// init().
QSharedPointer<CategoryDbInterface> Cats()
{
    return WareDBMgr::Instance()->GetCategoryDb();
}

QVariant Json(const QByteArray &text)
{
    // The parser gets a local copy that is not const, so the caller can hand the same bytes to
    // both paths.
    QByteArray copy = text;
    QVariant value;
    QxJsonParser().Parse(copy, value, true);
    return value;
}

template <typename T>
QSharedPointer<T> Filled(const QByteArray &json)
{
    QSharedPointer<T> entity(new T);
    SetEntityProperties(Json(json), entity.data());
    return entity;
}

// Gives the flat cell list that Save takes for values; lists of several objects can simply be
// joined with +=. Text that does not parse gives an empty list.
QVector<QVariant> ValueRows(const QByteArray &json)
{
    QByteArray copy = json;
    QxJsonParser parser;
    QxJsonParser::Value object;
    QVector<QVariant> rows;
    if (parser.ParseValue(copy, object, true))
        CategoryValueRows().Append(object, rows);
    return rows;
}

} // namespace

class tst_CategoryListsWriter : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void valueRowsStoreAsFilledEntities_data();
    void valueRowsStoreAsFilledEntities();
    void categoryListsStoreAsSaveCategoryLists_data();
    void categoryListsStoreAsSaveCategoryLists();
    void refusedCategoryLeavesEarlierOnes();
    void saveWithoutOpenFails();

private:
    // Every row of table with each value quoted by its type, in key order.
    QString Dump(const QString &table) const;

    QScopedPointer<WareDbEnv> m_env;
};

void tst_CategoryListsWriter::initTestCase()
{
    m_env.reset(new WareDbEnv);
    QVERIFY(m_env->IsValid());
}

void tst_CategoryListsWriter::init()
{
    m_env->UseNewUser();
    // Comes after the change of user so that the tables belong to the new one. The later counts,
    // such as 0 rows in saveWithoutOpenFails, rely on starting empty.
    QVERIFY(Cats()->CreateTables());
}

QString tst_CategoryListsWriter::Dump(const QString &table) const
{
    // Builds the row expression from the table's own columns: aid and vid become
    // quote(aid)||','||quote(vid). quote() writes the number 1 as 1, the text as '1' and a null as
    // NULL, so a cell stored with another type changes the dump.
    const QString columns =
        m_env->Scalar("Category", QStringLiteral("SELECT group_concat('quote(' || name || ')', '||'',''||') "
                                                 "FROM pragma_table_info('%1')")
                                      .arg(table))
            .toString();
    // Rows are sorted by their quoted text, so 10 comes before 9; that is enough here because both
    // sides of a comparison sort alike. An empty table gives an empty string.
    return m_env
        ->Scalar("Category",
                 QStringLiteral("SELECT group_concat(r, '|') FROM (SELECT %1 AS r FROM %2 ORDER BY 1)").arg(columns, table))
        .toString();
}

void tst_CategoryListsWriter::valueRowsStoreAsFilledEntities_data()
{
    QTest::addColumn<QByteArray>("json");
    // No expected cells are written down for these rows. Whatever the entity path makes of 1.6,
    // 2e3 or a nested list is the reference, and the writer has to agree with it.
    QTest::newRow("every field") << QByteArray(
        R"({"aid":1,"vid":2,"name":"红色","status":1,"index_id":3,"features":"#ff0000"})");
    QTest::newRow("only the key") << QByteArray(R"({"aid":1,"vid":2})");
    QTest::newRow("status words") << QByteArray(R"({"aid":1,"vid":2,"status":"Deleted"})");
    QTest::newRow("status no number") << QByteArray(R"({"aid":1,"vid":2,"status":"sometimes"})");
    QTest::newRow("numbers as text") << QByteArray(R"({"aid":"12","vid":"x","index_id":"7"})");
    QTest::newRow("fractions") << QByteArray(R"({"aid":1.6,"vid":2e3,"index_id":-0.5,"status":0.9})");
    QTest::newRow("null and true") << QByteArray(R"({"aid":null,"vid":true,"name":null,"features":null})");
    QTest::newRow("containers") << QByteArray(R"({"aid":1,"vid":[5],"name":{"a":1},"status":[]})");
    QTest::newRow("features not a colour") << QByteArray(R"({"aid":1,"vid":2,"features":"abc"})");
    QTest::newRow("repeated and unknown names") << QByteArray(R"({"aid":1,"aid":4,"vid":2,"other":9})");
    // Even an array has to end as one stored row, because the entity path saves an entity that
    // nothing was filled into.
    QTest::newRow("not an object") << QByteArray(R"(["aid",1])");
}

// The rows made straight from the reply are stored exactly as the entities
// that SetEntityProperties fills, types included.
void tst_CategoryListsWriter::valueRowsStoreAsFilledEntities()
{
    QFETCH(QByteArray, json);
    QVERIFY(Cats()->SaveAttValues({Filled<WareCategoryAttributeEntity>(json)}));
    const QString expected = Dump("ware_category_attribute");
    // Two empty dumps would compare equal and prove nothing, so the reference must hold a row.
    QVERIFY(!expected.isEmpty());
    QVERIFY(Cats()->ClearAll());

    CategoryListsWriter writer;
    QVERIFY(writer.Open());
    // Save needs a category that is not null, but only the value table is compared, so an unfilled
    // one will do.
    const VenderShopCategoryEntityPtr cat(new VenderShopCategoryEntity);
    QVERIFY(writer.Save(cat, {}, ValueRows(json), {}));
    QCOMPARE(Dump("ware_category_attribute"), expected);

    // The same JSON again, now handed to Append as a QVariant instead of the parser's own value.
    // The writer stays open across ClearAll, so its statements are used a second time.
    QVERIFY(Cats()->ClearAll());
    QVector<QVariant> fromMap;
    CategoryValueRows().Append(Json(json), fromMap);
    QVERIFY(writer.Save(cat, {}, fromMap, {}));
    QCOMPARE(Dump("ware_category_attribute"), expected);
}

void tst_CategoryListsWriter::categoryListsStoreAsSaveCategoryLists_data()
{
    QTest::addColumn<int>("valueCount");
    QTest::newRow("one value") << 1;
    QTest::newRow("one block of values") << 32;
    // 70 is two blocks of 32 and 6 values left over, so both kinds of statement run in one Save.
    QTest::newRow("blocks and single values") << 70;
}

// Values go in blocks of rows per statement; a repeated key inside a block
// replaces the earlier row as it does one statement after the other.
void tst_CategoryListsWriter::categoryListsStoreAsSaveCategoryLists()
{
    QFETCH(int, valueCount);
    const auto cat = Filled<VenderShopCategoryEntity>(R"({"id":6,"fid":2,"name":"T恤","is_parent":0})");
    const QList<WareCategoryEntityPtr> attributes{
        Filled<WareCategoryEntity>(R"({"aid":1,"cid":6,"name":"颜色","is_sale_prop":"true","is_req":"true"})"),
        Filled<WareCategoryEntity>(R"({"aid":2,"cid":6,"features":null})")};
    const QList<WareAttributeGroupsEntityPtr> groups{
        Filled<WareAttributeGroupsEntity>(R"({"group_id":3,"cid":6,"name":null})")};
    const QStringList features{R"("features":"#ff0000",)", R"("features":"abc",)", ""};
    QList<QByteArray> values;
    for (int i = 0; i < valueCount; ++i) {
        // The last value takes the key of the first, aid 1 and vid 100, under a new name. With 32
        // values the repeat falls inside the block, with 70 it comes in the remainder, after the
        // block that stored the first one. A single value has nothing to repeat.
        const bool repeatsFirst = i > 0 && i == valueCount - 1;
        values << QStringLiteral(R"({%1"aid":%2,"vid":%3,"name":"值%4"})")
                      .arg(features.at(i % 3))
                      .arg(repeatsFirst ? 1 : 1 + i % 2)
                      .arg(repeatsFirst ? 100 : 100 + i)
                      .arg(i)
                      .toUtf8();
    }
    const QStringList tables{"vender_shop_category", "ware_category", "ware_category_attribute",
                             "ware_attribute_groups"};

    QList<WareCategoryAttributeEntityPtr> entities;
    for (const QByteArray &value : values)
        entities << Filled<WareCategoryAttributeEntity>(value);
    QVERIFY(Cats()->SaveCategoryLists(cat, attributes, entities, groups));
    QStringList expected;
    for (const QString &table : tables)
        expected << Dump(table);
    // Dump joins rows with '|', so separators plus one is the row count. The repeated key costs
    // one row: 70 values leave 69, while a single value stays 1.
    QCOMPARE(expected.at(2).count('|') + 1, valueCount > 1 ? valueCount - 1 : 1);
    QVERIFY(Cats()->ClearAll());

    CategoryListsWriter writer;
    QVERIFY(writer.Open());
    QVector<QVariant> rows;
    // Both paths get the same category, attribute and group entities; only the values go in as
    // plain cells.
    for (const QByteArray &value : values)
        rows += ValueRows(value);
    QVERIFY(writer.Save(cat, attributes, rows, groups));
    QStringList stored;
    for (const QString &table : tables)
        stored << Dump(table);
    QCOMPARE(stored, expected);
}

// Inside the download's transaction, its savepoints kept in memory, a refused
// category takes back only its own rows; the statements serve the next one.
void tst_CategoryListsWriter::refusedCategoryLeavesEarlierOnes()
{
    // The trigger body contains a ";" of its own, so it is run as one statement. ABORT undoes just
    // the failing statement; rows of earlier statements stay until something rolls them back.
    QVERIFY(m_env->ExecStatement("Category", "CREATE TRIGGER refuse BEFORE INSERT ON ware_category_attribute "
                                             "WHEN NEW.vid = 75 BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    CategoryListsWriter writer;
    QVERIFY(writer.Open());
    QSqlDatabase db;
    // The test itself holds the outer transaction and commits it, as the download would.
    QVERIFY(WareDbConnection::Open("Category", db));
    const QList<WareCategoryEntityPtr> attributes{Filled<WareCategoryEntity>(R"({"aid":1,"cid":6})")};
    QVector<QVariant> refused;
    // 40 values, vid 60 to 99, make a block and a remainder; the refused 75 sits in the middle of
    // the first block.
    for (int vid = 60; vid < 100; ++vid)
        refused += ValueRows(QStringLiteral(R"({"aid":1,"vid":%1})").arg(vid).toUtf8());

    QVERIFY(CategoryListsWriter::BeginTransaction(db));
    QSqlQuery pragma(db);
    QVERIFY(pragma.exec("PRAGMA temp_store") && pragma.next());
    // 2 is SQLite's MEMORY setting, which has to be in force once BeginTransaction has returned.
    QCOMPARE(pragma.value(0).toInt(), 2);
    pragma.finish();
    QVERIFY(writer.Save(Filled<VenderShopCategoryEntity>(R"({"id":5})"), {}, ValueRows(R"({"aid":3,"vid":30})"),
                        {}));
    // The attribute of category 6 is accepted by its table, so the count of 0 in ware_category
    // further down shows that the rollback reaches it too.
    QVERIFY(!writer.Save(Filled<VenderShopCategoryEntity>(R"({"id":6})"), attributes, refused, {}));
    QVERIFY(writer.Save(Filled<VenderShopCategoryEntity>(R"({"id":7})"), {}, {}, {}));
    QVERIFY(db.commit());

    QCOMPARE(m_env->Scalar("Category", "SELECT group_concat(id) FROM vender_shop_category").toString(),
             QString("5,7"));
    QCOMPARE(m_env->Scalar("Category", "SELECT COUNT(*) FROM ware_category").toInt(), 0);
    QCOMPARE(m_env->Scalar("Category", "SELECT group_concat(vid) FROM ware_category_attribute").toString(),
             QString("30"));
}

void tst_CategoryListsWriter::saveWithoutOpenFails()
{
    CategoryListsWriter writer;
    // Two separate refusals: a valid category before Open, then a null category after it. Neither
    // may leave a row.
    QVERIFY(!writer.Save(VenderShopCategoryEntityPtr(new VenderShopCategoryEntity), {}, {}, {}));
    QVERIFY(writer.Open());
    QVERIFY(!writer.Save(VenderShopCategoryEntityPtr(), {}, {}, {}));
    QCOMPARE(m_env->Scalar("Category", "SELECT COUNT(*) FROM vender_shop_category").toInt(), 0);
}

QTEST_GUILESS_MAIN(tst_CategoryListsWriter)
#include "tst_CategoryListsWriter.moc"
