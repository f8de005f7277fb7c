/*
 * Tests batch editing of one column over a list of goods: texts, prices, shop categories, sizes
 * and descriptions. A table built over the caller's rows gets its cells from Init, shows a rule's
 * results with Preview and stores them with Save; descriptions have a save of their own that takes
 * a mode and two texts. The checks follow each edit into the database, the rows and the before and
 * after cells. They also pin down which goods are then marked as waiting for upload, and that a
 * statement the database refuses leaves all of these as they were.
 */
#include "WarePlugin/BatchEditer/BATCH_EDIT_TYPE.h"
#include "WarePlugin/BatchEditer/BatchEditTable.h"
#include "WarePlugin/Database/CatsLoader.h"
#include "WarePlugin/Database/WareDBMgr.h"
#include "WarePlugin/Database/entity/WareDataEntity.h"
#include "WarePlugin/query/WareListQuery.h"
#include "support/GoodsFixture.h"
#include "support/WareDbEnv.h"

#include <QtTest>

using namespace Zentrova::ware;
using Zentrova::test::GoodsFixture;
using Zentrova::test::WareDbEnv;

namespace {

// The page's answer whatever the old value.
BatchEditTable::Rule Fixed(const QVariant &value)
{
    return [value](const QVariant &) { return value; };
}

// Builds the rows from the fixture, not from the database. A test that changes a stored value must
// change the row as well if the two are to agree.
QList<WARE_LIST_STRUCT> FixtureRows(int count)
{
    QList<WARE_LIST_STRUCT> rows;
    for (int i = 0; i < count; ++i)
        rows << GoodsFixture::Ware(i);
    return rows;
}

QString ClientId(int i)
{
    return GoodsFixture::Ware(i).client_id;
}

// Reads the item back from the database and formats it with the table's own SizeText, so the
// result can be compared directly with a cell.
QString StoredSize(int i)
{
    entity::WareDataEntity ware(ClientId(i));
    database::WareDBMgr::Instance()->GetWareDb()->GetWare(ClientId(i), &ware, false);
    return BatchEditTable::SizeText(ware);
}

// The goods the list shows under "更改未上传的商品".
QStringList NotUploadedIds()
{
    const int notUploadedTab = 2;
    return WareDbEnv::ListedIds(WareQuery(WareQuery::ListHead() + QStringLiteral("WHERE 1=1"))
                                    .Append(WareListQuery::TabCondition(notUploadedTab)));
}

// The placeholder fills both the trigger's name and its event, so one trigger for UPDATE and one
// for INSERT can exist side by side. Only goods 1 is refused.
const char kRefuseRow1[] = "CREATE TRIGGER refuse_%1 BEFORE %1 ON ware_data WHEN NEW.client_id='fixture-000001' "
                           "BEGIN SELECT RAISE(ABORT, 'refused'); END";

} // namespace

class tst_BatchEditTable : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void savesEveryKind_data();
    void savesEveryKind();
    void marketPriceBelowQxPriceLeavesTheRow();
    void sellerCatsChangesAreToldForEveryRow();
    void sizeOfZerosStoresTheItemUnchanged();
    void onlyChangedRowsAreMarkedNotUploaded_data();
    void onlyChangedRowsAreMarkedNotUploaded();
    void failedUploadKeepsItsMark();
    void refusedStatementStoresNothing_data();
    void refusedStatementStoresNothing();
    void secondSaveStartsFromTheFirst();
    void descriptionsAreProcessedAndStored();
    void descriptionWithNoRowCheckedWritesNothing();
    void descriptionSaveListsTheChangedGoods();

private:
    QVariant Stored(const QString &sql, int i) const;

    QScopedPointer<WareDbEnv> m_env;
};

void tst_BatchEditTable::initTestCase()
{
    m_env.reset(new WareDbEnv);
    QVERIFY(m_env->IsValid());
}

