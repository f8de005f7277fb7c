/*
 * Runs the item, extension, SKU and image table classes against a SQLite database and checks both
 * what they return and what the rows hold afterwards. Before a test, init puts a new DbFixture in
 * place and creates the four tables, and the tests count on starting with them empty. A test
 * builds entities with the small helpers, writes them through a table class, then reads back
 * through that class or straight through the fixture's SQL, which shows the stored form. Where a
 * call has to refuse its input, the log or a row count shows how far it got.
 */
#include "WarePlugin/Database/WarePaths.h"
#include "WarePlugin/Database/dml/WareDataDml.h"
#include "WarePlugin/Database/dml/WareExtDml.h"
#include "WarePlugin/Database/dml/WareImgDml.h"
#include "WarePlugin/Database/dml/WareSkuDml.h"
#include "common/network/config/AppPaths.h"
#include "common/utils/HubnestHelp.h"
#include "database/DbFixture.h"
#include "support/LogCapture.h"

#include <QSqlQuery>
#include <QtTest>

using namespace Zentrova::ware::database::dml;
using namespace Zentrova::ware::entity;
using Zentrova::test::DbFixture;
using Zentrova::test::LogCapture;

namespace {

// Hard to write into statement text: a quote, a statement end and a comment.
const char kAwkward[] = "x'; DROP TABLE ware_data; --";

// Status, title and the rest keep the entity's defaults, so a test sets just what it checks.
// Replace is given the raw pointer while the shared pointer returned here keeps ownership.
QSharedPointer<WareDataEntity> Ware(const QString &clientId, qint64 wareId)
{
    QSharedPointer<WareDataEntity> ware(new WareDataEntity(clientId));
    ware->SetWareId(wareId);
    return ware;
}

// Client c1 and item 7 are fixed, so the rows of a test differ in attributes, status and SKU id
// alone. Status 0 marks a deleted SKU in the tests below.
WareSkuEntityPtr Sku(const QString &attributes, qint32 status, qint64 skuId)
{
    WareSkuEntityPtr sku(new WareSkuEntity);
    sku->SetClientId("c1");
    sku->SetWareId(7);
    sku->SetAttributes(attributes);
    sku->SetStatus(status);
    sku->SetSkuId(skuId);
    return sku;
}

// The rows made here belong to c1; a test that needs another owner changes client_id by SQL
// afterwards.
WareImgEntityPtr Image(const QString &name, qint64 imgId = 0)
{
    WareImgEntityPtr image(new WareImgEntity);
    image->SetClientId("c1");
    image->SetName(name);
    image->SetImgId(imgId);
    return image;
}

// A missing file gives an empty array just as an empty one does, so comparing with the byte Touch
// wrote fails whether the file was deleted or emptied.
QByteArray ReadFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The parent folders come first, because a name such as HTTP:/h/b.jpg needs folders of its own.
// The result of mkpath is not looked at: without the folder, opening the file fails and gives
// false anyway.
bool Touch(const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write("x") == 1;
}

} // namespace

class tst_WareTables : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void itemColumnsLeaveOutTransientProperties();
    void replaceStoresNullAsEmptyTextAndFlagsAsNumbers();
    void awkwardTextsRoundTrip();
    void replaceEachOfNothingIsTrue();
    void replaceEachStopsAtARefusedRow();
    void findWareByWareId_data();
    void findWareByWareId();
    void findingAnItemLeavesNoSnapshotForItsSave();
    void descriptionWithoutRowIsUntouched();
    void extensionTexts();
    void skusSkipDeletedAndThoseWithoutAttributes();
    void skuIdLists();
    void flagsReadFromNumbersOrOlderTexts();
    void imagesAreAppended();
    void conditionsTakeOnlyColumns();
    void updateByCondition();
    void deleteWareImagesRemovesOnlyLocalFiles();

private:
    // Replaced before each test, so no table object or query may outlive the test that made it.
    QScopedPointer<DbFixture> m_fx;
};

void tst_WareTables::init()
{
    // The new fixture is constructed before reset deletes the old one, so for a moment both exist.
    m_fx.reset(new DbFixture);
    // Qt Test skips the test function when a check in init fails, so a broken CREATE statement is
    // reported here and not as a missing row later.
    QVERIFY(m_fx->Exec(WareDataDml::CreateSql()));
    QVERIFY(m_fx->Exec(WareExtDml::CreateSql()));
    QVERIFY(m_fx->Exec(WareSkuDml::CreateSql()));
    QVERIFY(m_fx->Exec(WareImgDml::CreateSql()));
}

