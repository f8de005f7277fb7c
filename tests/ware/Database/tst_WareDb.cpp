/*
 * Tests the ware database from table creation and upgrade through saving, loading, free queries
 * and threads. init() switches to a new user before each slot, and the row counts expected below
 * rely on that giving an empty database. A slot then calls CreateTables(), after first building an
 * older layout where an upgrade is tested, and works through the shared Db() object. Results are
 * mostly checked with raw SQL through m_env->Scalar(), so a wrong write cannot be hidden by an
 * equally wrong read, and LogCapture shows which statements ran or failed.
 */
#include "support/WareDbEnv.h"
#include "WarePlugin/Database/WareDBMgr.h"
#include "WarePlugin/Database/dml/WareDataDml.h"
#include "common/utils/HubnestHelp.h"
#include "support/LogCapture.h"

#include <QtTest>

#include <atomic>

using namespace Zentrova::ware::database;
using namespace Zentrova::ware::entity;
using Zentrova::test::LogCapture;
using Zentrova::test::WareDbEnv;

namespace {

// How long two writers may go without one save between them.
const int kSaveStallMs = 20000;

QSharedPointer<WareDbInterface> Db()
{
    return WareDBMgr::Instance()->GetWareDb();
}

// Builds an unsaved item without pictures, which is why the completeness check in
// saveWareWithoutWareIdLeavesTheOutputs() reports a missing main picture. A ware id of 0 stands
// for an item that has none yet. The non-ASCII title also tests that text survives storage.
QSharedPointer<WareDataEntity> Ware(const QString &clientId, qint64 wareId = 0)
{
    QSharedPointer<WareDataEntity> ware(new WareDataEntity(clientId));
    ware->SetWareId(wareId);
    ware->SetTitle(QStringLiteral("茶 ") + clientId);
    return ware;
}

void AddSku(WareDataEntity &ware, const QString &attributes)
{
    WareSkuEntityPtr sku(new WareSkuEntity);
    // The SKU copies the client id the item has at this moment; a later change has to be passed on
    // by the item, as SaveWare() does for a known ware id.
    sku->SetClientId(ware.GetClientId());
    sku->SetAttributes(attributes);
    ware.SkuList() << sku;
}

void AddImage(WareDataEntity &ware, qint64 colour, const QString &name)
{
    WareImgEntityPtr image(new WareImgEntity);
    image->SetClientId(ware.GetClientId());
    image->SetColorId(colour);
    image->SetName(name);
    image->SetState(2);
    // Appends to the colour's list, so pictures added earlier stay in the map until it is cleared.
    ware.ImageMap()[colour] << image;
}

// ware_data as an older version created it: without the named columns.
QString OldWareData(const QStringList &missing)
{
    QString sql = dml::WareDataDml::CreateSql();
    // Cuts a definition of the form ",upload_status INTEGER DEFAULT 0" out of the current CREATE
    // statement. The comma must stand directly before the name and the type must be one plain
    // word; a type such as INTEGER(8) would leave "(8)" behind and break the SQL.
    for (const QString &column : missing)
        sql.remove(QRegularExpression(QStringLiteral(",%1 +[A-Za-z]+( DEFAULT -?[0-9]+)?").arg(column)));
    return sql;
}

} // namespace

class tst_WareDb : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void freshFileGetsEveryTableAndTheVersion();
    void olderFilesAreUpgraded_data();
    void olderFilesAreUpgraded();
    void onlyCommentPairsPresentGetsTheRest();
    void saveWareRewritesTheRowOfAKnownWareId();
    void saveWareWithoutWareIdLeavesTheOutputs();
    void lostSkuDroppedBySaveWareKeptWithImages();
    void picturesReplaceOnlyTheirColours();
    void twoThreadsSaveThroughTheOneDatabase();
    void transactionStaysOnItsThread();
    void freeQueriesBindTheirValues();
    void wareFieldTakesOnlyColumns();
    void waresByClientIdsInChunks();
    void sellerCatsAndCommentPairs();
    void withoutUserFailsWithOneLine();

private:
    // Created in initTestCase(), so that an unusable environment is reported as a failed check;
    // init() uses it without testing for null.
    QScopedPointer<WareDbEnv> m_env;
};

void tst_WareDb::initTestCase()
{
    m_env.reset(new WareDbEnv);
    QVERIFY(m_env->IsValid());
}

