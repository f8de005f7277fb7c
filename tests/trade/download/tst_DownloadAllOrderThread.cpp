/*
 * Runs the manual order download from start to end against a fake order service and a real order
 * database. A test puts orders into the service, sets the parameters, starts the worker and waits
 * for its stop signal, then compares the signals, the requests the gateway received and the rows
 * stored. Most tests go through Run; those that must act in the middle of a download start the
 * thread themselves. The environment and the current user are shared, so init resets the
 * environment before every test.
 */
#include "TradePlugin/download/DOWNLOAD_ORDER_PARAM.h"
#include "TradePlugin/download/DownloadAllOrderThread.h"
#include "TradePlugin/request/ZekSearchOrder.h"
#include "common/utils/HubnestHelp.h"
#include "platform/hubnest/CurrentUser.h"
#include "support/BusyMachine.h"
#include "support/FakeApiCall.h"
#include "trade/HandedOverOrders.h"
#include "trade/TradeRequestEnv.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

using Zentrova::test::FakeApiCall;
using Zentrova::test::FakeOrderService;
using Zentrova::test::HandedOverOrders;
using Zentrova::test::TradeRequestEnv;
using namespace Zentrova::trade;

namespace {

// Base of the order ids; tests build the others by adding an offset, so an id's place in the batch
// can be read from the difference.
const qint64 kFirstOrder = 87000001;
const QDateTime kRangeStart(QDate(2026, 11, 1), QTime(0, 0));

DOWNLOAD_ORDER_PARAM Ids(const QList<qint64> &ids)
{
    DOWNLOAD_ORDER_PARAM param;
    // States and range keep their defaults, so the ids alone decide what is downloaded.
    param.ids = ids;
    return param;
}

DOWNLOAD_ORDER_PARAM Range(int states)
{
    DOWNLOAD_ORDER_PARAM param;
    param.stateMask = states;
    param.start = kRangeStart;
    // Twenty days stay within the one-month limit and leave room for 480 hourly orders, more than
    // any test adds.
    param.end = kRangeStart.addDays(20);
    return param;
}

// count orders in the state, one an hour from the range's start.
void AddOrders(FakeOrderService &orders, int count, const QString &state)
{
    for (int i = 0; i < count; ++i) {
        // The index goes into the order as well as the id; state and start time are then
        // overwritten, since the searches filter by them.
        FakeOrderService::Order order = FakeOrderService::WaitingOrder(kFirstOrder + i, i);
        order.state = state;
        order.startTime = kRangeStart.addSecs(3600LL * (i + 1));
        orders.AddOrder(order);
    }
}

// What a run said, in order.
class Statuses : public QObject
{
public:
    explicit Statuses(DownloadAllOrderThread &thread)
    {
        // Passing this as the context ties the connection to the collector's life and runs the
        // lambda in its thread, so the list needs no lock even when the signal comes from the
        // worker.
        connect(&thread, &DownloadAllOrderThread::DownloadOrderStatusMessageSignal, this,
                [this](const QString &text) { texts << text; });
    }
    QStringList texts;
};

// Starts a run and waits for its end.
bool Run(DownloadAllOrderThread &thread, const DOWNLOAD_ORDER_PARAM &param)
{
    // The spy is set up before the start so that a run which ends quickly is not missed.
    QSignalSpy stopped(&thread, &DownloadAllOrderThread::DownloadStopSignal);
    thread.SetDownloadParams(param);
    thread.Start();
    // Waiting runs the event loop, which also delivers the worker's queued signals to the other
    // collectors. A second stop signal seen by then counts as a failure.
    return stopped.wait(20000) && stopped.size() == 1;
}

QString Summary(bool cancelled, int total, int finished, int failed)
{
    // Failed orders are part of the finished ones, so the successes are the difference: a total of
    // 3 with 3 finished and 1 failed reads as 2 successes and 1 failure.
    return (cancelled ? QStringLiteral("已取消订单下载，") : QStringLiteral("已完成订单下载，"))
        + QStringLiteral("本次共需下载%1个订单，已完成%2个，其中成功%3个，失败%4个！")
              .arg(total)
              .arg(finished)
              .arg(finished - failed)
              .arg(failed);
}

} // namespace

