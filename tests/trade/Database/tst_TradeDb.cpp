/*
 * Checks the trade database as a whole: who owns the file, how its schema is created and upgraded,
 * and how orders are saved, loaded and deleted across their tables, also from two threads at once.
 * Before each test init() switches to a new user and fetches the database object from the manager.
 * Most tests call InitTables() first, since init() leaves the tables to them, then act through
 * m_db and look at the file through m_env. Triggers and odd table definitions provoke failures in
 * the middle of a change, and LogCapture shows what was logged meanwhile.
 */
#include "TradePlugin/Database/TradeDatabaseMgr.h"
#include "TradePlugin/Database/TradeDb.h"
#include "support/LogCapture.h"
#include "trade/TradeDbEnv.h"

#include <QScopedPointer>
#include <QThread>
#include <QtTest>

using namespace Zentrova::database;
using namespace Zentrova::utils::entity;
using Zentrova::test::LogCapture;
using Zentrova::test::TradeDbEnv;

namespace {

// Builds an order with as many lines and coupons as asked for; by default it has none. The waybill
// follows from the id, SF1001 for 1001.
QSharedPointer<OrderDataEntity> Order(qint64 orderId, int items = 0, int coupons = 0)
{
    QSharedPointer<OrderDataEntity> order(new OrderDataEntity);
    order->SetOrderId(orderId);
    order->SetFullname(QStringLiteral("张三"));
    order->SetLogisticsId(467);
    order->SetAwbNo(QStringLiteral("SF%1").arg(orderId));
    QList<OrderItemEntityPtr> lines;
    for (int i = 0; i < items; ++i) {
        OrderItemEntityPtr item(new OrderItemEntity);
        item->SetOrderId(orderId);
        item->SetSkuId(orderId * 10 + i);
        item->SetSkuName(QStringLiteral("杯子 红色"));
        item->SetItemTotal(1);
        lines << item;
    }
    order->SetItemList(lines);
    QList<CouponDetailEntityPtr> couponLines;
    for (int i = 0; i < coupons; ++i) {
        CouponDetailEntityPtr coupon(new CouponDetailEntity);
        coupon->SetOrderId(orderId);
        coupon->SetCouponPrice(100);
        couponLines << coupon;
    }
    order->SetCouponList(couponLines);
    return order;
}

} // namespace

class tst_TradeDb : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void venderCheck();
    void unreadableVenderIsNoOtherVender();
    void versions_data();
    void versions();
    void refusedAlterStopsTheUpgrade();
    void dropAllTablesThenInitStartsAgain();
    void newOrderIsSavedWithItsLinesAndCoupons();
    void failingCouponLeavesNothingOfTheOrder();
    void knownOrderKeepsLinesCouponsPrintStatesAndOnRequestItsState();
    void deleteIsAllOrNothing();
    void loadsFillWhatTheirColumnsName();
    void loadOrdersOfNoneLeavesOkAlone();
    void ownStatementsBindTheirValues();
    void twoThreadsSaveThroughOneObject();
    void twoWritersOfOneNewOrderStoreItsLinesOnce();
    void companyListIsStoredWhileOrdersAreSaved();

private:
    // Made once and kept for the whole run. Tests are kept apart by a new user each, not by a new
    // environment.
    QScopedPointer<TradeDbEnv> m_env;
    // The one object the threads of the later tests share. It is fetched again for each test.
    QSharedPointer<TradeInterface> m_db;
};

void tst_TradeDb::init()
{
    if (!m_env)
        m_env.reset(new TradeDbEnv);
    // Must come before the database is fetched, so that the test works on the new user's file. The
    // manager has to hand out the same object on a second call.
    m_env->UseNewUser();
    m_db = TradeDatabaseMgr::Instance()->GetTradeDb();
    QCOMPARE(TradeDatabaseMgr::Instance()->GetTradeDb(), m_db);
}