// BuildColumns takes its columns from the entity's properties, so a property added there turns up
// here unless it is excluded. The excluded names have no column in ware_data; pack_listing and
// service, for example, are kept by WareExtDml.
void tst_WareTables::itemColumnsLeaveOutTransientProperties()
{
    WareDataDml table(m_fx->Db());
    WareDataEntity ware("c1");
    QStringList columns;
    QList<QVariant> values;
    QStringList placeholders;
    table.BuildColumns(columns, values, placeholders, &ware, true);
    QCOMPARE(columns.mid(0, 5), QStringList({"client_id", "ware_id", "spu_id", "cid", "brand_id"}));
    for (const char *excluded :
         {"objectName", "cubage", "skus", "producter", "wrap", "pack_listing", "service", "ware_attribute"})
        QVERIFY2(!columns.contains(excluded), excluded);
    // Every other property is a column of the table.
    const QStringList tableColumns = m_fx->Columns("ware_data");
    // Compared as sets, order does not count, but a difference in either direction fails: a
    // property without a column as well as a column that no property fills.
    QCOMPARE(QSet<QString>(columns.begin(), columns.end()), QSet<QString>(tableColumns.begin(), tableColumns.end()));
}

void tst_WareTables::replaceStoresNullAsEmptyTextAndFlagsAsNumbers()
{
    WareDataDml table(m_fx->Db());
    QSharedPointer<WareDataEntity> ware = Ware("c1", 7);
    ware->SetIsImported(true);
    QVERIFY(ware->GetTitle().isNull());
    QVERIFY(table.Replace(ware.data()));
    // In SQL, joining anything with NULL gives NULL, so the expected "text:" proves two things at
    // once: the title is stored as text, and that text is empty.
    QCOMPARE(m_fx->Scalar("SELECT typeof(title) || ':' || title FROM ware_data").toString(), QString("text:"));
    // A flag written as the word true would read back as "true" here.
    QCOMPARE(m_fx->Scalar("SELECT is_imported FROM ware_data").toString(), QString("1"));
    QCOMPARE(m_fx->Scalar("SELECT created FROM ware_data").toString(), QString(""));
    QVERIFY(!table.Replace(nullptr));
}

// The same awkward text serves as client id, title and part of the description, so it passes
// through writing, updating, reading and deleting. A method that put it into its statement instead
// of binding it would have its literal ended by the quote.
void tst_WareTables::awkwardTextsRoundTrip()
{
    WareDataDml table(m_fx->Db());
    const QString awkward = QString::fromUtf8(kAwkward);
    QSharedPointer<WareDataEntity> ware = Ware(awkward, 9);
    ware->SetTitle(awkward);
    QVERIFY(table.Replace(ware.data()));
    QVERIFY(table.SetDesc(awkward, awkward + "<p>"));

    QString desc;
    QVERIFY(table.GetDesc(awkward, desc));
    QCOMPARE(desc, awkward + "<p>");
    bool ok = false;
    // An empty list could mean no match or a failed read; ok tells the two apart, so it is checked
    // before the size.
    const QList<QSharedPointer<WareDataEntity>> read =
        table.Select("SELECT * FROM ware_data WHERE title=?", {awkward}, &ok);
    QVERIFY(ok);
    QCOMPARE(read.size(), 1);
    QCOMPARE(read.first()->GetClientId(), awkward);
    QCOMPARE(read.first()->GetWareId(), 9);

    QVERIFY(table.DeleteWare(awkward));
    QCOMPARE(m_fx->Scalar("SELECT COUNT(*) FROM ware_data").toInt(), 0);
}

void tst_WareTables::replaceEachOfNothingIsTrue()
{
    WareDataDml table(m_fx->Db());
    // An empty list counts as success, so a caller with nothing to write needs no check of its
    // own.
    QVERIFY(table.ReplaceEach({}));
    QVERIFY(table.ReplaceEach({Ware("a", 1), Ware("b", 2)}));
    QCOMPARE(m_fx->Scalar("SELECT group_concat(client_id) FROM ware_data").toString(), QString("a,b"));
}