// Qt Test also calls this before each data row, so every row of olderFilesAreUpgraded() can create
// its own CONFIG table without meeting the one from the row before.
void tst_WareDb::init()
{
    m_env->UseNewUser();
}

void tst_WareDb::freshFileGetsEveryTableAndTheVersion()
{
    LogCapture log;
    QVERIFY(Db()->CreateTables());
    // The name filter leaves out indexes SQLite makes by itself for keys. The sorted inner query
    // gives group_concat a fixed order, in which CONFIG comes first because capitals sort before
    // small letters.
    const QString tables = "SELECT group_concat(name) FROM (SELECT name FROM sqlite_master WHERE type='%1' "
                           "AND name NOT LIKE 'sqlite%' ORDER BY name)";
    QCOMPARE(m_env->Scalar("Ware", tables.arg("table")).toString(),
             QString("CONFIG,seller_category,synccomment,ware_data,ware_ext,ware_image,ware_sku"));
    QCOMPARE(m_env->Scalar("Ware", tables.arg("index")).toString(),
             QString("sync_comm_index,waredata_wareid_index,wareext_wareid_index,waresku_clientid_index,"
                     "waresku_skuid_index,waresku_wareid_index"));
    QCOMPARE(m_env->Scalar("Ware", "SELECT value FROM CONFIG WHERE key='Version'").toString(), QString("2.0"));
    // A new file gets its full layout from the CREATE statements, so no upgrade step may run.
    QVERIFY(!log.Text().contains("ALTER"));

    // A second CreateTables() on a current file must change neither the schema text nor the number
    // of CONFIG rows.
    const QVariant schema = m_env->Scalar("Ware", "SELECT group_concat(sql) FROM sqlite_master");
    QVERIFY(Db()->CreateTables());
    QCOMPARE(m_env->Scalar("Ware", "SELECT group_concat(sql) FROM sqlite_master"), schema);
    QCOMPARE(m_env->Scalar("Ware", "SELECT COUNT(*) FROM CONFIG").toInt(), 1);
}

void tst_WareDb::olderFilesAreUpgraded_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<QStringList>("missing");
    // Number of ALTER statements run, including those that fail because the column is already
    // there.
    QTest::addColumn<int>("alters");
    QTest::addColumn<int>("failures");
    QTest::addColumn<QString>("stored");
    QTest::newRow("1.9") << "1.9" << QStringList{"upload_status"} << 1 << 0 << "2.0";
    // Five steps run, but input_pids already exists, so one fails. The failed statement appears in
    // the log a second time, giving 5 + 1 = 6 mentions, and the version still moves to 2.0.
    QTest::newRow("1.4 with input_pids") << "1.4" << QStringList{"input_strs", "ad_content", "brand_id", "upload_status"}
                                         << 5 << 1 << "2.0";
    // A version that cannot be read as a number is handled like a very old one: all five columns
    // are added.
    QTest::newRow("no number") << "x" << QStringList{"input_pids", "input_strs", "ad_content", "brand_id", "upload_status"}
                               << 5 << 0 << "2.0";
    QTest::newRow("2.0 runs nothing") << "2.0" << QStringList() << 0 << 0 << "2.0";
}

void tst_WareDb::olderFilesAreUpgraded()
{
    QFETCH(QString, version);
    QFETCH(QStringList, missing);
    QFETCH(int, alters);
    QFETCH(int, failures);
    QFETCH(QString, stored);
    QVERIFY(m_env->Exec("Ware", OldWareData(missing)));
    // The stored version decides which steps run, so it has to be in place before CreateTables()
    // is called.
    QVERIFY(m_env->Exec("Ware", "CREATE TABLE CONFIG (key VARCHAR PRIMARY KEY, value VARCHAR);"
                                "INSERT INTO CONFIG VALUES('Version','" + version + "')"));
    LogCapture log;
    QVERIFY(Db()->CreateTables());
    // One mention for each statement run and one more for each that failed.
    QCOMPARE(log.Text().count("ALTER table ware_data add"), alters + failures);
    QCOMPARE(log.Text().count("执行SQL:"), failures);
    QCOMPARE(m_env->Scalar("Ware", "SELECT value FROM CONFIG WHERE key='Version'").toString(), stored);
    // Whatever the starting version, the table must end up with the full set of 49 columns.
    QCOMPARE(m_env->Scalar("Ware", "SELECT COUNT(*) FROM pragma_table_info('ware_data')").toInt(), 49);
    // The set-up above creates no ware_sku, so a valid count shows that CreateTables() also adds
    // whole tables that are absent.
    QVERIFY(m_env->Scalar("Ware", "SELECT COUNT(*) FROM ware_sku").isValid());
}