void tst_TradeDb::venderCheck()
{
    // An empty id is refused before anything is written: the user_data table does not even exist
    // afterwards.
    QVERIFY(!m_db->CheckVender(QString()));
    QVERIFY(!m_env->Scalar("SELECT COUNT(*) FROM sqlite_master WHERE name='user_data'").toInt());
    // The first id to come claims the file and is stored in it. From then on that id passes and
    // another one, such as 5002, is refused.
    QVERIFY(m_db->CheckVender("5001"));
    QCOMPARE(m_env->Scalar("SELECT value FROM user_data WHERE section='0'").toString(), QString("5001"));
    QCOMPARE(m_db->CheckVenderFile("5001"), TradeInterface::OwnVender);
    QCOMPARE(m_db->CheckVenderFile("5002"), TradeInterface::OtherVender);
    QVERIFY(!m_db->CheckVender("5002"));
    // A quote in the id is stored as it is, not spliced into the statement.
    m_env->UseNewUser();
    // m_db is not fetched again after the switch: the same object now works for the new user. On
    // the file claimed by 5001 this id would have been refused.
    QVERIFY(m_db->CheckVender("1'); DROP TABLE user_data; --"));
    QCOMPARE(m_db->CheckVenderFile("1'); DROP TABLE user_data; --"), TradeInterface::OwnVender);
}

void tst_TradeDb::unreadableVenderIsNoOtherVender()
{
    QVERIFY(m_db->InitTables());
    // SQLite accepts a view over a table that does not exist and fails when it is read. That gives
    // a user_data which is there but unreadable.
    QVERIFY(m_env->Exec("CREATE VIEW user_data AS SELECT value FROM missing_table"));
    QCOMPARE(m_db->CheckVenderFile("5001"), TradeInterface::VenderUnreadable);
    // A failed read must not pass for a match either. The order table is still there afterwards,
    // so nothing was cleared on the strength of an answer nobody could read.
    QVERIFY(!m_db->CheckVender("5001"));
    QCOMPARE(m_env->Scalar("SELECT COUNT(*) FROM sqlite_master WHERE name='order_data'").toInt(), 1);
}

void tst_TradeDb::versions_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<QStringList>("dropped");
    QTest::addColumn<QStringList>("added");
    QTest::addColumn<QStringList>("stillMissing");
    // A new file: no rewrite of the schema, no upgrade.
    QTest::newRow("new file") << "" << QStringList() << QStringList() << QStringList();
    // At the current version no upgrade step runs, so a column missing there stays missing. This
    // row shows that the version decides, not a look at the columns.
    QTest::newRow("current") << "2.2" << QStringList{"order_data.order_type"} << QStringList()
                             << QStringList{"order_data.order_type"};
    // The two order_data columns belong to steps after 1.6 and come back. The step for is_cod is
    // taken as done by 1.6, so that column stays away.
    QTest::newRow("1.6") << "1.6" << QStringList{"company_custom.is_cod", "order_data.order_type", "order_data.pin"}
                         << QStringList{"order_data.order_type", "order_data.pin"}
                         << QStringList{"company_custom.is_cod"};
    // Without a version row the upgrade covers the old steps too: both dropped columns return, and
    // those still present cause neither an ALTER nor an error.
    QTest::newRow("no version") << "none"
                                << QStringList{"order_item.product_no", "company_custom.is_default"}
                                << QStringList{"order_item.product_no", "company_custom.is_default"}
                                << QStringList();
}