void tst_BatchEditTable::init()
{
    m_env->UseNewUser();
    QVERIFY(GoodsFixture::Write(3));
    // The loader is a single shared instance, so it has to be loaded again once the user has
    // changed; the shop category cells take their names from it.
    QVERIFY(CatsLoader::Instance()->ReloadSellerCats());
}

QVariant tst_BatchEditTable::Stored(const QString &sql, int i) const
{
    // The statement must contain %1, which is replaced by the client id of goods i.
    return m_env->Scalar(QStringLiteral("Ware"), sql.arg(ClientId(i)));
}

void tst_BatchEditTable::savesEveryKind_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("shown");

    // The apostrophe would end a quoted SQL text if it were pasted in as it is, so these rows also
    // check that such a value is stored whole.
    const QString quoted = QStringLiteral("O'Neil 衬衫");
    QTest::newRow("title") << int(BATCH_EDIT_TITLE) << QVariant(quoted)
                           << "SELECT title FROM ware_data WHERE client_id='%1'" << QVariant(quoted) << quoted;
    QTest::newRow("words") << int(BATCH_EDIT_AD) << QVariant(quoted)
                           << "SELECT ad_content FROM ware_data WHERE client_id='%1'" << QVariant(quoted) << quoted;
    QTest::newRow("packing list") << int(BATCH_EDIT_PACK_LISTING) << QVariant(quoted)
                                  << "SELECT pack_listing FROM ware_ext WHERE client_id='%1'" << QVariant(quoted)
                                  << quoted;
    QTest::newRow("service") << int(BATCH_EDIT_SERVICE) << QVariant(quoted)
                             << "SELECT service FROM ware_ext WHERE client_id='%1'" << QVariant(quoted) << quoted;
    // Prices are given in whole units, stored in cents and shown with two decimals: 12.0, 1200,
    // "12.00".
    QTest::newRow("cost price") << int(BATCH_EDIT_COST_PRICE) << QVariant(12.0)
                                << "SELECT cost_price FROM ware_data WHERE client_id='%1'" << QVariant(1200) << "12.00";
    QTest::newRow("market price") << int(BATCH_EDIT_MARKET_PRICE) << QVariant(99.0)
                                  << "SELECT market_price FROM ware_data WHERE client_id='%1'" << QVariant(9900)
                                  << "99.00";
    // The value holds two texts, the ids and the names: the ids go into the database and the names
    // into the cell.
    QTest::newRow("shop category") << int(BATCH_EDIT_SHOP_CATEGORY)
                                   << QVariant(QStringList{"1-3;12-12", "上装/T恤;配饰/配饰"})
                                   << "SELECT shop_categorys FROM ware_data WHERE client_id='%1'"
                                   << QVariant("1-3;12-12") << "上装/T恤;配饰/配饰";
}

void tst_BatchEditTable::savesEveryKind()
{
    QFETCH(int, kind);
    QFETCH(QVariant, value);
    QFETCH(QString, sql);
    QFETCH(QVariant, stored);
    QFETCH(QString, shown);

    QList<WARE_LIST_STRUCT> rows = FixtureRows(1);
    BatchEditTable table(kind, rows);
    table.Init();
    QCOMPARE(table.Preview(Fixed(value)), QString());
    QCOMPARE(table.Cells().at(0).after, shown);
    // Shows that the preview stored nothing, and that the check after the save cannot pass on a
    // value that was there before.
    QVERIFY(Stored(sql, 0) != stored);

    QString warning;
    QVERIFY(table.Save(Fixed(value), nullptr, warning));
    QCOMPARE(warning, QString());
    // Compared as text, so the integer type the database returns does not matter.
    QCOMPARE(Stored(sql, 0).toString(), stored.toString());
    // The saved value moves into the "before" column, from which the next edit starts.
    QCOMPARE(table.Cells().at(0).before, shown);
    QCOMPARE(table.Cells().at(0).after, shown);
    QCOMPARE(rows.at(0).upload_status, 0);
    QCOMPARE(Stored("SELECT upload_status FROM ware_data WHERE client_id='%1'", 0).toInt(), 0);
}