void tst_WareDb::onlyCommentPairsPresentGetsTheRest()
{
    QVERIFY(m_env->Exec("Ware", "CREATE TABLE synccomment(new_skuid INTEGER PRIMARY KEY UNIQUE,ori_skuid INTEGER,"
                                "last_req_date INTEGER(8),create_date INTEGER(8))"));
    LogCapture log;
    QVERIFY(Db()->CreateTables());
    // The existing synccomment plus the six tables added around it.
    QCOMPARE(m_env->Scalar("Ware", "SELECT COUNT(*) FROM sqlite_master WHERE type='table'").toInt(), 7);
    // Without a version every step runs; the fresh ware_data has the columns already.
    QCOMPARE(log.Text().count("ALTER table ware_data add upload_status"), 2);
    // In contrast to the upgrades above, no version is recorded when the file had no version row
    // to begin with.
    QVERIFY(m_env->Scalar("Ware", "SELECT value FROM CONFIG WHERE key='Version'").isNull());
}

// A ware id identifies an item already stored, even if it arrives under another client id.
// SaveWare() then keeps the stored client id, renames the entity and its SKUs to it, and hands
// back the status and shop categories.
void tst_WareDb::saveWareRewritesTheRowOfAKnownWareId()
{
    QVERIFY(Db()->CreateTables());
    QSharedPointer<WareDataEntity> first = Ware("local-1", 77);
    first->SetWareStatus(8);
    first->SetShopCategorys("1-2");
    int status = 0;
    QString cats;
    QVERIFY(Db()->SaveWare(first.data(), false, status, cats));

    QSharedPointer<WareDataEntity> again = Ware("downloaded", 77);
    AddSku(*again, "1:1");
    LogCapture log;
    QVERIFY(Db()->SaveWare(again.data(), false, status, cats));
    // The caller's entity itself is changed: "downloaded" has become "local-1", so code that holds
    // the old id must read it again after saving.
    QCOMPARE(again->GetClientId(), QString("local-1"));
    QCOMPARE(again->SkuList().first()->GetClientId(), QString("local-1"));
    // The 8 and "1-2" come from the first save, since the second item had neither set.
    QCOMPARE(status, 8);
    QCOMPARE(cats, QString("1-2"));
    QVERIFY(log.Text().contains("商品 77 已经存在，原 clientId = local-1 "));
    // group_concat would show two ids if the second save had added a row.
    QCOMPARE(m_env->Scalar("Ware", "SELECT group_concat(client_id) FROM ware_data").toString(), QString("local-1"));
}

void tst_WareDb::saveWareWithoutWareIdLeavesTheOutputs()
{
    QVERIFY(Db()->CreateTables());
    // With no ware id there is no earlier row to look up, so both outputs must keep these marker
    // values. Callers therefore have to initialise them.
    int status = 5;
    QString cats = "kept";
    // The quote and the semicolon would break a statement that is pasted together or split at
    // semicolons.
    QSharedPointer<WareDataEntity> ware = Ware("it's;mine");
    // Passing true has the item checked as part of the save. A failed check does not stop it: the
    // row is written with its error text and marked incomplete.
    QVERIFY(Db()->SaveWare(ware.data(), true, status, cats));
    QCOMPARE(status, 5);
    QCOMPARE(cats, QString("kept"));
    QCOMPARE(m_env->Scalar("Ware", "SELECT error_msg FROM ware_data").toString(), QString("商品主图不能为空"));
    QCOMPARE(m_env->Scalar("Ware", "SELECT is_wareinfo_complete FROM ware_data").toInt(), 0);
    QVERIFY(!Db()->SaveWare(nullptr, false, status, cats));
}