// Columns named table.column are dropped from a current file to make an
// older one; the upgrade adds what is due and skips columns already there.
void tst_TradeDb::versions()
{
    QFETCH(QString, version);
    QFETCH(QStringList, dropped);
    QFETCH(QStringList, added);
    QFETCH(QStringList, stillMissing);
    // For a new file nothing is prepared, so the InitTables() call further down is the first one
    // on it.
    if (!version.isEmpty()) {
        QVERIFY(m_db->InitTables());
        // section() splits at the dot: order_data.pin gives the table order_data and the column
        // pin.
        for (const QString &column : dropped)
            QVERIFY(m_env->Exec(QStringLiteral("ALTER TABLE %1 DROP COLUMN %2")
                                    .arg(column.section('.', 0, 0), column.section('.', 1))));
        QVERIFY(m_env->Exec(version == "none" ? QStringLiteral("DELETE FROM CONFIG")
                                              : QStringLiteral("UPDATE CONFIG SET value='%1'").arg(version)));
    }
    // Starts after the file has been aged, so the log holds just what the second InitTables()
    // does.
    LogCapture log;
    QVERIFY(m_db->InitTables());
    QCOMPARE(m_env->Scalar("SELECT value FROM CONFIG WHERE key='Version'").toString(), QString("2.2"));
    QCOMPARE(m_env->Scalar("SELECT COUNT(*) FROM sqlite_master WHERE type='table' AND name IN ('CONFIG','order_data',"
                           "'order_item','coupon_detail','company_custom','delivery_company','order_download')")
                 .toInt(),
             7);
    // The upgrade logs its statements, so the log tells a column that was added from one that had
    // been there all along.
    for (const QString &column : added) {
        QVERIFY2(log.Text().contains(QStringLiteral("ALTER table %1 add %2 ")
                                         .arg(column.section('.', 0, 0), column.section('.', 1))
                                         .toUtf8()),
                 qPrintable(column));
    }
    // Together with the loop above this rules out further changes: as many ALTER statements as
    // columns due, and none for a new file.
    const int alters = log.Text().count("ALTER table");
    QCOMPARE(alters, added.size());
    for (const QString &column : stillMissing)
        QCOMPARE(m_env->Scalar(QStringLiteral("SELECT COUNT(*) FROM pragma_table_info('%1') WHERE name='%2'")
                                   .arg(column.section('.', 0, 0), column.section('.', 1)))
                     .toInt(),
                 0);
    // The logged word means failed. Columns already present have to be skipped beforehand, not
    // tried and refused.
    QVERIFY(!log.Text().contains("失败"));
    QCOMPARE(m_env->Scalar("SELECT COUNT(*) FROM sqlite_master WHERE name='orderitem_orderid_index'").toInt(), 1);
}

// A step that fails keeps the version, so the next start tries again; the
// steps after it wait for that.
void tst_TradeDb::refusedAlterStopsTheUpgrade()
{
    QVERIFY(m_db->InitTables());
    QVERIFY(m_env->Exec("DROP TABLE company_custom"));
    // SQLite does not alter virtual tables, so adding a column to this one fails although the
    // table exists and can be read.
    QVERIFY(m_env->Exec("CREATE VIRTUAL TABLE company_custom USING fts4(logistics_id, logistics_name)"));
    QVERIFY(m_env->Exec("ALTER TABLE order_data DROP COLUMN order_type"));
    QVERIFY(m_env->Exec("UPDATE CONFIG SET value='1.2'"));
    LogCapture log;
    QVERIFY(!m_db->InitTables());
    // The version is still 1.2, so the next start begins with the same step again. Had it been
    // raised, agree_flag would never be added.
    QCOMPARE(m_env->Scalar("SELECT value FROM CONFIG WHERE key='Version'").toString(), QString("1.2"));
    QVERIFY(log.Text().contains("ALTER table company_custom add agree_flag integer(1) "));
    QVERIFY(log.Text().contains("执行SQL:"));
    // order_type belongs to a later step. That it is still missing shows the upgrade stopped at
    // the failure instead of going on.
    QCOMPARE(m_env->Scalar("SELECT COUNT(*) FROM pragma_table_info('order_data') WHERE name='order_type'").toInt(), 0);
}

void tst_TradeDb::dropAllTablesThenInitStartsAgain()
{
    // Dropping succeeds on a file that has no tables yet.
    QVERIFY(m_db->DropAllTables());
    QVERIFY(m_db->InitTables());
    // Adds the user_data table, which InitTables() does not create, so the drop below has to reach
    // that one as well.
    QVERIFY(m_db->CheckVender("5001"));
    QVERIFY(m_db->DropAllTables());
    // Names beginning with sqlite are SQLite's own tables, which cannot be dropped, so they are
    // left out of the count.
    QCOMPARE(m_env->Scalar("SELECT COUNT(*) FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite%'").toInt(),
             0);
    QVERIFY(m_db->InitTables());
    QCOMPARE(m_env->Scalar("SELECT value FROM CONFIG WHERE key='Version'").toString(), QString("2.2"));
}

