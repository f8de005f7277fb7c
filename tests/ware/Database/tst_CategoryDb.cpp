/*
 * Checks the category database: creating and upgrading its tables, storing and reading attributes,
 * merging a brand into loaded goods, and reading while another connection writes. Every test
 * starts with a new user and has to call CreateTables itself; the upgrade tests first write an
 * older file for it to find. Calls go through the manager's interfaces, and the results are mostly
 * confirmed with SQL on the file through m_env.
 */
#include "support/WareDbEnv.h"
#include "WarePlugin/Database/WareDBMgr.h"
#include "WarePlugin/Database/WareDbConnection.h"
#include "WarePlugin/Database/dml/WareCategoryDml.h"
#include "database/DatabaseManage.h"
#include "support/LogCapture.h"

#include <QtTest>

using namespace Zentrova::ware::database;
using namespace Zentrova::ware::entity;
using Zentrova::test::LogCapture;
using Zentrova::test::WareDbEnv;

namespace {

QSharedPointer<CategoryDbInterface> Cats()
{
    return WareDBMgr::Instance()->GetCategoryDb();
}

// All attributes belong to category 9, the one the tests query. Status is left at its default,
// which the queries treat as active.
WareCategoryEntityPtr Attribute(qint64 aid, const QString &name, const QString &features)
{
    WareCategoryEntityPtr attribute(new WareCategoryEntity);
    attribute->SetAid(aid);
    attribute->SetCid(9);
    attribute->SetName(name);
    attribute->SetFeatures(features);
    return attribute;
}

WareCategoryAttributeEntityPtr Value(qint64 aid, qint64 vid, qint16 status)
{
    WareCategoryAttributeEntityPtr value(new WareCategoryAttributeEntity);
    value->SetAid(aid);
    value->SetVid(vid);
    value->SetName(QStringLiteral("v%1").arg(vid));
    value->SetStatus(status);
    return value;
}

VenderShopCategoryEntityPtr Leaf(qint64 id)
{
    VenderShopCategoryEntityPtr cat(new VenderShopCategoryEntity);
    cat->SetId(id);
    cat->SetIsParent(0);
    return cat;
}

} // namespace

class tst_CategoryDb : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void freshFileAndSecondCheck();
    void version15GainsFeatures();
    void failingAlterKeepsTheVersion();
    void attributesWithValues();
    void requiredAttValues();
    void saveCategoryAllOrNothing();
    void clearAllKeepsConfig();
    void loadWareMergesTheBrand_data();
    void loadWareMergesTheBrand();
    void missingUserFailsWithOneLine();
    void readsDoNotWaitForAStore_data();
    void readsDoNotWaitForAStore();

private:
    QScopedPointer<WareDbEnv> m_env;
};

void tst_CategoryDb::initTestCase()
{
    m_env.reset(new WareDbEnv);
    QVERIFY(m_env->IsValid());
}

void tst_CategoryDb::init()
{
    m_env->UseNewUser();
}

void tst_CategoryDb::freshFileAndSecondCheck()
{
    QVERIFY(Cats()->CreateTables());
    QCOMPARE(m_env->Scalar("Category", "SELECT COUNT(*) FROM sqlite_master WHERE type='table'").toInt(), 5);
    QCOMPARE(m_env->Scalar("Category", "SELECT value FROM CONFIG WHERE key='Version'").toString(), QString("2.0"));
    // Joins the text of all definitions into one string, so the comparison shows that a second
    // CreateTables changes no table or index at all.
    const QVariant schema = m_env->Scalar("Category", "SELECT group_concat(sql) FROM sqlite_master");
    QVERIFY(Cats()->CreateTables());
    QCOMPARE(m_env->Scalar("Category", "SELECT group_concat(sql) FROM sqlite_master"), schema);
}