void tst_BatchEditTable::marketPriceBelowQxPriceLeavesTheRow()
{
    // 15.00 is goods 0's 岚港价 but below goods 1's 15.37.
    QList<WARE_LIST_STRUCT> rows = FixtureRows(2);
    BatchEditTable table(BATCH_EDIT_MARKET_PRICE, rows);
    table.Init();
    // Equal prices are allowed: 15.00 passes for goods 0 and is refused only for goods 1, where it
    // is below 15.37.
    QCOMPARE(table.Preview(Fixed(15.0)), QString("提示：市场价不能小于岚港价"));
    QCOMPARE(table.Cells().at(1).after, QString());

    QString warning;
    // Save returns true even though a row was left out; the warning is what tells the page about
    // it.
    QVERIFY(table.Save(Fixed(15.0), nullptr, warning));
    QCOMPARE(warning, QString("提示：市场价不能小于岚港价"));
    const QString sql = QStringLiteral("SELECT market_price FROM ware_data WHERE client_id='%1'");
    QCOMPARE(Stored(sql, 0).toLongLong(), qint64(1500));
    QCOMPARE(Stored(sql, 1).toLongLong(), GoodsFixture::Ware(1).market_price);
    QCOMPARE(rows.at(1).market_price, GoodsFixture::Ware(1).market_price);
    QCOMPARE(table.Cells().at(0).after, QString("15.00"));
    QCOMPARE(table.Cells().at(1).after, QString());
    // The refused row still shows its old market price as the starting value.
    QCOMPARE(table.Cells().at(1).before, BatchEditTable::CentsText(GoodsFixture::Ware(1).market_price));
}

void tst_BatchEditTable::sellerCatsChangesAreToldForEveryRow()
{
    QList<WARE_LIST_STRUCT> rows = FixtureRows(2);
    BatchEditTable table(BATCH_EDIT_SHOP_CATEGORY, rows);
    table.Init();
    QCOMPARE(table.Cells().at(1).before, CatsLoader::Instance()->GetSellerCatsText("1-3"));
    // The unchecked row stays in the table, so that the test can see whether the callback is told
    // about it.
    table.Cells()[0].checked = false;
    QList<QStringList> told;
    // Receives the ware id, the client id, and the categories before and after.
    const auto changed = [&told](qint64 wareId, const QString &clientId, const QString &src, const QString &dst) {
        told << QStringList{QString::number(wareId), clientId, src, dst};
    };
    QString warning;
    QVERIFY(table.Save(Fixed(QStringList{"12-12", "配饰/配饰"}), changed, warning));
    QCOMPARE(told.size(), 2);
    const WARE_LIST_STRUCT first = GoodsFixture::Ware(0);
    // The unchecked row is told too, with the same categories before and after.
    QCOMPARE(told.at(0), QStringList({QString::number(first.ware_id), first.client_id, first.shop_categorys,
                                      first.shop_categorys}));
    // mid(2) skips the two ids and leaves the old and new categories of the checked row.
    QCOMPARE(told.at(1).mid(2), QStringList({"1-3", "12-12"}));
    QCOMPARE(rows.at(1).shop_categorys, QString("12-12"));
}