// The manual download against the fake order service: ids or a search by
// states and range, one order after another in a worker, with progress, a
// summary and the failed orders kept for a retry.
class tst_DownloadAllOrderThread : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void rangeIsAtMostOneMonth_data();
    void rangeIsAtMostOneMonth();
    void idsDownloadOnceInAscendingOrder();
    void unknownOrderIsKeptWithItsReasonForARetry();
    void searchHandsOverPageByPage();
    void noStateSearchesEveryState();
    void emptySearchEndsWithoutSummary();
    void failedSearchEndsWithTheReason();
    void shortSearchEndsByItself();
    void orderRules_data();
    void orderRules();
    void cancelCutsTheStalledRequestShortCountingFinishedOrders();
    void saveWaitsForAnotherWriter();

private:
    TradeRequestEnv m_env;
};

void tst_DownloadAllOrderThread::initTestCase()
{
    Zentrova::utils::HubnestHelp::Instance()->GetCurrentUser()->SetUid(QStringLiteral("u77m"));
    QVERIFY(m_env.Start());
}

void tst_DownloadAllOrderThread::init()
{
    // Tests count all rows of order_data and look at the first call of a method, so leftovers from
    // an earlier test would spoil them.
    QVERIFY(m_env.Reset());
}

void tst_DownloadAllOrderThread::rangeIsAtMostOneMonth_data()
{
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<QDateTime>("end");
    QTest::addColumn<bool>("valid");
    const QDateTime jan31(QDate(2023, 1, 31), QTime(10, 0));
    // The limit is a calendar month, not a number of days. From the 31st of January the month ends
    // on the last day of February: 29 days are too many in 2023, reaching the 1st of March, but
    // allowed in 2024, reaching the 29th of February.
    QTest::newRow("to the 28th of February") << jan31 << QDateTime(QDate(2023, 2, 28), QTime(10, 0)) << true;
    QTest::newRow("to the 1st of March") << jan31 << QDateTime(QDate(2023, 3, 1), QTime(10, 0)) << false;
    QTest::newRow("leap year's 29th") << QDateTime(QDate(2024, 1, 31), QTime(10, 0))
                                      << QDateTime(QDate(2024, 2, 29), QTime(10, 0)) << true;
    QTest::newRow("end before start") << jan31 << jan31.addSecs(-1) << false;
    // Start and end are both inclusive here: an empty span is valid, while an end one second
    // earlier is not.
    QTest::newRow("one instant") << jan31 << jan31 << true;
}

void tst_DownloadAllOrderThread::rangeIsAtMostOneMonth()
{
    QFETCH(QDateTime, start);
    QFETCH(QDateTime, end);
    DOWNLOAD_ORDER_PARAM param;
    param.start = start;
    param.end = end;
    QTEST(param.IsRangeValid(), "valid");
}

void tst_DownloadAllOrderThread::idsDownloadOnceInAscendingOrder()
{
    AddOrders(m_env.Orders(), 3, QStringLiteral("FINISHED_L"));
    DownloadAllOrderThread thread;
    HandedOverOrders saved(&thread, &DownloadAllOrderThread::OneOrderFineshedSignal);
    Statuses statuses(thread);
    QSignalSpy progress(&thread, &DownloadAllOrderThread::DownloadProgress);

    // The ids come unsorted and with a duplicate. Three entries shrink to two orders, and the
    // total in the messages counts those two.
    QVERIFY(Run(thread, Ids({kFirstOrder + 2, kFirstOrder + 1, kFirstOrder + 2})));

    QCOMPARE(saved.Ids(), (QList<qint64>{kFirstOrder + 1, kFirstOrder + 2}));
    QCOMPARE(statuses.texts.first(), QStringLiteral("已下载0个订单，共2个订单"));
    QCOMPARE(statuses.texts.last(), Summary(false, 2, 2, 0));
    QCOMPARE(progress.last(), (QList<QVariant>{2, 2}));
    QVERIFY(thread.IsStopped());
    QVERIFY(!thread.HasPendingOrders());
    QCOMPARE(m_env.Db().Scalar("SELECT COUNT(*) FROM order_data WHERE order_state=10").toInt(), 2);
    // A download by id does not filter by state: order_state goes out as an empty string.
    QCOMPARE(m_env.Gateway().CallsOf(FakeOrderService::OrderGetMethod).first().ParamJsonObject().value("order_state"),
             QVariant(QString()));
}