// The two save methods treat SKUs that have left the entity differently: SaveWareWithImages()
// leaves their rows alone, while SaveWare() deletes them.
void tst_WareDb::lostSkuDroppedBySaveWareKeptWithImages()
{
    QVERIFY(Db()->CreateTables());
    int status = 0;
    QString cats;
    QSharedPointer<WareDataEntity> ware = Ware("c1");
    AddSku(*ware, "1:1");
    AddSku(*ware, "1:2");
    QVERIFY(Db()->SaveWare(ware.data(), false, status, cats));
    // The entity now holds "1:1" alone, while both rows are still stored.
    ware->SkuList().removeLast();
    QVERIFY(Db()->SaveWareWithImages(ware.data()));
    QCOMPARE(m_env->Scalar("Ware", "SELECT COUNT(*) FROM ware_sku").toInt(), 2);
    QVERIFY(Db()->SaveWare(ware.data(), false, status, cats));
    QCOMPARE(m_env->Scalar("Ware", "SELECT group_concat(attributes) FROM ware_sku").toString(), QString("1:1"));
}

// Saving pictures replaces the stored ones colour by colour. Colours 0 and 5 get new files, while
// colour 7, absent from the second save, keeps old7.jpg.
void tst_WareDb::picturesReplaceOnlyTheirColours()
{
    QVERIFY(Db()->CreateTables());
    QSharedPointer<WareDataEntity> ware = Ware("c1");
    AddImage(*ware, 0, "old0.jpg");
    AddImage(*ware, 5, "old5.jpg");
    AddImage(*ware, 7, "old7.jpg");
    QVERIFY(Db()->SaveWareWithImages(ware.data()));

    // Without this the old pictures would still be in the lists and be saved next to the new ones.
    ware->ImageMap().clear();
    AddImage(*ware, 0, "new0.jpg");
    AddImage(*ware, 5, "new5.jpg");
    QVERIFY(Db()->SaveWareWithImages(ware.data()));
    QCOMPARE(m_env->Scalar("Ware", "SELECT group_concat(name) FROM (SELECT name FROM ware_image ORDER BY name)")
                 .toString(),
             QString("new0.jpg,new5.jpg,old7.jpg"));

    QSharedPointer<WareDataEntity> loaded(new WareDataEntity);
    QVERIFY(Db()->GetWare("c1", loaded.data(), false));
    QCOMPARE(loaded->GetTitle(), QString("茶 c1"));
    QCOMPARE(loaded->ImageMap().keys(), QList<qint64>({0, 5, 7}));
    QSharedPointer<WareDataEntity> missing(new WareDataEntity("x"));
    // An unknown client id is no error: the call returns true and leaves the entity as it was.
    // Callers have to look at the entity to learn whether something was found.
    QVERIFY(Db()->GetWare("nobody", missing.data(), false));
    QCOMPARE(missing->GetClientId(), QString("x"));
    QVERIFY(!Db()->GetWare("c1", nullptr, false));
}

// Two threads save 500 items each through the same database object. Every save must succeed, and
// no "locked" message may show up in the log.
void tst_WareDb::twoThreadsSaveThroughTheOneDatabase()
{
    QVERIFY(Db()->CreateTables());
    std::atomic<int> attempts(0);
    auto save = [&attempts](const QString &prefix, qint64 firstWareId) {
        int saved = 0;
        for (int i = 0; i < 500; ++i) {
            int status = 0;
            QString cats;
            QSharedPointer<WareDataEntity> ware = Ware(prefix + QString::number(i), firstWareId + i);
            AddSku(*ware, "1:1");
            saved += Db()->SaveWare(ware.data(), false, status, cats) ? 1 : 0;
            // Counts failed saves too, because the waiting loop is interested in progress and not
            // in success.
            ++attempts;
        }
        return saved;
    };
    LogCapture log;
    int firstSaved = 0;
    int secondSaved = 0;
    // The ware ids run from 1 to 500 here and from 1001 to 1500 in the other thread. If they
    // overlapped, one save would rewrite the other's row and the total would fall below 1000.
    QScopedPointer<QThread> first(QThread::create([&] { firstSaved = save(QStringLiteral("a"), 1); }));
    QScopedPointer<QThread> second(QThread::create([&] { secondSaved = save(QStringLiteral("b"), 1001); }));
    first->start();
    second->start();
    // A loaded machine only slows the saves down: the wait gives up when they stop progressing.
    const auto bothEnded = [&] { return first->isFinished() && second->isFinished(); };
    // Differs from the starting count of 0, so the first pass cannot be taken for a stall before
    // either thread has saved.
    int seen = -1;
    while (!bothEnded()) {
        QVERIFY2(attempts != seen, "the saves stopped progressing");
        seen = attempts;
        // Returns early once both threads have ended; otherwise the loop compares the counter
        // again after the full interval.
        static_cast<void>(QTest::qWaitFor(bothEnded, kSaveStallMs));
    }
    // The two result variables are plain ints written by the threads, so they may be read only
    // after both waits.
    QVERIFY(first->wait() && second->wait());
    QCOMPARE(firstSaved, 500);
    QCOMPARE(secondSaved, 500);
    QCOMPARE(m_env->Scalar("Ware", "SELECT COUNT(*) FROM ware_data").toInt(), 1000);
    QCOMPARE(m_env->Scalar("Ware", "SELECT COUNT(*) FROM ware_sku").toInt(), 1000);
    QVERIFY(!log.Text().contains("locked"));
}

