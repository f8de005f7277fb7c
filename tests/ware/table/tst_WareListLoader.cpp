/*
 * Loads 5000 fixture goods from a test database and checks how they reach the table model block by
 * block. WareListLoader takes a query and a sort column, announces added rows with RowsAdded and
 * ends with Finished, which carries success and the row count. The expected order is worked out
 * separately by sorting the fixture with WareLessThan. Each test gets a new model and loader but
 * shares the database, and because loading continues through the event loop, tests can change the
 * model between two blocks.
 */
#include "WarePlugin/query/WareQuery.h"
#include "WarePlugin/table/TableInfo.h"
#include "WarePlugin/table/WareLessThan.h"
#include "WarePlugin/table/WareListLoadThread.h"
#include "WarePlugin/table/WareListLoader.h"
#include "WarePlugin/table/WareTableViewModel.h"
#include "support/GoodsFixture.h"
#include "support/WareDbEnv.h"

#include <QItemSelectionModel>
#include <QtTest>

#include <algorithm>

using namespace Zentrova::ware;
using Zentrova::test::GoodsFixture;
using Zentrova::test::WareDbEnv;

namespace {

// Enough for several blocks after the first.
const int kGoods = 5000;
const int kLocalStore = 2014;

WareQuery AllGoods()
{
    return WareQuery(WareQuery::ListHead());
}

WareQuery LocalStore()
{
    // The condition is appended directly to ListHead(), which therefore has to end in whitespace
    // and contain no WHERE or ORDER BY. The status is bound to the placeholder.
    return WareQuery(WareQuery::ListHead() + QStringLiteral("WHERE ware_status=?"), {kLocalStore});
}

// The fixture's goods the statement finds, in the table's order for the column.
QStringList Expected(int column, int status = -1)
{
    QList<WARE_LIST_STRUCT> wares;
    for (int i = 0; i < kGoods; ++i) {
        if (status < 0 || GoodsFixture::Ware(i).ware_status == status)
            wares << GoodsFixture::Ware(i);
    }
    // The false flag means falling order, and the tests pass the same flag to Load(). std::sort
    // does not keep equal items in place, so an exact comparison of the lists depends on
    // WareLessThan separating goods with equal cell values.
    std::sort(wares.begin(), wares.end(), WareLessThan(column, false));
    QStringList ids;
    for (const WARE_LIST_STRUCT &ware : qAsConst(wares))
        ids << ware.client_id;
    return ids;
}

// Reads the client ids from top to bottom, so comparing with Expected() checks completeness,
// duplicates and order at once.
QStringList Listed(const WareTableViewModel &model)
{
    QStringList ids;
    for (int row = 0; row < model.rowCount(); ++row)
        ids << model.GetClientId(row);
    return ids;
}

} // namespace

class tst_WareListLoader : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void rowsArriveCompleteAndInTheTablesOrder_data();
    void rowsArriveCompleteAndInTheTablesOrder();
    void firstBlockShowsBeforeTheRest();
    void aNewLoadDropsTheOneBefore();
    void selectionAndChecksSurviveLaterBlocks();
    void itemsChangedDuringTheLoadStayAsChanged();
    void itemsOfEveryBlockAreFoundOnceLoaded_data();
    void itemsOfEveryBlockAreFoundOnceLoaded();
    void stopWhileWaitingForRoomReturnsAtOnce();
    void failedStatementReportsFailure();
    void databaseOrderOtherThanTheTablesIsSortedAtTheEnd();

private:
    void WaitForEnd();

    // Members are destroyed in reverse order, so the loader goes before the model it points to,
    // and the database environment goes last.
    WareDbEnv m_env;
    QScopedPointer<WareTableViewModel> m_model;
    QScopedPointer<WareListLoader> m_loader;
};

void tst_WareListLoader::initTestCase()
{
    QVERIFY(m_env.IsValid());
    m_env.UseNewUser();
    // The goods are written once for all tests. Expected() calculates from GoodsFixture, so it
    // matches the database only while the stored rows are unchanged.
    QVERIFY(GoodsFixture::Write(kGoods));
}

void tst_WareListLoader::init()
{
    // The old loader must go first because it holds a plain pointer to the old model, which the
    // next line deletes.
    m_loader.reset();
    m_model.reset(new WareTableViewModel);
    m_loader.reset(new WareListLoader(m_model.data()));
}

void tst_WareListLoader::WaitForEnd()
{
    // qWaitFor keeps processing events while it polls, which the load needs in order to deliver
    // its blocks; a blocking sleep would hold it up.
    QVERIFY(QTest::qWaitFor([this] { return !m_loader->IsLoading(); }, 20000));
}

void tst_WareListLoader::rowsArriveCompleteAndInTheTablesOrder_data()
{
    QTest::addColumn<int>("column");
    QTest::newRow("goods number") << int(kColumnWareId);
    QTest::newRow("title") << int(kColumnTitle);
    QTest::newRow("modified") << int(kColumnModified);
}