void tst_CategoryDb::version15GainsFeatures()
{
    // Makes the older table by cutting the column out of today's statement. This depends on the
    // exact text: if the column were written differently, nothing would be removed and the upgrade
    // would fail on a duplicate column.
    QString old = dml::WareCategoryDml::CreateSql();
    old.remove(",features TEXT");
    QVERIFY(m_env->Exec("Category", old + "CREATE TABLE CONFIG (key VARCHAR PRIMARY KEY, value VARCHAR);"
                                          "INSERT INTO CONFIG VALUES('Version','1.5')"));
    // The capture has to exist before CreateTables runs, or the logged statement would be missed.
    LogCapture log;
    QVERIFY(Cats()->CreateTables());
    QVERIFY(log.Text().contains("ALTER table ware_category add features text "));
    QCOMPARE(m_env->Scalar("Category", "SELECT value FROM CONFIG WHERE key='Version'").toString(), QString("2.0"));
    QCOMPARE(m_env->Scalar("Category", "SELECT COUNT(*) FROM pragma_table_info('ware_category') WHERE "
                                       "name='features'")
                 .toInt(),
             1);
    QCOMPARE(m_env->Scalar("Category", "SELECT COUNT(*) FROM sqlite_master WHERE type='table'").toInt(), 5);
}

void tst_CategoryDb::failingAlterKeepsTheVersion()
{
    // The table already has the features column while the version says 1.5, so the ALTER fails on
    // a duplicate column. CreateTables still succeeds, but the version must stay at 1.5 so that
    // the file is not recorded as upgraded.
    QVERIFY(m_env->Exec("Category", dml::WareCategoryDml::CreateSql() +
                                        "CREATE TABLE CONFIG (key VARCHAR PRIMARY KEY, value VARCHAR);"
                                        "INSERT INTO CONFIG VALUES('Version','1.5')"));
    LogCapture log;
    QVERIFY(Cats()->CreateTables());
    QVERIFY(log.Text().contains("执行SQL:"));
    QCOMPARE(m_env->Scalar("Category", "SELECT value FROM CONFIG WHERE key='Version'").toString(), QString("1.5"));
}

void tst_CategoryDb::attributesWithValues()
{
    QVERIFY(Cats()->CreateTables());
    WareCategoryEntityPtr sale = Attribute(3, "颜色", "");
    sale->SetIsSaleProp(1);
    WareCategoryEntityPtr off = Attribute(4, "停用", "");
    off->SetStatus(0);
    // Of the four attributes only 1 and 2 may come back: 3 is a sale property, even though it has
    // an active value, and 4 has status 0.
    QVERIFY(Cats()->SaveCatAttributes({Attribute(1, "材质", ""), Attribute(2, "产地", ""), sale, off}));
    QVERIFY(Cats()->SaveAttValues({Value(1, 10, 1), Value(1, 11, 0), Value(3, 30, 1)}));
    QList<CATEGORY_ATT_ITEM> items;
    QVERIFY(Cats()->GetAttributesWithValues(9, items));
    QCOMPARE(items.size(), 2);
    QCOMPARE(items.at(0).aid, 1);
    // Value 11 has status 0 and is dropped, leaving 10. Attribute 2 has no values at all, yet it
    // is listed with an empty list.
    QCOMPARE(items.at(0).values.size(), 1);
    QCOMPARE(items.at(0).values.first().vid, 10);
    QCOMPARE(items.at(1).name, QString("产地"));
    QVERIFY(items.at(1).values.isEmpty());
    // Category id 0 is refused with false instead of giving an empty result.
    QVERIFY(!Cats()->GetAttributesWithValues(0, items));
}

void tst_CategoryDb::requiredAttValues()
{
    QVERIFY(Cats()->CreateTables());
    WareCategoryEntityPtr required = Attribute(1, "材质", "");
    required->SetIsReq(1);
    required->SetInputType(1);
    WareCategoryEntityPtr bare = Attribute(2, "产地", "");
    bare->SetIsReq(1);
    bare->SetInputType(2);
    QVERIFY(Cats()->SaveCatAttributes({required, bare, Attribute(3, "其他", "")}));
    QVERIFY(Cats()->SaveAttValues({Value(1, 10, 1), Value(1, 11, 1)}));
    QList<qint64> aids;
    QMap<qint64, QList<qint64>> vids;
    QVERIFY(Cats()->GetRequiredAttValues(9, aids, vids));
    // Compared as sets because the order of the ids is not part of what is checked. Attribute 3 is
    // not required and must be absent.
    QCOMPARE(QSet<qint64>(aids.begin(), aids.end()), QSet<qint64>({1, 2}));
    // A required attribute without stored values gets a list with the single entry 0, so it still
    // has an entry in the map.
    QCOMPARE(vids.value(2), QList<qint64>({0}));
    QCOMPARE(vids.value(1).size(), 2);
}