void tst_BatchEditTable::sizeOfZerosStoresTheItemUnchanged()
{
    QList<WARE_LIST_STRUCT> rows = FixtureRows(3);
    const QString before = StoredSize(0);
    BatchEditTable table(BATCH_EDIT_SIZE, rows);
    table.Init();
    QCOMPARE(table.Cells().at(0).before, before);
    QString warning;
    // A zero means "keep this measure", so four zeros change nothing and the cell shows the old
    // size on both sides.
    QVERIFY(table.Save(Fixed(QStringList{"0", "0", "0", "0"}), nullptr, warning));
    QCOMPARE(StoredSize(0), before);
    QCOMPARE(table.Cells().at(0).before, before);
    QCOMPARE(table.Cells().at(0).after, before);
    // The goods are not listed for upload, since nothing about them changed.
    QCOMPARE(NotUploadedIds(), QStringList());

    // Only the length and the weight are given; the two zeros between them leave their measures
    // alone.
    QVERIFY(table.Save(Fixed(QStringList{"120", "0", "0", "1.5"}), nullptr, warning));
    // All three goods were checked and changed, so none may still carry a mark other than 0.
    QCOMPARE(m_env->Scalar("Ware", "SELECT COUNT(*) FROM ware_data WHERE upload_status<>0").toInt(), 0);
    QVERIFY(StoredSize(1).contains("【包装】长：120mm"));
    // The weight is shown with three decimals, so 1.5 appears as 1.500kg.
    QVERIFY(StoredSize(1).contains("  商品毛重 ：1.500kg"));
    QCOMPARE(table.Cells().at(1).after, StoredSize(1));
}

void tst_BatchEditTable::onlyChangedRowsAreMarkedNotUploaded_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QVariant>("value");

    QTest::newRow("title") << int(BATCH_EDIT_TITLE) << QVariant("新标题");
    QTest::newRow("words") << int(BATCH_EDIT_AD) << QVariant("新广告语");
    QTest::newRow("packing list") << int(BATCH_EDIT_PACK_LISTING) << QVariant("新清单");
    QTest::newRow("service") << int(BATCH_EDIT_SERVICE) << QVariant("新服务");
    QTest::newRow("cost price") << int(BATCH_EDIT_COST_PRICE) << QVariant(12.0);
    QTest::newRow("market price") << int(BATCH_EDIT_MARKET_PRICE) << QVariant(99.0);
    QTest::newRow("shop category") << int(BATCH_EDIT_SHOP_CATEGORY) << QVariant(QStringList{"12-12", "配饰/配饰"});
    QTest::newRow("size") << int(BATCH_EDIT_SIZE) << QVariant(QStringList{"120", "0", "0", "0"});
}

// Of three uploaded goods the first is changed, the second unchecked and the
// third checked but given the value it has: only the first waits for upload.
void tst_BatchEditTable::onlyChangedRowsAreMarkedNotUploaded()
{
    QFETCH(int, kind);
    QFETCH(QVariant, value);
    // Whole prices, which the price pages keep as they are.
    QVERIFY(m_env->Exec("Ware", "UPDATE ware_data SET cost_price=1000, market_price=3000 "
                                "WHERE client_id='fixture-000002'"));
    QList<WARE_LIST_STRUCT> rows = FixtureRows(3);
    // The rows come from the fixture and know nothing of the UPDATE above, so the same prices are
    // set here by hand.
    rows[2].cost_price = 1000;
    rows[2].market_price = 3000;
    for (const WARE_LIST_STRUCT &row : rows)
        QCOMPARE(row.upload_status, -1);
    BatchEditTable table(kind, rows);
    table.Init();
    table.Cells()[1].checked = false;
    int calls = 0;
    // Only the first call gets the new value; later ones hand back what they were given. A Preview
    // before the save would use up that first call.
    const auto firstOnly = [&calls, value](const QVariant &old) { return calls++ == 0 ? value : old; };
    QString warning;

    QVERIFY(table.Save(firstOnly, nullptr, warning));

    QCOMPARE(NotUploadedIds(), QStringList{ClientId(0)});
    QCOMPARE(rows.at(0).upload_status, 0);
    QCOMPARE(rows.at(1).upload_status, -1);
    // Goods 2 was checked but received its own value, so being part of the save is not enough to
    // be marked.
    QCOMPARE(rows.at(2).upload_status, -1);
}