void tst_WareDb::transactionStaysOnItsThread()
{
    QVERIFY(Db()->CreateTables());
    QVERIFY(Db()->BeginTransaction());
    int status = 0;
    QString cats;
    // The temporary item lives until the end of this statement, which covers the whole call.
    QVERIFY(Db()->SaveWare(Ware("mine").data(), false, status, cats));
    // Another thread's write waits for this transaction and is not part of it.
    bool otherSaved = false;
    QScopedPointer<QThread> other(QThread::create([&] {
        int s = 0;
        QString c;
        otherSaved = Db()->SaveWare(Ware("other").data(), false, s, c);
    }));
    other->start();
    // wait() returns false on timeout, so after 200 ms the other save must still be blocked.
    QVERIFY(!other->wait(200));
    // Has to come before the long wait below, as ending the transaction is what lets the other
    // thread go on. It also discards "mine".
    QVERIFY(Db()->Rollback());
    QVERIFY(other->wait(20000));
    QVERIFY(otherSaved);
    QCOMPARE(m_env->Scalar("Ware", "SELECT group_concat(client_id) FROM ware_data").toString(), QString("other"));
}

void tst_WareDb::freeQueriesBindTheirValues()
{
    QVERIFY(Db()->CreateTables());
    int status = 0;
    QString cats;
    QVERIFY(Db()->SaveWare(Ware("o'brien").data(), false, status, cats));
    int count = -1;
    QVERIFY(Db()->QueryInt("SELECT COUNT(*) FROM ware_data WHERE client_id=?", count, {"o'brien"}));
    QCOMPARE(count, 1);
    // No matching row counts as success and sets 0, so the result alone cannot tell a missing item
    // from a stored 0.
    QVERIFY(Db()->QueryInt("SELECT ware_id FROM ware_data WHERE client_id=?", count, {"none"}));
    QCOMPARE(count, 0);
    // Both values hold characters with a meaning in SQL and must arrive unchanged, which works
    // because they are bound and not inserted into the text.
    QVERIFY(Db()->ExecSql("UPDATE ware_data SET title=? WHERE client_id=?", {"a;b'c", "o'brien"}));
    QList<QPair<QString, QString>> pairs;
    QVERIFY(Db()->QueryStringPairs("SELECT client_id, title FROM ware_data", pairs));
    QCOMPARE(pairs, (QList<QPair<QString, QString>>{{"o'brien", "a;b'c"}}));
    QList<WARE_LIST_STRUCT> rows;
    QVERIFY(Db()->QueryWareList("SELECT client_id, ware_id, cid, title, ware_status, item_num, cost_price, "
                                "market_price, qx_price, stock_num, modified, min_qxprice, max_qxprice, "
                                "template_name, shop_categorys, is_wareinfo_complete, ad_content, upload_status, "
                                "error_msg From ware_data WHERE title LIKE ?",
                                rows, {"a;%"}));
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first().title, QString("a;b'c"));
    QCOMPARE(rows.first().upload_status, 0);
    LogCapture log;
    QVERIFY(!Db()->ExecSql("UPDATE nowhere SET a=1"));
    QVERIFY(log.Text().contains("nowhere"));
}

