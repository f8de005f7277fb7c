/*
 * Loads the order list through a TradeListLoader into a TradeTableModel and checks what the model
 * holds during and after the load. The database is filled once in initTestCase() and shared, while
 * each test gets its own model, model tester and loader. A test calls Load(), which returns while
 * the reading is still under way, and then waits for Finished, which carries success and the row
 * count. Between the two calls some tests start another load or change an order, to see which
 * result wins.
 */
#include "TradePlugin/Database/OrderListQuery.h"
#include "TradePlugin/table/TableInfo.h"
#include "TradePlugin/table/TradeListLoader.h"
#include "TradePlugin/table/TradeTableModel.h"
#include "support/OrdersFixture.h"
#include "trade/TradeDbEnv.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

using namespace Zentrova::trade;
using Zentrova::test::OrdersFixture;
using Zentrova::test::TradeDbEnv;

namespace {

// A multiple of 15, because the tests expect one order in fifteen to be in state 3, which makes
// 300 / 15 = 20 rows.
const int kOrders = 300;

QString OnlyState(int state)
{
    // WHERE is joined on directly, so the column text has to end in white space and name the
    // orders table a.
    return OrderListQuery::ListColumns() + QStringLiteral("WHERE a.order_state=%1 ORDER BY a.order_id").arg(state);
}

} // namespace

// The order list read in a worker over the orders fixture in a real order
// database.
class tst_TradeListLoader : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void listEmptiesAtOnceAndArrivesWhole();
    void newLoadDropsTheOneBefore();
    void orderAddedDuringTheLoadKeepsItsRow();
    void failedStatementLeavesTheListEmpty();
    void loadedListFiltersAsItsTextsRead_data();
    void loadedListFiltersAsItsTextsRead();

private:
    QScopedPointer<TradeDbEnv> m_env;
    QScopedPointer<TradeTableModel> m_model;
    QScopedPointer<QAbstractItemModelTester> m_tester;
    QScopedPointer<TradeListLoader> m_loader;
};

void tst_TradeListLoader::initTestCase()
{
    m_env.reset(new TradeDbEnv);
    QVERIFY(m_env->IsValid());
    QVERIFY(OrdersFixture::Write(kOrders));
}

void tst_TradeListLoader::init()
{
    m_model.reset(new TradeTableModel);
    // Watches the model's signals throughout each test and fails it when rows are announced and
    // changed inconsistently.
    m_tester.reset(new QAbstractItemModelTester(m_model.data(), QAbstractItemModelTester::FailureReportingMode::QtTest));
    m_loader.reset(new TradeListLoader(m_model.data()));
}

void tst_TradeListLoader::cleanup()
{
    // The loader and the tester hold plain pointers to the model, so both must go before it does.
    m_loader.reset();
    m_tester.reset();
    m_model.reset();
}

void tst_TradeListLoader::listEmptiesAtOnceAndArrivesWhole()
{
    // Puts one row in first; without it the check for zero rows right after Load() would prove
    // nothing.
    m_model->SetOrders({ORDER_LIST_STRUCT()});
    QSignalSpy finished(m_loader.data(), &TradeListLoader::Finished);
    m_loader->Load(OrderListQuery::NewestFirst());
    QVERIFY(m_loader->IsLoading());
    QCOMPARE(m_model->rowCount(), 0);
    // wait() notices only signals that arrive while it runs, so Finished has to come through the
    // event loop and not from inside Load().
    QVERIFY(finished.wait());
    QCOMPARE(finished.first().at(0).toBool(), true);
    QCOMPARE(finished.first().at(1).toInt(), kOrders);
    QCOMPARE(m_model->rowCount(), kOrders);
    QCOMPARE(m_model->GetOrderAt(0).order_id, OrdersFixture::OrderId(0));
    QCOMPARE(m_model->GetOrderAt(kOrders - 1).order_id, OrdersFixture::OrderId(kOrders - 1));
}