void tst_WareListLoader::rowsArriveCompleteAndInTheTablesOrder()
{
    QFETCH(int, column);
    QSignalSpy blocks(m_loader.data(), &WareListLoader::RowsAdded);
    QSignalSpy finished(m_loader.data(), &WareListLoader::Finished);
    m_loader->Load(AllGoods(), column, false);
    QVERIFY(m_loader->IsLoading());
    // Load() returns before any row is added; rows come only once the event loop runs.
    QCOMPARE(m_model->rowCount(), 0);
    WaitForEnd();
    // At least two blocks are required, otherwise the run would say nothing about joining blocks.
    // Finished must still come only once, with the total of all blocks.
    QVERIFY(blocks.count() >= 2);
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.first().at(0).toBool(), true);
    QCOMPARE(finished.first().at(1).toInt(), kGoods);
    QCOMPARE(Listed(*m_model), Expected(column));
}

// At most two blocks wait for the table, so the first shows with the rest unread.
void tst_WareListLoader::firstBlockShowsBeforeTheRest()
{
    QSignalSpy blocks(m_loader.data(), &WareListLoader::RowsAdded);
    m_loader->Load(AllGoods(), kColumnWareId, false);
    QVERIFY(blocks.wait(10000));
    QVERIFY(m_model->rowCount() > 0);
    QVERIFY(m_model->rowCount() < kGoods);
    // The rows shown so far must equal the beginning of the final order, so the first block is
    // already sorted and usable before the rest is there.
    QCOMPARE(Listed(*m_model), Expected(kColumnWareId).mid(0, m_model->rowCount()));
    WaitForEnd();
}

void tst_WareListLoader::aNewLoadDropsTheOneBefore()
{
    QSignalSpy finished(m_loader.data(), &WareListLoader::Finished);
    m_loader->Load(AllGoods(), kColumnWareId, false);
    // The second load starts before the event loop has run, so the first is still under way. Its
    // rows must not appear and it must not emit Finished: the single signal belongs to the local
    // store query.
    m_loader->Load(LocalStore(), kColumnModified, false);
    WaitForEnd();
    QCOMPARE(finished.count(), 1);
    QCOMPARE(Listed(*m_model), Expected(kColumnModified, kLocalStore));
    QCOMPARE(finished.first().at(1).toInt(), Expected(kColumnModified, kLocalStore).size());
}