void tst_TradeDb::newOrderIsSavedWithItsLinesAndCoupons()
{
    QVERIFY(m_db->InitTables());
    // Starts as true so that SaveOrder() has to clear it for a new order.
    bool existed = true;
    QVERIFY(m_db->SaveOrder(Order(1001, 2, 1).data(), existed, false));
    QVERIFY(!existed);
    QCOMPARE(m_env->Scalar("SELECT COUNT(*) FROM order_item WHERE order_id=1001").toInt(), 2);
    QCOMPARE(m_env->Scalar("SELECT COUNT(*) FROM coupon_detail WHERE order_id=1001").toInt(), 1);
    QVERIFY(!m_db->SaveOrder(nullptr, existed, false));
}

void tst_TradeDb::failingCouponLeavesNothingOfTheOrder()
{
    QVERIFY(m_db->InitTables());
    // The order row and its lines can be written before the coupon is refused. Both counts must
    // still be 0, so all of it has to happen in one transaction.
    QVERIFY(m_env->Exec("CREATE TRIGGER refuse BEFORE INSERT ON coupon_detail BEGIN SELECT RAISE(ABORT, 'no'); END"));
    bool existed = true;
    QVERIFY(!m_db->SaveOrder(Order(1001, 2, 1).data(), existed, false));
    QCOMPARE(m_env->Scalar("SELECT COUNT(*) FROM order_data").toInt(), 0);
    QCOMPARE(m_env->Scalar("SELECT COUNT(*) FROM order_item").toInt(), 0);
}

void tst_TradeDb::knownOrderKeepsLinesCouponsPrintStatesAndOnRequestItsState()
{
    QVERIFY(m_db->InitTables());
    bool existed = false;
    QVERIFY(m_db->SaveOrder(Order(1001, 2, 1).data(), existed, false));
    QVERIFY(m_db->SetPrintState(1001, true));
    QVERIFY(m_db->SetAwbPrintState(1001, true));
    QVERIFY(m_db->UpdateOrderState(8, 1001));

    // The second version has one line, no coupon, state 0 and another name. For a known order the
    // name is taken over, while the 2 lines and 1 coupon stay as first stored.
    const QSharedPointer<OrderDataEntity> again = Order(1001, 1, 0);
    again->SetOrderState(0);
    again->SetFullname(QStringLiteral("李四"));
    // With true as the last argument the stored state 8 is kept. The later call with false writes
    // the 0.
    QVERIFY(m_db->SaveOrder(again.data(), existed, true));
    QVERIFY(existed);
    QCOMPARE(m_env->Scalar("SELECT COUNT(*) FROM order_item").toInt(), 2);
    QCOMPARE(m_env->Scalar("SELECT COUNT(*) FROM coupon_detail").toInt(), 1);
    // The sum is 2 just when both print flags are still 1, so one query checks the two.
    QCOMPARE(m_env->Scalar("SELECT print_state + awb_print_state FROM order_data").toInt(), 2);
    QCOMPARE(m_env->Scalar("SELECT order_state FROM order_data").toInt(), 8);
    QCOMPARE(m_env->Scalar("SELECT fullname FROM order_data").toString(), QString("李四"));
    QVERIFY(m_db->SaveOrder(again.data(), existed, false));
    QCOMPARE(m_env->Scalar("SELECT order_state FROM order_data").toInt(), 0);
}