void tst_BatchEditTable::failedUploadKeepsItsMark()
{
    // A mark of 2 is set both in the database and, below, in the row, since the two must start out
    // equal.
    QVERIFY(m_env->Exec("Ware", "UPDATE ware_data SET upload_status=2 WHERE client_id='fixture-000002'"));
    QList<WARE_LIST_STRUCT> rows = FixtureRows(3);
    rows[2].upload_status = 2;
    BatchEditTable table(BATCH_EDIT_TITLE, rows);
    table.Init();
    QString warning;
    QVERIFY(table.Save(Fixed("新标题"), nullptr, warning));
    const QString upload = QStringLiteral("SELECT upload_status FROM ware_data WHERE client_id='%1'");
    QCOMPARE(Stored("SELECT title FROM ware_data WHERE client_id='%1'", 2).toString(), QString("新标题"));
    // The new title is stored but the mark stays 2, while goods 1 goes from uploaded to 0 in the
    // same save.
    QCOMPARE(Stored(upload, 2).toInt(), 2);
    QCOMPARE(rows.at(2).upload_status, 2);
    QCOMPARE(Stored(upload, 1).toInt(), 0);
}

void tst_BatchEditTable::refusedStatementStoresNothing_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("sql");

    // The value and the upload mark are joined into one result, so a single comparison covers
    // both.
    QTest::newRow("title") << int(BATCH_EDIT_TITLE) << QVariant("新标题")
                           << "SELECT title || upload_status FROM ware_data WHERE client_id='%1'";
    QTest::newRow("size") << int(BATCH_EDIT_SIZE) << QVariant(QStringList{"120", "0", "0", "0"})
                          << "SELECT length || upload_status FROM ware_data WHERE client_id='%1'";
}

void tst_BatchEditTable::refusedStatementStoresNothing()
{
    QFETCH(int, kind);
    QFETCH(QVariant, value);
    QFETCH(QString, sql);

    QList<WARE_LIST_STRUCT> rows = FixtureRows(3);
    BatchEditTable table(kind, rows);
    table.Init();
    QString warning;
    // This save succeeds and sets the state to which everything must return; the triggers are
    // therefore created only after it.
    QVERIFY(table.Save(Fixed(value), nullptr, warning));
    const QList<BatchEditCell> cells = table.Cells();
    const QVariant first = Stored(sql, 0);
    QVERIFY(m_env->ExecStatement("Ware", QString::fromLatin1(kRefuseRow1).arg("UPDATE")));
    QVERIFY(m_env->ExecStatement("Ware", QString::fromLatin1(kRefuseRow1).arg("INSERT")));
    const QList<WARE_LIST_STRUCT> before = rows;

    // The title needs a second, different text to be a change, while the size is saved again with
    // the same value and must still reach the refused row.
    QVERIFY(!table.Save(Fixed(kind == BATCH_EDIT_TITLE ? QVariant("又一个标题") : value), nullptr, warning));
    // Goods 0 is not the refused one, so its unchanged value shows that the whole save was undone.
    QCOMPARE(Stored(sql, 0), first);
    QCOMPARE(rows.at(0).title, before.at(0).title);
    QCOMPARE(rows.at(0).upload_status, before.at(0).upload_status);
    // The cells must not run ahead of the database: both columns still show the first save.
    for (int i = 0; i < cells.size(); ++i) {
        QCOMPARE(table.Cells().at(i).before, cells.at(i).before);
        QCOMPARE(table.Cells().at(i).after, cells.at(i).after);
    }
}

void tst_BatchEditTable::secondSaveStartsFromTheFirst()
{
    QList<WARE_LIST_STRUCT> rows = FixtureRows(1);
    BatchEditTable table(BATCH_EDIT_PACK_LISTING, rows);
    table.Init();
    // Depends on the old value, so the result shows which text each save started from.
    const auto append = [](const QVariant &old) { return QVariant(old.toString() + "+"); };
    QString warning;
    QVERIFY(table.Save(append, nullptr, warning));
    const QString once = table.Cells().at(0).before;
    QVERIFY(table.Save(append, nullptr, warning));
    // Two saves give two plus signs; starting again from the text Init loaded would give only one.
    QCOMPARE(table.Cells().at(0).before, once + "+");
    QCOMPARE(Stored("SELECT pack_listing FROM ware_ext WHERE client_id='%1'", 0).toString(), once + "+");
}