// The field name cannot be bound like a value, so GetWareField() has to turn away names it does
// not know as columns.
void tst_WareDb::wareFieldTakesOnlyColumns()
{
    QVERIFY(Db()->CreateTables());
    int status = 0;
    QString cats;
    QVERIFY(Db()->SaveWare(Ware("c1", 9).data(), false, status, cats));
    QVariant value;
    QVERIFY(Db()->GetWareField("ware_id", value, "c1", QString()));
    QCOMPARE(value.toLongLong(), 9);
    QVERIFY(!Db()->GetWareField("ware_id", value, "c1", "1=1"));
    QVERIFY(!Db()->GetWareField("ware_id FROM ware_data --", value, "c1", QString()));
    // The entity accepts a cubage property, but here the name is refused.
    QVERIFY(!Db()->GetWareField("cubage", value, "c1", QString()));
    // The 9 read earlier must not survive the refused calls, where it could pass for a result.
    QVERIFY(!value.isValid());
    // A valid column without a matching row returns false, unlike QueryInt() and GetWare(), which
    // report success.
    QVERIFY(!Db()->GetWareField("title", value, "nobody", QString()));
}

// Loads 25 items by a list of ids, each containing a quote. The item count and the pack listing of
// the last one show that later parts of the list are handled as well.
void tst_WareDb::waresByClientIdsInChunks()
{
    QVERIFY(Db()->CreateTables());
    QStringList ids;
    for (int i = 0; i < 25; ++i) {
        int status = 0;
        QString cats;
        QSharedPointer<WareDataEntity> ware = Ware(QStringLiteral("c'%1").arg(i));
        ware->SetPackListing("box");
        QVERIFY(Db()->SaveWare(ware.data(), false, status, cats));
        ids << ware->GetClientId();
    }
    QList<WareDbInterface::WarePtr> wares;
    QVERIFY(Db()->GetWaresByClientIds(ids, wares));
    QCOMPARE(wares.size(), 25);
    QCOMPARE(wares.last()->GetPackListing(), QString("box"));
    // An empty id list is refused, and the 25 items still in the output list are removed.
    QVERIFY(!Db()->GetWaresByClientIds({}, wares));
    QVERIFY(wares.isEmpty());
}

void tst_WareDb::sellerCatsAndCommentPairs()
{
    QVERIFY(Db()->CreateTables());
    SellerCatsEntity top;
    top.SetCid(1);
    top.SetName("顶'层");
    QVERIFY(Db()->ReplaceSellerCats({&top}));
    // Refusing an empty list keeps the stored categories from being wiped; the category saved
    // above is still found below.
    QVERIFY(!Db()->ReplaceSellerCats({}));
    QList<SellerCatsEntityPtr> cats;
    QMap<qint64, QString> names;
    QVERIFY(Db()->GetSellerCats(cats, names));
    QCOMPARE(names.value(1), QString("顶'层"));

    RedSyncCommentEntityPtr pair(new RedSyncCommentEntity);
    pair->SetNewSkuid(5);
    pair->SetOriSkuid(4);
    QVERIFY(Db()->SaveSyncComment(pair));
    QList<RedSyncCommentEntityPtr> pairs;
    QVERIFY(Db()->GetSyncComments(pairs));
    QCOMPARE(pairs.size(), 1);
    QCOMPARE(pairs.first()->GetOriSkuid(), 4);
    QVERIFY(Db()->DeleteSyncComment(5));
    // Deleting a pair that does not exist also succeeds.
    QVERIFY(Db()->DeleteSyncComment(6));
    // The list still holds the pair from the first read, so the method must empty it before
    // filling it.
    QVERIFY(Db()->GetSyncComments(pairs));
    QVERIFY(pairs.isEmpty());
}

void tst_WareDb::withoutUserFailsWithOneLine()
{
    // Without a uid the query must fail cleanly: false is returned, the output becomes 0 instead
    // of keeping -1, and a single error is logged.
    Zentrova::utils::HubnestHelp::Instance()->GetCurrentUser()->SetUid(QString());
    LogCapture log;
    int value = -1;
    QVERIFY(!Db()->QueryInt("SELECT 1", value));
    QCOMPARE(value, 0);
    QCOMPARE(log.Text().count("ERROR"), 1);
    // The uid was cleared on the shared HubnestHelp instance, so a user is put back before the
    // slot ends.
    m_env->UseNewUser();
}

QTEST_GUILESS_MAIN(tst_WareDb)
#include "tst_WareDb.moc"