void tst_TradeDb::deleteIsAllOrNothing()
{
    QVERIFY(m_db->InitTables());
    bool existed = false;
    for (qint64 id : {1, 2, 3})
        QVERIFY(m_db->SaveOrder(Order(id, 1, 1).data(), existed, false));
    // The trigger refuses order 3, the last in the list, so 1 and 2 may already be gone when the
    // failure comes and have to be brought back.
    QVERIFY(m_env->Exec("CREATE TRIGGER refuse BEFORE DELETE ON order_data WHEN OLD.order_id=3 "
                        "BEGIN SELECT RAISE(ABORT, 'no'); END"));
    LogCapture log;
    QVERIFY(!m_db->DeleteOrder({1, 2, 3}));
    QVERIFY(log.Text().contains("订单:3 删除失败！"));
    QCOMPARE(m_env->Scalar("SELECT COUNT(*) FROM order_data").toInt(), 3);
    QCOMPARE(m_env->Scalar("SELECT COUNT(*) FROM order_item").toInt(), 3);
    // The trigger is still in place but does not concern these two. One line and one coupon
    // remain, those of order 3.
    QVERIFY(m_db->DeleteOrder({1, 2}));
    QCOMPARE(m_env->Scalar("SELECT COUNT(*) FROM order_item").toInt(), 1);
    QCOMPARE(m_env->Scalar("SELECT COUNT(*) FROM coupon_detail").toInt(), 1);
    // Having nothing to delete counts as success.
    QVERIFY(m_db->DeleteOrder({}));
}

void tst_TradeDb::loadsFillWhatTheirColumnsName()
{
    QVERIFY(m_db->InitTables());
    bool existed = false;
    const QSharedPointer<OrderDataEntity> stored = Order(1001, 2, 1);
    // These three values tell the loaders apart: they are saved with the order, but not each
    // loader fills them in.
    stored->SetGuaranteeValue(true);
    stored->SetGuaranteeValueAmount(12.5f);
    stored->SetUserSignType(3);
    QVERIFY(m_db->SaveOrder(stored.data(), existed, false));
    QVERIFY(m_db->SaveOrder(Order(1002).data(), existed, false));

    OrderDataEntity full;
    QVERIFY(m_db->LoadFullOrder(1001, &full));
    QCOMPARE(full.GetFullname(), QString("张三"));
    QCOMPARE(full.GetItemList().size(), 2);
    QCOMPARE(full.GetCouponList().size(), 1);
    // LoadFullOrder() does not fill in the insured flag or the sign type: they read false and -1
    // although the order was saved with true and 3. Code that needs the flag must use LoadOrder().
    QVERIFY(!full.GetGuaranteeValue());
    QCOMPARE(full.GetUserSignType(), qint16(-1));

    OrderDataEntity one;
    QVERIFY(m_db->LoadOrder(1001, &one));
    QVERIFY(one.GetGuaranteeValue());
    QCOMPARE(one.GetGuaranteeValueAmount(), 12.5f);
    QCOMPARE(one.GetAwbNo(), QString("SF1001"));
    QCOMPARE(one.GetItemList().size(), 2);

    bool ok = false;
    // The caller gets plain pointers and owns them, hence the qDeleteAll() below.
    const QList<OrderDataEntity *> orders = m_db->LoadOrders({1002, 1001}, ok);
    QVERIFY(ok);
    QCOMPARE(orders.size(), 2);
    // 1002 has no lines: its one joined row gives one item of SKU 0 without texts.
    const auto isEmptyItem = [](const OrderDataEntity &order) {
        const QList<OrderItemEntityPtr> items = order.GetItemList();
        return items.size() == 1 && items.first()->GetSkuId() == 0 && items.first()->GetSkuName().isEmpty()
               && items.first()->GetOuterSkuId().isEmpty() && items.first()->GetProductNo().isEmpty()
               && items.first()->GetAttributes().isEmpty();
    };
    // Goes by order id and not by position, so the test does not depend on the order of the
    // result.
    for (OrderDataEntity *order : orders) {
        if (order->GetOrderId() == 1002)
            QVERIFY(isEmptyItem(*order));
        else
            QCOMPARE(order->GetItemList().size(), 2);
    }
    qDeleteAll(orders);
    // Loading one order without lines gives the same single empty item, so callers must not take
    // the size of the item list for the number of lines.
    OrderDataEntity lineless;
    QVERIFY(m_db->LoadOrder(1002, &lineless));
    QCOMPARE(lineless.GetFullname(), QString("张三"));
    QVERIFY(isEmptyItem(lineless));

    OrderDataEntity detail;
    QVERIFY(m_db->LoadOrderDetail(1001, &detail));
    QCOMPARE(detail.GetFullname(), QString("张三"));
    QVERIFY(!m_db->LoadOrderDetail(1001, nullptr));
}