void tst_BatchEditTable::descriptionsAreProcessedAndStored()
{
    // Only the database is changed, so the failure reported for this item below comes from the
    // stored description.
    QVERIFY(m_env->Exec("Ware", "UPDATE ware_data SET desc='' WHERE client_id='fixture-000001'"));
    QList<WARE_LIST_STRUCT> rows = FixtureRows(3);
    BatchEditTable table(BATCH_EDIT_DESC, rows);
    table.Init();
    // For descriptions the "before" column shows the title, and "after" shows a message about the
    // result instead of the new text.
    QCOMPARE(table.Cells().at(0).before, rows.at(0).title);
    // Mode 1 replaces the first text with the second. The call returns false because goods 1
    // fails, yet goods 0 is stored.
    QVERIFY(!table.SaveDescriptions(1, "<p>", "<p class='x'>"));
    QCOMPARE(table.Cells().at(0).after, QString("修改成功：查找并替换2个"));
    QVERIFY(!table.Cells().at(0).failed);
    QCOMPARE(table.Cells().at(1).after, QString("修改失败：商品描述为空！"));
    QVERIFY(table.Cells().at(1).failed);
    const QString sql = QStringLiteral("SELECT desc FROM ware_data WHERE client_id='%1'");
    QCOMPARE(Stored(sql, 0).toString(), GoodsFixture::Description(0).replace("<p>", "<p class='x'>"));

    // Exactly the limit is stored; one more is refused and leaves the item.
    QVERIFY(table.SaveDescriptions(0, QString(30000, 'x'), QString()));
    QCOMPARE(Stored(sql, 2).toString().size(), 30000);
    // Mode 2 adds "y" to the stored text, which makes 30001 characters.
    QVERIFY(!table.SaveDescriptions(2, QString(), "y"));
    QCOMPARE(table.Cells().at(2).after, QString("修改失败：商品描述长度超过限制！"));
    QCOMPARE(Stored(sql, 2).toString(), QString(30000, 'x'));
}

void tst_BatchEditTable::descriptionWithNoRowCheckedWritesNothing()
{
    QList<WARE_LIST_STRUCT> rows = FixtureRows(2);
    BatchEditTable table(BATCH_EDIT_DESC, rows);
    table.Init();
    // The loop variable is a reference; a copy would leave the table's cells ticked.
    for (BatchEditCell &cell : table.Cells())
        cell.checked = false;
    // Having nothing to do counts as success: true is returned, no description is written and the
    // cells stay without a message.
    QVERIFY(table.SaveDescriptions(0, "新描述", QString()));
    QCOMPARE(m_env->Scalar("Ware", "SELECT COUNT(*) FROM ware_data WHERE desc='新描述'").toInt(), 0);
    QCOMPARE(table.Cells().at(0).after, QString());
}

// The first description is replaced whole; the third holds nothing to
// replace, the second is not checked.
void tst_BatchEditTable::descriptionSaveListsTheChangedGoods()
{
    QList<WARE_LIST_STRUCT> rows = FixtureRows(3);
    BatchEditTable table(BATCH_EDIT_DESC, rows);
    table.Init();
    table.Cells()[1].checked = false;

    // The search text is the whole description of goods 0, so a match leaves nothing but the
    // replacement.
    table.SaveDescriptions(1, GoodsFixture::Description(0), "<p>新描述</p>");

    QCOMPARE(Stored("SELECT desc FROM ware_data WHERE client_id='%1'", 0).toString(), QString("<p>新描述</p>"));
    QCOMPARE(NotUploadedIds(), QStringList{ClientId(0)});
    QCOMPARE(rows.at(0).upload_status, 0);
    // Goods 2 was checked but had nothing to replace, so it keeps its mark for uploaded.
    QCOMPARE(rows.at(2).upload_status, -1);
}

QTEST_GUILESS_MAIN(tst_BatchEditTable)
#include "tst_BatchEditTable.moc"