// The dialog hears of the end while the failures still count as pending;
// the next run by range downloads just those again.
void tst_DownloadAllOrderThread::unknownOrderIsKeptWithItsReasonForARetry()
{
    AddOrders(m_env.Orders(), 2, QStringLiteral("FINISHED_L"));
    // The id lies outside the two orders added above but inside the six added later, so the same
    // order is missing in the first run and found in the second.
    const qint64 unknown = kFirstOrder + 5;
    DownloadAllOrderThread thread;
    HandedOverOrders saved(&thread, &DownloadAllOrderThread::OneOrderFineshedSignal);
    Statuses statuses(thread);
    bool pendingAtTheEnd = false;
    // The flag is taken inside the stop handler, because checking after Run would not show what a
    // listener sees at that moment.
    connect(&thread, &DownloadAllOrderThread::DownloadStopSignal, &thread,
            [&] { pendingAtTheEnd = thread.HasPendingOrders(); });

    QVERIFY(Run(thread, Ids({kFirstOrder, kFirstOrder + 1, unknown})));

    QCOMPARE(statuses.texts.last(), Summary(false, 3, 3, 1));
    QVERIFY(pendingAtTheEnd);
    QCOMPARE(thread.GetFailedOrders(), (QMap<qint64, QString>{{unknown, QStringLiteral("订单不存在")}}));
    AddOrders(m_env.Orders(), 6, QStringLiteral("LOCKED"));
    // Clears the first run's requests so that the search count below speaks of the second run
    // only.
    m_env.Gateway().ClearCalls();

    // The parameters ask for finished orders, yet the order left over is LOCKED. It is still
    // downloaded, because pending failures take the place of the search.
    QVERIFY(Run(thread, Range(ZekSearchOrder::Finished)));

    // The collector spans both runs: two ids from the first, then the one retried. The two
    // finished orders are not handed over again.
    QCOMPARE(saved.Ids(), (QList<qint64>{kFirstOrder, kFirstOrder + 1, unknown}));
    QCOMPARE(m_env.Gateway().CallsOf(FakeOrderService::SearchMethod).size(), 0);
    QCOMPARE(statuses.texts.last(), Summary(false, 1, 1, 0));
    QVERIFY(thread.GetFailedOrders().isEmpty());
}

void tst_DownloadAllOrderThread::searchHandsOverPageByPage()
{
    AddOrders(m_env.Orders(), 90, QStringLiteral("FINISHED_L"));
    // Adds 30 LOCKED orders with ids of their own, for i = 0, 3 up to 87. They start inside the
    // range, so only the state filter can keep them out of the 90.
    for (int i = 0; i < 90; i += 3)
        m_env.Orders().AddOrder([&] {
            FakeOrderService::Order order = FakeOrderService::WaitingOrder(kFirstOrder + 200 + i, i);
            order.state = QStringLiteral("LOCKED");
            order.startTime = kRangeStart.addDays(1);
            return order;
        }());
    DownloadAllOrderThread thread;
    HandedOverOrders saved(&thread, &DownloadAllOrderThread::OneOrderFineshedSignal);
    Statuses statuses(thread);

    QVERIFY(Run(thread, Range(ZekSearchOrder::Finished)));

    QCOMPARE(saved.Ids().size(), 90);
    QCOMPARE(saved.Ids().first(), kFirstOrder);
    QCOMPARE(statuses.texts.at(0), QStringLiteral("正在查询满足条件的订单数，请稍后……"));
    QCOMPARE(statuses.texts.at(1), QStringLiteral("已下载0个订单，共90个订单"));
    QCOMPARE(statuses.texts.last(), Summary(false, 90, 90, 0));
    const QList<FakeApiCall> pages = m_env.Gateway().CallsOf(FakeOrderService::SearchMethod);
    // At 40 orders a page, 90 orders take three requests: 40, 40 and 10.
    QCOMPARE(pages.size(), 3);
    QCOMPARE(pages.first().ParamJsonObject().value("page_size").toInt(), 40);
    QCOMPARE(m_env.Db().Scalar("SELECT COUNT(*) FROM order_data").toInt(), 90);
}

void tst_DownloadAllOrderThread::noStateSearchesEveryState()
{
    AddOrders(m_env.Orders(), 2, QStringLiteral("LOCKED"));
    DownloadAllOrderThread thread;

    QVERIFY(Run(thread, Range(0)));

    const QVariantMap page = m_env.Gateway().CallsOf(FakeOrderService::SearchMethod).first().ParamJsonObject();
    // A mask of 0 becomes an empty order_state, meaning no filter, so the LOCKED orders are found
    // and stored.
    QCOMPARE(page.value("order_state").toString(), QString());
    QCOMPARE(m_env.Db().Scalar("SELECT COUNT(*) FROM order_data").toInt(), 2);
}