void tst_TradeDb::loadOrdersOfNoneLeavesOkAlone()
{
    // ok is tried with both values: an empty id list returns an empty result and writes neither
    // success nor failure into it. The caller has to set ok beforehand. No tables exist here, and
    // none are needed.
    bool ok = true;
    QVERIFY(m_db->LoadOrders({}, ok).isEmpty());
    QVERIFY(ok);
    ok = false;
    QVERIFY(m_db->LoadOrders({}, ok).isEmpty());
    QVERIFY(!ok);
}

void tst_TradeDb::ownStatementsBindTheirValues()
{
    QVERIFY(m_db->InitTables());
    QVERIFY(m_db->AddToDownloadQueue({1001, 1002}));
    QVERIFY(m_db->RemoveFromDownloadQueue(1001));
    QList<qint64> queued;
    QVERIFY(m_db->LoadDownloadQueue(queued));
    QCOMPARE(queued, QList<qint64>({1002}));

    bool existed = false;
    QVERIFY(m_db->SaveOrder(Order(1001).data(), existed, false));
    // Pasted into the statement, this text would end the literal and drop the table. Bound, it
    // comes back from both calls unchanged.
    const QString remark = QStringLiteral("it's'; DROP TABLE order_data; --");
    // The values fill the question marks from left to right, the remark first and then the order
    // id.
    QVERIFY(m_db->ExecSql("UPDATE order_data SET seller_remark=? WHERE order_id=?", {remark, 1001}));
    QVERIFY(m_db->ExecBatch("UPDATE order_data SET order_remark=? WHERE order_id=?", {remark, 1001}));
    QCOMPARE(m_env->Scalar("SELECT seller_remark || order_remark FROM order_data").toString(), remark + remark);
    LogCapture log;
    // An empty statement fails without a log entry. It is tried before the faulty one because the
    // log keeps growing and could not be checked for emptiness afterwards.
    QVERIFY(!m_db->ExecBatch(QString()));
    QVERIFY(log.Text().isEmpty());
    QVERIFY(!m_db->ExecSql("UPDATE nowhere SET x=1"));
    QVERIFY(log.Text().contains("sql语句执行失败"));
}

void tst_TradeDb::twoThreadsSaveThroughOneObject()
{
    QVERIFY(m_db->InitTables());
    LogCapture log;
    // The threads count failures here instead of checking on the spot, and the test's own thread
    // compares the number after both have ended.
    QAtomicInt failures;
    auto save = [this, &failures](qint64 first) {
        for (qint64 id = first; id < first + 500; ++id) {
            bool existed = false;
            if (!m_db->SaveOrder(Order(id, 1, 1).data(), existed, false))
                failures.ref();
        }
    };
    QScopedPointer<QThread> a(QThread::create(save, 1));
    // The ranges 1 to 500 and 100001 to 100500 do not meet, so the threads compete for the file
    // but never for the same order.
    QScopedPointer<QThread> b(QThread::create(save, 100001));
    a->start();
    b->start();
    QVERIFY(a->wait(120000));
    QVERIFY(b->wait(120000));
    QVERIFY2(failures.loadRelaxed() == 0, log.Text().constData());
    QCOMPARE(m_env->Scalar("SELECT COUNT(*) FROM order_data").toInt(), 1000);
    QCOMPARE(m_env->Scalar("SELECT COUNT(*) FROM order_item").toInt(), 1000);
    // When both threads write at once, one has to wait its turn. A message about a locked database
    // would mean that it had given up instead.
    QVERIFY(!log.Text().contains("locked"));
}