// The rows before the refused one stay written, and the failure is logged
// where Replace logs its own.
void tst_WareTables::replaceEachStopsAtARefusedRow()
{
    // The trigger makes the database itself refuse client b. RAISE(ABORT) undoes the statement
    // that fired it and leaves earlier ones alone, so whether row a survives depends on
    // ReplaceEach, not on the trigger.
    QSqlQuery trigger(m_fx->Db());
    QVERIFY(trigger.exec("CREATE TRIGGER refuse_b BEFORE INSERT ON ware_data WHEN NEW.client_id = 'b' "
                         "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    WareDataDml table(m_fx->Db());
    LogCapture log;
    // Row c would be accepted if it were tried, so its absence below shows that the loop ended at
    // b.
    QVERIFY(!table.ReplaceEach({Ware("a", 1), Ware("b", 2), Ware("c", 3)}));
    QCOMPARE(m_fx->Scalar("SELECT group_concat(client_id) FROM ware_data").toString(), QString("a"));
    const QString text = QString::fromUtf8(log.Text());
    // One line is expected, not one per remaining row: a goes in, b fails and is logged, c is not
    // reached.
    const QStringList failures = text.split('\n').filter(QStringLiteral("语句 执行失败"));
    QVERIFY2(failures.size() == 1 && failures.first().startsWith("ERROR trade"), qPrintable(text));
}

// Ids 0 and -1 expect the same outcome as an id that is not stored: false, an empty client id and
// status -1.
void tst_WareTables::findWareByWareId_data()
{
    QTest::addColumn<qint64>("wareId");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("clientId");
    QTest::addColumn<int>("status");
    QTest::newRow("stored") << qint64(7) << true << "c1" << 8;
    QTest::newRow("not stored") << qint64(8) << false << "" << -1;
    QTest::newRow("zero") << qint64(0) << false << "" << -1;
    QTest::newRow("negative") << qint64(-1) << false << "" << -1;
}

void tst_WareTables::findWareByWareId()
{
    QFETCH(qint64, wareId);
    QFETCH(bool, found);
    QFETCH(QString, clientId);
    QFETCH(int, status);
    WareDataDml table(m_fx->Db());
    QSharedPointer<WareDataEntity> ware = Ware("c1", 7);
    ware->SetWareStatus(8);
    ware->SetShopCategorys("1-2");
    QVERIFY(table.Replace(ware.data()));

    // No data row expects "before" or 99, so an output the method left alone would fail. A miss
    // has to reset both, unlike GetDesc, which leaves its output as it was.
    QString outClientId = "before";
    int outStatus = 99;
    QString shopCategorys;
    QCOMPARE(table.FindWareByWareId(wareId, outClientId, outStatus, shopCategorys), found);
    QCOMPARE(outClientId, clientId);
    QCOMPARE(outStatus, status);
    if (found)
        QCOMPARE(shopCategorys, QString("1-2"));
}

// A download finds the item, then saves it: under a write-ahead log a
// connection still holding that read could not write once another one had
// committed, and the save would fail at once instead of waiting for the lock.
void tst_WareTables::findingAnItemLeavesNoSnapshotForItsSave()
{
    // In this mode a reader keeps seeing the state its read began with while others commit. A
    // write from such an outdated state is refused by SQLite, which is the situation this test
    // sets up.
    QVERIFY(m_fx->Exec("PRAGMA journal_mode=WAL"));
    WareDataDml table(m_fx->Db());
    QSharedPointer<WareDataEntity> ware = Ware("c1", 7);
    QVERIFY(table.Replace(ware.data()));
    QString clientId;
    int status = 0;
    QString shopCategorys;
    QVERIFY(table.FindWareByWareId(7, clientId, status, shopCategorys));

    // A clone under its own name is a separate connection to the same database, so its UPDATE is a
    // commit from outside for the fixture's connection.
    QSqlDatabase writer = QSqlDatabase::cloneDatabase(m_fx->Db(), QStringLiteral("other-writer"));
    QVERIFY(writer.open());
    QVERIFY(QSqlQuery(writer).exec(QStringLiteral("UPDATE ware_data SET title='other' WHERE client_id='c1'")));
    writer.close();
    // removeDatabase expects that no QSqlDatabase object still refers to the connection; assigning
    // an empty one drops the last reference.
    writer = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("other-writer"));

    ware->SetTitle("saved");
    QVERIFY(table.Replace(ware.data()));
    // Reading "saved" and not "other" shows that the save went through after the foreign commit
    // and replaced its title.
    QCOMPARE(m_fx->Scalar("SELECT title FROM ware_data WHERE client_id='c1'").toString(), QString("saved"));
}

void tst_WareTables::descriptionWithoutRowIsUntouched()
{
    WareDataDml table(m_fx->Db());
    QString desc = "kept";
    // No row is not an error: the call gives true and leaves desc alone, so callers must set a
    // sensible value beforehand. False is kept for a read that fails, as the closed database shows
    // at the end.
    QVERIFY(table.GetDesc("nobody", desc));
    QCOMPARE(desc, QString("kept"));

    // Ids of 0 or less never reach the database: a closed one logs nothing.
    LogCapture log;
    // QSqlDatabase copies share one connection, so closing it here also closes it for the table
    // object made above.
    m_fx->Db().close();
    QString clientId;
    int status = 0;
    QString cats;
    QVERIFY(!table.FindWareByWareId(0, clientId, status, cats));
    QVERIFY(!table.FindWareByWareId(-1, clientId, status, cats));
    QVERIFY(!log.Text().contains("执行SQL语句"));
    // Id 5 passes the range check and gets as far as the statement, which is logged. Without this
    // counterpart, the missing log line above could just as well mean that nothing is ever logged.
    QVERIFY(!table.FindWareByWareId(5, clientId, status, cats));
    QVERIFY(log.Text().contains("执行SQL语句"));
    QVERIFY(!table.GetDesc("c1", desc));
}

// Two texts share the c1 row, and each setter changes its own. The quote and the semicolon in the
// values would break a statement built from raw text.
void tst_WareTables::extensionTexts()
{
    WareExtDml table(m_fx->Db());
    WareDataEntity ware("c1");
    ware.SetPackListing("盒子'一");
    QVERIFY(table.Replace(ware.GetExtEntity().data()));
    QString text = "old";
    QVERIFY(table.GetPackListing("c1", text));
    QCOMPARE(text, QString("盒子'一"));
    QVERIFY(table.SetService("c1", "保修;一年"));
    QVERIFY(table.GetService("c1", text));
    QCOMPARE(text, QString("保修;一年"));
    QVERIFY(table.SetPackListing("c1", "x"));
    QVERIFY(table.GetPackListing("c1", text));
    QCOMPARE(text, QString("x"));
    QVERIFY(table.DeleteExt("c1"));
    // After the delete, "gone" must survive: as with GetDesc, a missing row gives true and an
    // untouched output.
    text = "gone";
    QVERIFY(table.GetService("c1", text));
    QCOMPARE(text, QString("gone"));
}

void tst_WareTables::skusSkipDeletedAndThoseWithoutAttributes()
{
    WareSkuDml table(m_fx->Db());
    // Of these four, 12 is deleted and 13 has no attributes. That leaves 11 and 14, so a status of
    // 1 counts as present just like 2.
    QVERIFY(table.ReplaceEach({Sku("1:1", 2, 11), Sku("1:2", 0, 12), Sku("", 2, 13), Sku("1:3", 1, 14)}));

    // The list starts with one entry because GetSkus appends; a caller that wants the rows alone
    // has to clear it first.
    QList<WareSkuEntityPtr> skus{Sku("kept", 2, 1)};
    QVERIFY(table.GetSkus("c1", skus));
    QCOMPARE(skus.size(), 3);
    QCOMPARE(skus.at(1)->GetSkuId(), 11);
    QCOMPARE(skus.at(2)->GetSkuId(), 14);
    QCOMPARE(skus.at(1)->GetClientId(), QString("c1"));

    skus.clear();
    // With true as third argument three of the four rows come back, one more than without it.
    QVERIFY(table.GetSkus("c1", skus, true));
    QCOMPARE(skus.size(), 3);
    QVERIFY(table.DeleteSkus("c1"));
    skus.clear();
    // Asking with true gives nothing either, so DeleteSkus removes the rows and does not merely
    // mark them with status 0.
    QVERIFY(table.GetSkus("c1", skus, true));
    QVERIFY(skus.isEmpty());
}

void tst_WareTables::skuIdLists()
{
    WareSkuDml table(m_fx->Db());
    QVERIFY(table.ReplaceEach({Sku("1:1", 2, 11), Sku("1:2", 0, 12), Sku("", 2, 13)}));
    // The 5 already in the list has to stay in front. The id lists are appended to as well, hence
    // the clear before each later call.
    QList<qint64> ids{5};
    QVERIFY(table.GetSkuIdsByWareId(7, ids));
    QCOMPARE(ids, QList<qint64>({5, 11}));
    ids.clear();
    QVERIFY(table.GetSkuIdsByWareId(7, ids, true));
    QCOMPARE(ids.size(), 2);
    ids.clear();
    // This lookup goes by client id, while the two above go by item id.
    QVERIFY(table.GetDeletedSkuIds("c1", ids));
    QCOMPARE(ids, QList<qint64>({12}));
}

void tst_WareTables::flagsReadFromNumbersOrOlderTexts()
{
    // Written by plain SQL to get the words true and false into the column, since the entity's
    // setter takes a flag and could not produce them.
    QVERIFY(m_fx->Exec("INSERT INTO ware_image(name,client_id,img_id,is_main) VALUES('a','c1',1,1);"
                       "INSERT INTO ware_image(name,client_id,img_id,is_main) VALUES('b','c1',2,'true');"
                       "INSERT INTO ware_image(name,client_id,img_id,is_main) VALUES('c','c1',3,'false');"
                       "INSERT INTO ware_image(name,client_id,img_id,is_main) VALUES('d','c1',4,0)"));
    WareImgDml table(m_fx->Db());
    bool ok = false;
    const QList<WareImgEntityPtr> images = table.Select("SELECT * FROM ware_image ORDER BY name", {}, &ok);
    QVERIFY(ok);
    QCOMPARE(images.size(), 4);
    QCOMPARE(images.at(0)->GetIsMain(), true);
    QCOMPARE(images.at(1)->GetIsMain(), true);
    QCOMPARE(images.at(2)->GetIsMain(), false);
    QCOMPARE(images.at(3)->GetIsMain(), false);
    QCOMPARE(images.at(0)->GetImgId(), 1);
}

void tst_WareTables::imagesAreAppended()
{
    WareImgDml table(m_fx->Db());
    // Colour 5 and image id 1 are set so that the zeros read back below mean a column left out of
    // the selection, not a value that was zero from the start.
    WareImgEntityPtr main = Image("a.jpg", 1);
    main->SetColorId(5);
    main->SetIsMain(true);
    QVERIFY(table.ReplaceEach({main, Image("b.jpg", 2)}));

    QList<WareImgEntityPtr> images{Image("already")};
    // Names and values are paired by position: client_id with c1, is_main with true. The image
    // b.jpg has the same client but is not a main picture, so it stays out.
    QVERIFY(table.GetImages(images, {"client_id", "is_main"}, {"c1", true}));
    QCOMPARE(images.size(), 2);
    QCOMPARE(images.at(1)->GetName(), QString("a.jpg"));
    // Only the six selected columns come back.
    QCOMPARE(images.at(1)->GetColorId(), 0);
    QCOMPARE(images.at(1)->GetImgId(), 0);
}

void tst_WareTables::conditionsTakeOnlyColumns()
{
    WareImgDml table(m_fx->Db());
    QVERIFY(table.ReplaceEach({Image("a.jpg", 1), Image("b'c.jpg", 2)}));
    LogCapture log;
    // A delete without conditions would empty the table, so empty lists are refused. Lists of
    // unequal length are refused too, with a message of their own.
    QVERIFY(!table.DeleteByCondition({}, {}));
    QVERIFY(log.Text().contains("读取图片表，参数设置失败！"));
    QVERIFY(!table.DeleteByCondition({"name"}, {}));
    QVERIFY(log.Text().contains("参数不全，请检查参数！"));
    // Column names cannot be bound like values, so they are checked against the table's columns.
    // Put into the statement as it is, this one would make the condition true for every row.
    QVERIFY(!table.DeleteByCondition({"1=1 or name"}, {"x"}));
    QList<WareImgEntityPtr> images;
    QVERIFY(!table.GetImages(images, {"name; DROP TABLE ware_image"}, {"x"}));
    QCOMPARE(m_fx->Scalar("SELECT COUNT(*) FROM ware_image").toInt(), 2);

    // Both images belong to c1. Conditions joined by OR would delete a.jpg too, so its survival
    // shows that all of them must hold.
    QVERIFY(table.DeleteByCondition({"name", "client_id"}, {"b'c.jpg", "c1"}));
    QCOMPARE(m_fx->Scalar("SELECT group_concat(name) FROM ware_image").toString(), QString("a.jpg"));
}

void tst_WareTables::updateByCondition()
{
    WareImgDml table(m_fx->Db());
    QVERIFY(table.ReplaceEach({Image("a.jpg", 1), Image("b.jpg", 2)}));
    // The first two lists are the new values, the last two the conditions. Swapping the pairs
    // would still compile, as both have the same shape.
    QVERIFY(table.UpdateByCondition({"state", "img_url"}, {1, "u'1"}, {"name", "client_id"}, {"b.jpg", "c1"}));
    QCOMPARE(m_fx->Scalar("SELECT state || img_url FROM ware_image WHERE name='b.jpg'").toString(), QString("1u'1"));
    QCOMPARE(m_fx->Scalar("SELECT state FROM ware_image WHERE name='a.jpg'").toInt(), 0);
    // Without a condition the update would change the whole table, so it is refused like the
    // delete.
    QVERIFY(!table.UpdateByCondition({"state"}, {1}, {}, {}));
}

void tst_WareTables::deleteWareImagesRemovesOnlyLocalFiles()
{
    QTemporaryDir app;
    QTemporaryDir elsewhere;
    Zentrova::network::config::OverrideAppDirPath(app.path());
    Zentrova::utils::HubnestHelp *hubnest = Zentrova::utils::HubnestHelp::Instance();
    QVERIFY(hubnest->GetCurrentUser());
    // DeleteWareImages is given a client id but no user, so u1 is made the current user to match
    // the folder used here.
    hubnest->GetCurrentUser()->SetUid("u1");
    QVERIFY(!Zentrova::ware::GetWarePluginDir("u1").isEmpty());
    const QString images = Zentrova::ware::GetUserImagesPath("u1");
    const QString absolute = elsewhere.filePath("abs.jpg");
    // Two files may go: a.jpg and the logo. The other three are traps: the path a web address
    // would lead to if taken as a file name, a file two levels above the image folder, and one
    // given by absolute path.
    for (const QString &path : {images + "a.jpg", images + "l.jpg", images + "HTTP:/h/b.jpg",
                                images + "../../victim.jpg", absolute})
        QVERIFY2(Touch(path), qPrintable(path));

    WareDataDml wares(m_fx->Db());
    QSharedPointer<WareDataEntity> ware = Ware("c1", 0);
    // The logo is named in ware_data and has no ware_image row, so its file goes only if the
    // item's own row is read as well.
    ware->SetLogo("l.jpg");
    QVERIFY(wares.Replace(ware.data()));
    WareImgDml table(m_fx->Db());
    QVERIFY(table.ReplaceEach(
        {Image("a.jpg", 1), Image("HTTP://h/b.jpg", 2), Image("../../victim.jpg", 3), Image(absolute, 4)}));
    QVERIFY(table.ReplaceEach({Image("other.jpg", 5)}));
    m_fx->Exec("UPDATE ware_image SET client_id='c2' WHERE name='other.jpg'");

    QVERIFY(table.DeleteWareImages("c1"));
    QVERIFY(!QFile::exists(images + "a.jpg"));
    QVERIFY(!QFile::exists(images + "l.jpg"));
    QVERIFY(QFile::exists(images + "HTTP:/h/b.jpg"));
    QCOMPARE(ReadFile(images + "../../victim.jpg"), QByteArray("x"));
    QCOMPARE(ReadFile(absolute), QByteArray("x"));
    // The rows of c1 are all gone, even those whose files were left in place; the row of c2 is
    // untouched.
    QCOMPARE(m_fx->Scalar("SELECT group_concat(name) FROM ware_image").toString(), QString("other.jpg"));
    QVERIFY(!table.DeleteWareImages(QString()));
    Zentrova::network::config::OverrideAppDirPath(QString());
}

QTEST_GUILESS_MAIN(tst_WareTables)
#include "tst_WareTables.moc"