void tst_TradeListLoader::newLoadDropsTheOneBefore()
{
    QSignalSpy finished(m_loader.data(), &TradeListLoader::Finished);
    m_loader->Load(OrderListQuery::NewestFirst());
    // Started before the event loop runs again, so the first load cannot have delivered its rows
    // yet. Its 300 orders of mixed states must not reach the model, nor may it send a Finished of
    // its own before the second one.
    m_loader->Load(OnlyState(3));
    QVERIFY(finished.wait());
    QCOMPARE(finished.count(), 1);
    QCOMPARE(m_model->rowCount(), kOrders / 15);
    for (int row = 0; row < m_model->rowCount(); ++row)
        QCOMPARE(m_model->GetOrderAt(row).order_state, qint16(3));
}

void tst_TradeListLoader::orderAddedDuringTheLoadKeepsItsRow()
{
    QSignalSpy finished(m_loader.data(), &TradeListLoader::Finished);
    m_loader->Load(OnlyState(3));
    ORDER_LIST_STRUCT changed;
    changed.order_id = OrdersFixture::OrderId(3);
    changed.order_state = 3;
    changed.seller_remark = QStringLiteral("刚改过");
    // Changes order 3 in the model while the database still holds the old remark. Both calls come
    // before wait() lets the loaded rows in.
    m_model->AddOrUpdateOrder(changed);
    m_model->InsertPendingRows();
    QVERIFY(finished.wait());
    // Still 20 and not 21: the loaded copy of order 3 must not add a second row, and the checks
    // below make sure that the newer remark is the one kept.
    QCOMPARE(m_model->rowCount(), kOrders / 15);
    int found = 0;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        if (m_model->GetOrderAt(row).order_id == changed.order_id) {
            ++found;
            QCOMPARE(m_model->GetOrderAt(row).seller_remark, changed.seller_remark);
        }
    }
    QCOMPARE(found, 1);
}

void tst_TradeListLoader::failedStatementLeavesTheListEmpty()
{
    m_model->SetOrders({ORDER_LIST_STRUCT()});
    QSignalSpy finished(m_loader.data(), &TradeListLoader::Finished);
    m_loader->Load(QStringLiteral("SELECT nothing FROM nowhere"));
    QVERIFY(finished.wait());
    // A failed statement still ends in Finished, with false, so whoever waits for the load is not
    // left waiting. The row put in beforehand is gone as well.
    QCOMPARE(finished.first().at(0).toBool(), false);
    QCOMPARE(m_model->rowCount(), 0);
}

void tst_TradeListLoader::loadedListFiltersAsItsTextsRead_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::newRow("consignee") << int(kColumnFullname) << QStringLiteral("张三1");
    // The last three digits of an id are enough, since a filter matches any part of the text.
    QTest::newRow("order id") << int(kColumnOrderId) << QString::number(OrdersFixture::OrderId(7)).right(3);
    QTest::newRow("buyer account, not lowered ahead") << int(kColumnPin) << QStringLiteral("bUYER1");
}

// The reading thread lowers some texts ahead: the rows a filter keeps are
// still those whose shown text holds it, letter case aside.
void tst_TradeListLoader::loadedListFiltersAsItsTextsRead()
{
    QFETCH(int, column);
    QFETCH(QString, text);
    QSignalSpy finished(m_loader.data(), &TradeListLoader::Finished);
    m_loader->Load(OrderListQuery::NewestFirst());
    QVERIFY(finished.wait());
    // Worked out from the full list before SetFilters, because afterwards GetOrderAt counts only
    // the rows still shown.
    QList<qint64> expected;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const ORDER_LIST_STRUCT order = m_model->GetOrderAt(row);
        if (m_model->CellTexts().Text(order, column).toLower().contains(text.toLower()))
            expected << order.order_id;
    }
    // The filter must keep some rows but not all, otherwise one that hides everything or nothing
    // could pass.
    QVERIFY(!expected.isEmpty());
    QVERIFY(expected.size() < kOrders);
    m_model->SetFilters({{column, text}});
    QList<qint64> shown;
    for (int row = 0; row < m_model->rowCount(); ++row)
        shown << m_model->GetOrderAt(row).order_id;
    // Compares the ids in sequence, so filtering must also leave the order of the rows as it was.
    QCOMPARE(shown, expected);
}

QTEST_MAIN(tst_TradeListLoader)
#include "tst_TradeListLoader.moc"