void tst_CategoryDb::saveCategoryAllOrNothing()
{
    QVERIFY(Cats()->CreateTables());
    VenderShopCategoryEntityPtr parent = Leaf(5);
    parent->SetIsParent(1);
    // Only leaf categories can be saved this way; one marked as a parent is refused.
    QVERIFY(!Cats()->SaveCategory(parent, {}, {}));
    // Makes the store fail at the attribute values. The zero counts below then show that the
    // category and its attribute are not kept either.
    QVERIFY(m_env->ExecStatement("Category", "CREATE TRIGGER refuse BEFORE INSERT ON ware_category_attribute "
                                             "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    QVERIFY(!Cats()->SaveCategoryLists(Leaf(6), {Attribute(1, "a", "")}, {Value(1, 10, 1)}, {}));
    QCOMPARE(m_env->Scalar("Category", "SELECT COUNT(*) FROM vender_shop_category").toInt(), 0);
    QCOMPARE(m_env->Scalar("Category", "SELECT COUNT(*) FROM ware_category").toInt(), 0);
    // The same save without values succeeds with the trigger still in place. This shows that the
    // values caused the refusal and that the failed save left nothing behind to block the next
    // one.
    QVERIFY(Cats()->SaveCategoryLists(Leaf(6), {Attribute(1, "a", "")}, {}, {}));
    QCOMPARE(m_env->Scalar("Category", "SELECT COUNT(*) FROM ware_category").toInt(), 1);
}

void tst_CategoryDb::clearAllKeepsConfig()
{
    QVERIFY(Cats()->CreateTables());
    QVERIFY(Cats()->SaveVenderCat(Leaf(1)));
    QVERIFY(Cats()->ClearAll());
    QCOMPARE(m_env->Scalar("Category", "SELECT COUNT(*) FROM vender_shop_category").toInt(), 0);
    // Clearing removes the categories but not the version, so the file still counts as up to date.
    QCOMPARE(m_env->Scalar("Category", "SELECT value FROM CONFIG WHERE key='Version'").toString(), QString("2.0"));
}

void tst_CategoryDb::loadWareMergesTheBrand_data()
{
    QTest::addColumn<QString>("features");
    QTest::addColumn<QString>("attributes");
    QTest::addColumn<qint64>("brand");
    QTest::addColumn<QString>("merged");
    // The features text marks attribute 100 as the brand, so brand id 7 is appended as "100:7"
    // after a bar.
    QTest::newRow("brand added") << "erpAttType:KZSX;brand:1;" << "200:1" << qint64(7) << "200:1|100:7";
    // An entry for attribute 100 that is already there wins: 3 stays and brand id 7 is ignored.
    QTest::newRow("brand already there") << "erpAttType:KZSX;brand:1;" << "200:1|100:3" << qint64(7)
                                         << "200:1|100:3";
    QTest::newRow("lower-case kzsx is no brand") << "erpAttType:kzsx;brand:1;" << "200:1" << qint64(7) << "200:1";
    QTest::newRow("no brand id") << "erpAttType:KZSX;brand:1;" << "200:1" << qint64(0) << "200:1";
    // With nothing before it, the brand is written without a leading bar. The features text also
    // lacks its closing semicolon here, so the last entry has to be read without one.
    QTest::newRow("empty attributes") << "erpAttType:KZSX;brand:1" << "" << qint64(7) << "100:7";
}

void tst_CategoryDb::loadWareMergesTheBrand()
{
    QFETCH(QString, features);
    QFETCH(QString, attributes);
    QFETCH(qint64, brand);
    QFETCH(QString, merged);
    QVERIFY(Cats()->CreateTables());
    QVERIFY(Cats()->SaveCatAttributes({Attribute(100, "品牌", features)}));
    QSharedPointer<WareDbInterface> wares = WareDBMgr::Instance()->GetWareDb();
    QVERIFY(wares->CreateTables());
    QSharedPointer<WareDataEntity> ware(new WareDataEntity("c1"));
    // Must be the category that Attribute() uses, or the brand attribute would not belong to these
    // goods.
    ware->SetCid(9);
    ware->SetBrandId(brand);
    ware->SetAttributes(attributes);
    int status = 0;
    QString cats;
    QVERIFY(wares->SaveWare(ware.data(), false, status, cats));

    QSharedPointer<WareDataEntity> loaded(new WareDataEntity);
    QVERIFY(WareDBMgr::Instance()->LoadWare("c1", loaded.data(), false));
    QCOMPARE(loaded->GetAttributes(), merged);
    // The merge happens only in the loaded entity; the stored column keeps the attributes as they
    // were saved.
    QCOMPARE(m_env->Scalar("Ware", "SELECT attributes FROM ware_data").toString(), attributes);
}

void tst_CategoryDb::missingUserFailsWithOneLine()
{
    Zentrova::database::DatabaseManage::Instance()->Initialization("../elsewhere");
    LogCapture log;
    QVERIFY(!Cats()->CreateTables());
    // A failure must be logged once, not again at each level it passes through.
    QCOMPARE(log.Text().count("ERROR"), 1);
    // Puts a valid user back, since the database manager is shared. If a check above returns
    // early, init() does the same before the next test.
    m_env->UseNewUser();
}

void tst_CategoryDb::readsDoNotWaitForAStore_data()
{
    QTest::addColumn<QString>("dbName");
    QTest::newRow("categories") << "Category";
    QTest::newRow("goods") << "Ware";
}

// A store of its own connection holds its transaction open with more
// written than its page cache keeps, as a large download does; the
// window's read answers meanwhile.
void tst_CategoryDb::readsDoNotWaitForAStore()
{
    QFETCH(QString, dbName);
    QVERIFY(Cats()->CreateTables());
    QVERIFY(WareDBMgr::Instance()->GetWareDb()->CreateTables());
    QSqlDatabase reader;
    // Opened through the program's own function, so the read runs with the connection settings
    // that the program uses.
    QVERIFY(WareDbConnection::Open(dbName, reader));
    {
        // The inner block ends the life of the connection and its queries before removeDatabase,
        // which warns if the connection is still in use.
        QSqlDatabase store = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("store"));
        store.setDatabaseName(m_env->PluginDir() + dbName + QStringLiteral(".db"));
        QVERIFY(store.open());
        QSqlQuery write(store);
        // With only 8 pages of cache, the 200 rows of 8000 bytes, 1600000 in all, do not fit, and
        // SQLite has to write pages out before the commit. With a rollback journal that takes an
        // exclusive lock and shuts readers out; with a write-ahead log they can go on.
        QVERIFY(write.exec(QStringLiteral("PRAGMA cache_size=8")));
        // Created before the transaction begins, so that only the inserts are pending during the
        // read.
        QVERIFY(write.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS filler(data BLOB)")));
        QVERIFY(store.transaction());
        for (int i = 0; i < 200; ++i)
            QVERIFY(write.exec(QStringLiteral("INSERT INTO filler VALUES (randomblob(8000))")));
        QElapsedTimer clock;
        clock.start();

        QSqlQuery read(reader);
        const bool answered = read.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")) && read.next();

        QVERIFY2(answered, qPrintable(read.lastError().text()));
        // The time limit matters as much as the answer: a read that waits for the lock and then
        // succeeds would still hold up the window.
        QVERIFY2(clock.elapsed() < 100, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(store.rollback());
        store.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("store"));
}

// Creates only a QCoreApplication, as nothing here shows a widget.
QTEST_GUILESS_MAIN(tst_CategoryDb)
#include "tst_CategoryDb.moc"