void tst_DownloadAllOrderThread::emptySearchEndsWithoutSummary()
{
    AddOrders(m_env.Orders(), 2, QStringLiteral("LOCKED"));
    DownloadAllOrderThread thread;
    Statuses statuses(thread);

    QVERIFY(Run(thread, Range(ZekSearchOrder::Finished)));

    QCOMPARE(statuses.texts.last(), QStringLiteral("无订单需要下载"));
    QVERIFY(thread.IsStopped());
    // Gives a late message time to arrive. The two texts are the search notice and the one saying
    // there is nothing to download; a summary would be a third.
    QTest::qWait(100);
    QCOMPARE(statuses.texts.size(), 2);
    QCOMPARE(m_env.Gateway().CallsOf(FakeOrderService::OrderGetMethod).size(), 0);
}

void tst_DownloadAllOrderThread::failedSearchEndsWithTheReason()
{
    // The service's own error text must reach the user as the last status, in place of a summary.
    m_env.Orders().Failures().Fail(FakeOrderService::SearchMethod, "41", QStringLiteral("查询条件有误"));
    DownloadAllOrderThread thread;
    Statuses statuses(thread);

    QVERIFY(Run(thread, Range(ZekSearchOrder::Finished)));

    QCOMPARE(statuses.texts.last(), QStringLiteral("查询条件有误"));
    QVERIFY(thread.IsStopped());
    QCOMPARE(m_env.Gateway().CallsOf(FakeOrderService::OrderGetMethod).size(), 0);
}

// 45 orders of an announced 80: the run ends with what was handed over.
void tst_DownloadAllOrderThread::shortSearchEndsByItself()
{
    AddOrders(m_env.Orders(), 45, QStringLiteral("FINISHED_L"));
    // Adds 35 to the 45 real orders, so the service announces 80. A run that waited for all 80
    // would never end.
    m_env.Orders().OverstateTotals(35);
    DownloadAllOrderThread thread;
    Statuses statuses(thread);

    QVERIFY(Run(thread, Range(ZekSearchOrder::Finished)));

    QCOMPARE(statuses.texts.at(1), QStringLiteral("已下载0个订单，共80个订单"));
    // The total in the summary is corrected to the 45 orders received, although the progress text
    // before it still spoke of 80.
    QCOMPARE(statuses.texts.last(), Summary(false, 45, 45, 0));
    QVERIFY(!thread.HasPendingOrders());
    QCOMPARE(m_env.Db().Scalar("SELECT COUNT(*) FROM order_data").toInt(), 45);
}

void tst_DownloadAllOrderThread::orderRules_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("reason");
    // An order without items is stored and has no failure reason; the row after it expects the
    // opposite, nothing stored and a reason kept.
    QTest::newRow("without items") << "item_info_list" << QJsonValue(QJsonArray()) << 1 << QString();
    QTest::newRow("QSAL of a QSA merchant") << "order_type" << QJsonValue("25") << 0
                                            << QStringLiteral("QSAL订单请到商家后台处理");
}

// The manual download stores what the automatic one refuses, but skips a
// QSA merchant's QSAL order too.
void tst_DownloadAllOrderThread::orderRules()
{
    QFETCH(QString, field);
    QFETCH(QJsonValue, value);
    QFETCH(int, stored);
    QFETCH(QString, reason);
    FakeOrderService::Order order = FakeOrderService::WaitingOrder(kFirstOrder, 0);
    order.fields.insert(field, value);
    m_env.Orders().AddOrder(order);
    auto *user = Zentrova::utils::HubnestHelp::Instance()->GetCurrentUser();
    // The current user is shared by all the tests, so its model is saved here and put back after
    // the run.
    const int model = user->GetModel();
    user->SetModel(0);
    DownloadAllOrderThread thread;
    HandedOverOrders saved(&thread, &DownloadAllOrderThread::OneOrderFineshedSignal);

    // The result is kept and checked only after the model is restored, because a failing QVERIFY
    // returns from the test at once.
    const bool ran = Run(thread, Ids({kFirstOrder}));
    user->SetModel(model);

    QVERIFY(ran);
    QCOMPARE(saved.Ids().size(), stored);
    QCOMPARE(m_env.Db().Scalar("SELECT COUNT(*) FROM order_data").toInt(), stored);
    // For an order that did not fail the map has no entry and value() gives an empty string, which
    // matches the first row.
    QCOMPARE(thread.GetFailedOrders().value(kFirstOrder), reason);
}