void tst_WareListLoader::selectionAndChecksSurviveLaterBlocks()
{
    QItemSelectionModel selection(m_model.data());
    QSignalSpy blocks(m_loader.data(), &WareListLoader::RowsAdded);
    m_loader->Load(AllGoods(), kColumnWareId, false);
    QVERIFY(blocks.wait(10000));
    selection.select(m_model->index(3, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QVERIFY(m_model->setData(m_model->index(5, kColumnCheck), Qt::Checked, Qt::CheckStateRole));
    // The client ids are noted while only part of the list is present. Later checks go by id,
    // because a row number alone would not prove that the same goods are still selected or ticked.
    const QString selected = m_model->GetClientId(3);
    const QString checked = m_model->GetClientId(5);
    WaitForEnd();
    QCOMPARE(m_model->rowCount(), kGoods);
    const QModelIndexList rows = selection.selectedRows(0);
    QCOMPARE(rows.size(), 1);
    QCOMPARE(m_model->GetClientId(rows.first().row()), selected);
    QList<WARE_LIST_STRUCT> ticked;
    m_model->GetCheckedWares(ticked);
    QCOMPARE(ticked.size(), 1);
    QCOMPARE(ticked.first().client_id, checked);
}

// The editor's save and a move out of the class reach the table before the
// load has read those items: the load must not bring back the old rows.
void tst_WareListLoader::itemsChangedDuringTheLoadStayAsChanged()
{
    const QStringList expected = Expected(kColumnWareId);
    const QString removed = expected.last();
    // The last two goods in the order are used because the first block does not reach them. The
    // prefix "fixture-" has 8 characters, so mid(8) turns "fixture-000001" into "000001", and
    // toInt() gives 1, the fixture index.
    WARE_LIST_STRUCT saved = GoodsFixture::Ware(expected.at(expected.size() - 2).mid(8).toInt());
    saved.title = QStringLiteral("改过的标题");
    QSignalSpy blocks(m_loader.data(), &WareListLoader::RowsAdded);
    m_loader->Load(AllGoods(), kColumnWareId, false);
    QVERIFY(blocks.wait(10000));
    // The goods number is passed as 0, so the item has to be recognised by its client id alone.
    m_model->RemoveWare(0, removed);
    m_model->AddOrReplaceWare(saved, 1);
    WaitForEnd();
    m_model->FlushInsertedRows();
    const QStringList listed = Listed(*m_model);
    QVERIFY(!listed.contains(removed));
    // A count of exactly one rules out both losing the saved item and listing it again when its
    // block arrives.
    QCOMPARE(listed.count(saved.client_id), 1);
    QCOMPARE(m_model->data(m_model->index(listed.indexOf(saved.client_id), kColumnTitle), Qt::DisplayRole).toString(),
             saved.title);
    // One item was removed and the saved one replaces its old row, so 5000 goods leave 4999 rows.
    QCOMPARE(listed.size(), kGoods - 1);
}

void tst_WareListLoader::itemsOfEveryBlockAreFoundOnceLoaded_data()
{
    QTest::addColumn<int>("position");
    QTest::newRow("first block") << 0;
    QTest::newRow("a later block") << kGoods / 2;
    QTest::newRow("last block") << kGoods - 1;
}

// Each block comes with its own index: an item of any block is replaced in
// place and removed, never listed twice.
void tst_WareListLoader::itemsOfEveryBlockAreFoundOnceLoaded()
{
    QFETCH(int, position);
    m_loader->Load(AllGoods(), kColumnWareId, false);
    WaitForEnd();
    const QString clientId = Expected(kColumnWareId).at(position);
    WARE_LIST_STRUCT changed = GoodsFixture::Ware(clientId.mid(8).toInt());
    changed.title = QStringLiteral("改过的标题");
    QVERIFY(m_model->ReplaceWare(changed));
    // The returned row must be the old position. Only the title changes while the table is sorted
    // by goods number, so the item has no reason to move.
    QCOMPARE(m_model->AddOrReplaceWare(changed, 1), position);
    m_model->FlushInsertedRows();
    QCOMPARE(m_model->rowCount(), kGoods);
    QCOMPARE(m_model->data(m_model->index(position, kColumnTitle), Qt::DisplayRole).toString(), changed.title);
    m_model->RemoveWare(changed.ware_id, changed.client_id);
    QCOMPARE(m_model->rowCount(), kGoods - 1);
    QVERIFY(!Listed(*m_model).contains(clientId));
}

void tst_WareListLoader::stopWhileWaitingForRoomReturnsAtOnce()
{
    WareListLoadThread thread(AllGoods());
    QSignalSpy ready(&thread, &WareListLoadThread::BlocksReady);
    thread.start();
    // Nothing takes the blocks from this thread, so after two announcements it has to wait for
    // room. That is the state in which Stop() is tested.
    QTRY_COMPARE_WITH_TIMEOUT(ready.count(), 2, 10000);
    QVERIFY(!thread.isFinished());
    QElapsedTimer timer;
    timer.start();
    thread.Stop();
    QVERIFY(thread.wait(5000));
    // The wait above allows five seconds so that a slow stop is reported by this tighter limit. A
    // stopped load also counts as unsuccessful, although its statement had no error.
    QVERIFY(timer.elapsed() < 1000);
    QVERIFY(!thread.IsSuccess());
}

void tst_WareListLoader::failedStatementReportsFailure()
{
    QSignalSpy finished(m_loader.data(), &WareListLoader::Finished);
    // The table does not exist, so the statement fails. Finished must still arrive, with false, or
    // whoever waits for the end of the load would wait for ever.
    m_loader->Load(WareQuery(QStringLiteral("SELECT client_id FROM no_such_table ")), kColumnWareId, false);
    WaitForEnd();
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.first().at(0).toBool(), false);
    QCOMPARE(m_model->rowCount(), 0);
}

// SQLite compares UTF-8 bytes, the table UTF-16 units: a character beyond
// U+FFFF and a full-width one change places.
void tst_WareListLoader::databaseOrderOtherThanTheTablesIsSortedAtTheEnd()
{
    // This change stays in the shared database, and QtTest runs the slots in the order of
    // declaration. A test placed after this one would find two titles that differ from the
    // fixture.
    QVERIFY(m_env.Exec(QStringLiteral("Ware"),
                       QString::fromUtf8("UPDATE ware_data SET title='\xF0\x9F\x98\x80' WHERE client_id='fixture-000001';"
                                         "UPDATE ware_data SET title='\xEF\xBC\x88' WHERE client_id='fixture-000002'")));
    m_loader->Load(AllGoods(), kColumnTitle, false);
    WaitForEnd();
    const QStringList listed = Listed(*m_model);
    QCOMPARE(listed.size(), kGoods);
    // In falling byte order the title starting with F0 comes before the one starting with EF. In
    // UTF-16 the character beyond U+FFFF starts with a surrogate, which is lower than a full-width
    // character, so the table has to list fixture-000001 after fixture-000002.
    QVERIFY(listed.indexOf(QStringLiteral("fixture-000001")) > listed.indexOf(QStringLiteral("fixture-000002")));
    for (int row = 1; row < m_model->rowCount(); ++row) {
        const QString above = m_model->data(m_model->index(row - 1, kColumnTitle), Qt::DisplayRole).toString();
        const QString below = m_model->data(m_model->index(row, kColumnTitle), Qt::DisplayRole).toString();
        // QString's < compares UTF-16 units, as the table does. Equal neighbours are allowed; only
        // a title lower than the one below it breaks the falling order.
        QVERIFY2(!(above < below), qPrintable(above + QStringLiteral(" / ") + below));
    }
}

QTEST_MAIN(tst_WareListLoader)
#include "tst_WareListLoader.moc"