// Both threads store the same new orders at the same time, as two downloads
// of one order do: each order's lines must be there once.
void tst_TradeDb::twoWritersOfOneNewOrderStoreItsLinesOnce()
{
    QVERIFY(m_db->InitTables());
    LogCapture log;
    QAtomicInt failures;
    QAtomicInt newOnes;
    auto save = [this, &failures, &newOnes]() {
        for (qint64 id = 1; id <= 300; ++id) {
            // Starts as true, so a save counts as new only after SaveOrder() has cleared the flag.
            bool existed = true;
            if (!m_db->SaveOrder(Order(id, 2).data(), existed, false))
                failures.ref();
            else if (!existed)
                newOnes.ref();
        }
    };
    QScopedPointer<QThread> a(QThread::create(save));
    QScopedPointer<QThread> b(QThread::create(save));
    a->start();
    b->start();
    QVERIFY(a->wait(120000));
    QVERIFY(b->wait(120000));
    QVERIFY2(failures.loadRelaxed() == 0, log.Text().constData());
    // Each of the 300 orders is new to exactly one of the two threads; the other must find it
    // stored. Were the look-up and the insert separate steps, both could take it for new.
    QCOMPARE(newOnes.loadRelaxed(), 300);
    QCOMPARE(m_env->Scalar("SELECT COUNT(*) FROM order_data").toInt(), 300);
    // 300 orders with 2 lines each give 600. Lines stored by both threads would bring it up to
    // 1200.
    QCOMPARE(m_env->Scalar("SELECT COUNT(*) FROM order_item").toInt(), 600);
}

// The logistics refresh stores the merchant's companies on the window's
// thread while a download stores orders on its own: each store waits for the
// other's write instead of failing.
void tst_TradeDb::companyListIsStoredWhileOrdersAreSaved()
{
    QVERIFY(m_db->InitTables());
    CompanyCustomEntityPtr chosen(new CompanyCustomEntity);
    chosen->SetLogisticsId(467);
    chosen->SetLogisticsName(QStringLiteral("速达快运"));
    QVERIFY(m_db->SaveCompanyCustoms({chosen}));
    // Makes the stored company the default, so each refresh below also has to carry that choice
    // over.
    QVERIFY(m_db->SetDefaultCompany(467));
    LogCapture log;
    QAtomicInt saved;
    QAtomicInt tried;
    QScopedPointer<QThread> download(QThread::create([this, &saved, &tried] {
        for (qint64 id = 1; id <= 300; ++id) {
            bool existed = false;
            if (m_db->SaveOrder(Order(id, 1, 1).data(), existed, false))
                saved.ref();
            // Counts failed saves too. Otherwise the loop below would wait in vain after a
            // failure.
            tried.ref();
        }
    }));
    download->start();
    int stores = 0;
    bool stored = true;
    // Ends with the first store that fails or when the download is done.
    while (stored && !download->isFinished()) {
        ++stores;
        // Read before the store: an order finished while the store is running already counts, and
        // the wait below returns at once.
        const int before = tried.loadRelaxed();
        stored = m_db->SaveCompanyCustoms({chosen});
        // One store per order saved: back-to-back stores could starve a save
        // past its lock wait, which no merchant's refresh does.
        QTest::qWaitFor([&] { return tried.loadRelaxed() != before || download->isFinished(); }, 120000);
    }
    // Comes before the checks because the thread uses the counters by reference; they must not go
    // out of scope while it runs.
    QVERIFY(download->wait(120000));
    QVERIFY2(stored, qPrintable(QStringLiteral("store %1 failed: %2").arg(stores).arg(QString::fromUtf8(log.Text()))));
    QCOMPARE(saved.loadRelaxed(), 300);
    // One row with company 467, still the default after all the refreshes.
    QCOMPARE(m_env->Scalar("SELECT logistics_id || ' ' || is_default FROM company_custom").toString(), QStringLiteral("467 1"));
}

QTEST_GUILESS_MAIN(tst_TradeDb)
#include "tst_TradeDb.moc"