// A stop cuts the stalled print data short; the summary counts what ended
// before it.
void tst_DownloadAllOrderThread::cancelCutsTheStalledRequestShortCountingFinishedOrders()
{
    AddOrders(m_env.Orders(), 3, QStringLiteral("FINISHED_L"));
    DownloadAllOrderThread thread;
    HandedOverOrders saved(&thread, &DownloadAllOrderThread::OneOrderFineshedSignal);
    Statuses statuses(thread);
    QSignalSpy stopped(&thread, &DownloadAllOrderThread::DownloadStopSignal);
    // Stalled from the second order on before the start: stalling once the
    // first is saved comes too late when the others are fetched meanwhile.
    m_env.Orders().Failures().StallFrom(FakeOrderService::PrintDataMethod, 2);
    // Run would block until the end, so the thread is started by hand to leave room for a stop in
    // the middle.
    thread.SetDownloadParams(Ids({kFirstOrder, kFirstOrder + 1, kFirstOrder + 2}));
    thread.Start();
    QTRY_COMPARE_WITH_TIMEOUT(saved.Ids().size(), 1, 10000);
    // One order saved does not yet mean the next request is out. Waiting for the second print data
    // call makes sure that Stop meets a request that hangs.
    QTRY_VERIFY_WITH_TIMEOUT(m_env.Gateway().CallsOf(FakeOrderService::PrintDataMethod).size() >= 2, 10000);

    QElapsedTimer clock;
    clock.start();
    thread.Stop();

    // Without a cut, Stop would have to sit out the stalled request; the bound tells the two
    // apart.
    QVERIFY2(clock.elapsed() < Zentrova::test::kCutShortMs, qPrintable(QString::number(clock.elapsed())));
    // No event loop runs between Stop and this line, so the stop signal must have been delivered
    // by the time Stop returns.
    QCOMPARE(stopped.size(), 1);
    // Of three orders one was finished. The order that was cut short counts neither as finished
    // nor as failed, and it is not kept for a retry.
    QCOMPARE(statuses.texts.last(), Summary(true, 3, 1, 0));
    QVERIFY(thread.IsStopped());
    QVERIFY(!thread.HasPendingOrders());
    QCOMPARE(m_env.Db().Scalar("SELECT COUNT(*) FROM order_data").toInt(), 1);
}

// Another connection writing the order database (the automatic download, the
// order window) when an order is saved makes the save wait for it, not fail.
void tst_DownloadAllOrderThread::saveWaitsForAnotherWriter()
{
    AddOrders(m_env.Orders(), 1, QStringLiteral("FINISHED_L"));
    // Declared outside the block because the connection is removed by this name after the block
    // ends.
    const QString name = QStringLiteral("other writer");
    {
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        other.setDatabaseName(m_env.Db().DbPath());
        QVERIFY(other.open());
        QSqlQuery writing(other);
        // BEGIN IMMEDIATE takes SQLite's write lock at once, without writing anything, so any
        // other writer is held up until the COMMIT.
        QVERIFY(writing.exec(QStringLiteral("BEGIN IMMEDIATE")));
        DownloadAllOrderThread thread;
        HandedOverOrders saved(&thread, &DownloadAllOrderThread::OneOrderFineshedSignal);
        Statuses statuses(thread);
        QSignalSpy progress(&thread, &DownloadAllOrderThread::DownloadProgress);
        QSignalSpy stopped(&thread, &DownloadAllOrderThread::DownloadStopSignal);
        thread.SetDownloadParams(Ids({kFirstOrder}));
        thread.Start();
        QTRY_VERIFY_WITH_TIMEOUT(!m_env.Gateway().CallsOf(FakeOrderService::PrintDataMethod).isEmpty(), 20000);
        // The order is about to be saved: a save that gave up at once would end it now.
        QVERIFY(!progress.wait(2000));

        // Releases the lock; the same save must now go through, and the summary must show one
        // success and no failure.
        QVERIFY(writing.exec(QStringLiteral("COMMIT")));

        QTRY_COMPARE_WITH_TIMEOUT(stopped.size(), 1, 20000);
        QCOMPARE(statuses.texts.last(), Summary(false, 1, 1, 0));
        QCOMPARE(saved.Ids(), QList<qint64>{kFirstOrder});
    }
    // Qt expects no QSqlDatabase or query object to use a connection when it is removed, so both
    // are destroyed by the end of the block above.
    QSqlDatabase::removeDatabase(name);
}

QTEST_GUILESS_MAIN(tst_DownloadAllOrderThread)
#include "tst_DownloadAllOrderThread.moc"
