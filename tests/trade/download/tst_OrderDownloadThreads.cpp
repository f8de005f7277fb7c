/*
 * Runs the automatic order download against fake order services and a test database, and checks
 * what ends up in the tables, the download queue, the kept search window and the status texts.
 * Orders reach a cycle either through the service's search or by being put into the queue
 * beforehand. Tests of a single cycle go through RunCycle(), which leaves the cycle's final state
 * in lastCycle; tests of several cycles, of pauses or of stopping start the thread themselves and
 * wait on its signals. The environment is started once and reset before each test, but the SKU
 * cache lives as long as the process, which some tests have to allow for.
 */
#include "TradePlugin/Database/TradeDatabaseMgr.h"
#include "TradePlugin/download/DownloadWindow.h"
#include "TradePlugin/download/DownloadOrderThread.h"
#include "common/network/config/AppPaths.h"
#include "common/utils/HubnestHelp.h"
#include "common/utils/IniSetting.h"
#include "common/utils/TextPace.h"
#include "platform/hubnest/CurrentUser.h"
#include "support/BusyMachine.h"
#include "support/FakeApiCall.h"
#include "support/LogCapture.h"
#include "trade/HandedOverOrders.h"
#include "trade/TradeRequestEnv.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonObject>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

using Zentrova::test::FakeApiCall;
using Zentrova::test::FakeOrderService;
using Zentrova::test::HandedOverOrders;
using Zentrova::test::LogCapture;
using Zentrova::test::kCutShortMs;
using Zentrova::test::TradeRequestEnv;
using Zentrova::utils::entity::OrderDataEntity;
using namespace Zentrova::trade;

namespace {

// Tests number their orders upwards from this id, so an offset such as kFirstOrder + 4 names one
// particular order.
const qint64 kFirstOrder = 83000001;
// Rests no test waits for, and ones short enough not to slow it.
const int kLongPause = 300000;
// Given to SetPauses() as the second value. With kLongPause as the first, no second cycle begins
// before the stop, so queue and request counts belong to a single cycle.
const int kShortRest = 10;

QSharedPointer<Zentrova::database::TradeInterface> Orders()
{
    return Zentrova::database::TradeDatabaseMgr::Instance()->GetTradeDb();
}

// What the last cycle RunCycle waited for did.
QString lastCycle;

// A failed cycle's status is this text with the reason appended directly, so it is matched as a
// prefix and never as a whole.
const QString kRetryLater = QStringLiteral("下载失败，程序将在稍后重试！");

bool IsCycleEnd(const QString &status)
{
    // A cycle can end in three ways: orders downloaded, nothing to download, or failure. A new
    // closing text has to be added here, or RunCycle() waits until its time-out.
    return status == QStringLiteral("下载完成") || status == QStringLiteral("无订单需要下载")
        || status.startsWith(kRetryLater);
}

// The statuses of failed cycles, each followed by its reason.
int FailedCycles(const QSignalSpy &status)
{
    int count = 0;
    for (const QList<QVariant> &signal : status)
        count += signal.first().toString().startsWith(kRetryLater) ? 1 : 0;
    return count;
}

// Keeps the order of the calls and their repetitions, so three attempts at one order show up as
// the same id three times.
QList<qint64> OrdersAsked(const QList<FakeApiCall> &calls)
{
    QList<qint64> ids;
    for (const FakeApiCall &call : calls)
        ids << call.ParamJsonObject().value("order_id").toLongLong();
    return ids;
}

// Starts the automatic download, waits for the end of its first cycle with
// orders or of one without, and stops it in the rest that follows. The loop
// serves the fake services at once, where a polling wait would sleep between
// their answers.
bool RunCycle(DownloadOrderThread &thread, int mode = 1)
{
    // The loop is also the context of the connection and the timer. Both end with it on return, so
    // a later cycle of the same thread cannot reach the captured local variables.
    QEventLoop loop;
    bool ended = false;
    QObject::connect(&thread, &DownloadOrderThread::DownLoadStatusChangeFromOperatorSignal, &loop,
                     [&](const QString &status) {
                         // Once set, the flag stays set: statuses still arriving after the cycle's
                         // end, such as the stop text, must not clear it.
                         ended = ended || IsCycleEnd(status);
                         if (ended)
                             loop.quit();
                     });
    // Bounds the wait. If the time-out ends the loop, ended is still false and the caller's
    // QVERIFY fails; lastCycle then still holds an earlier cycle's text, so check the return value
    // first.
    QTimer::singleShot(Zentrova::test::kHeavyEventMs, &loop, &QEventLoop::quit);
    // The connection is made before the start so that no status is missed. The mode chooses which
    // kept end to resume from and has to match the thread's own download mode.
    thread.Start(DownloadWindow::KeptStart(mode));
    loop.exec();
    if (!ended)
        return false;
    // Read before Stop(), which replaces the state with the stop text.
    lastCycle = thread.GetState();
    thread.Stop();
    return true;
}

// Gives an empty text as long as no search window has been kept for the mode, which the tests use
// as proof that nothing was written.
QString KeptWindowEnd(int mode)
{
    const QString uid = Zentrova::utils::HubnestHelp::Instance()->GetCurrentUser()->GetUid();
    Zentrova::utils::IniSetting ini(Zentrova::network::config::GetTradeIniPath(uid));
    return ini.GetText(DownloadWindow::IniGroup(), DownloadWindow::IniKey(mode));
}

// The server's clock is set in whole seconds: rounded up, it goes on no
// earlier than it was, so the local time later orders are stamped with stays
// inside their windows.
uint ServerSecondsRoundedUp()
{
    // Adding 999 before the division rounds up: 5400 ms gives 6 s, while 5000 ms stays at 5 s.
    return uint((Zentrova::utils::HubnestHelp::Instance()->GetServerTime().toMSecsSinceEpoch() + 999) / 1000);
}

// Repetitions are kept here too, so that a caller can tell whether an SKU was asked for twice.
QList<qint64> SkuIdsAsked(const QList<FakeApiCall> &calls)
{
    QList<qint64> ids;
    for (const FakeApiCall &call : calls)
        ids << call.ParamJsonObject().value("sku_id").toLongLong();
    return ids;
}

} // namespace

// Qt Test runs the slots in the order of their declaration, with init() before each test and each
// data row. That order matters for the SKU cache, which init() does not empty.
class tst_OrderDownloadThreads : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    // Has to stay the first test: it counts SKU requests, and SKUs cached by an earlier test would
    // not be asked for again.
    void cycleStoresWaitingOrdersWithEverything();
    void nextCycleFetchesOnlyNewOrders_data();
    void nextCycleFetchesOnlyNewOrders();
    void failedSearchKeepsTheWindow();
    void nothingToDownload();
    void orderNoLongerWaitingLeavesTheQueue();
    void knownOrderKeepsStateAndInsuredValue();
    void qsalOrderOfQsaMerchantIsNotStored_data();
    void qsalOrderOfQsaMerchantIsNotStored();
    void orderWithoutItemsStaysQueued();
    void unansweredOrderStaysQueued_data();
    void unansweredOrderStaysQueued();
    void failedSaveLeavesTheOrderQueued();
    void failedAttemptsAreToldWithTheirReason_data();
    void failedAttemptsAreToldWithTheirReason();
    void thirdFailedAttemptEndsTheCycle();
    void failingOrderLetsTheOthersThrough();
    void nextCycleFollowsThePause();
    void givenUpOrderHoldsUpNoNewOrder();
    void progressTextsAreSpacedOut();
    void heldProgressGoesWhileTheAnswerIsAwaited();
    void stopCutsThePauseShort();
    void stopCutsTheStalledRequestShort_data();
    void stopCutsTheStalledRequestShort();

private:
    // One environment serves the whole class, so anything a test changes outside it, such as the
    // user's model or the server's clock, has to be put right by that test.
    TradeRequestEnv m_env;
};

void tst_OrderDownloadThreads::initTestCase()
{
    // This id has to agree with the one in init(): KeptWindowEnd() reads the ini file of the
    // current user, and init() removes the file of u77.
    Zentrova::utils::HubnestHelp::Instance()->GetCurrentUser()->SetUid(QStringLiteral("u77"));
    QVERIFY(m_env.Start());
}

void tst_OrderDownloadThreads::init()
{
    QVERIFY(m_env.Reset());
    // A window end kept by an earlier test would move the start of the next search. The result is
    // not checked, because removing a file that does not exist also returns false.
    QFile::remove(Zentrova::network::config::GetTradeIniPath(QStringLiteral("u77")));
}

void tst_OrderDownloadThreads::cycleStoresWaitingOrdersWithEverything()
{
    m_env.Orders().AddWaitingOrders(60, kFirstOrder);
    DownloadOrderThread cycle;
    HandedOverOrders saved(&cycle, &DownloadOrderThread::OneOrderFineshedSignal);

    QVERIFY(RunCycle(cycle));

    QCOMPARE(lastCycle, QStringLiteral("下载60个订单"));
    QCOMPARE(saved.Ids().size(), 60);
    QCOMPARE(m_env.Db().Scalar("SELECT COUNT(*) FROM order_data").toInt(), 60);
    // Three items for each of the 60 orders make 180; the coupons below come to 30, one for every
    // two orders on average.
    QCOMPARE(m_env.Db().Scalar("SELECT COUNT(*) FROM order_item").toInt(), 180);
    QCOMPARE(m_env.Db().Scalar("SELECT COUNT(*) FROM coupon_detail").toInt(), 30);
    QCOMPARE(m_env.Db().Scalar("SELECT COUNT(*) FROM order_item WHERE attributes LIKE '%^%'").toInt(), 180);
    QVERIFY(m_env.Queue().isEmpty());
    // The 180 items share 12 SKUs. Twelve requests with twelve distinct ids mean that each SKU was
    // fetched once and then reused.
    const QList<qint64> skus = SkuIdsAsked(m_env.Gateway().CallsOf(FakeOrderService::SkuGetMethod));
    QCOMPARE(skus.size(), 12);
    QCOMPARE(QSet<qint64>(skus.cbegin(), skus.cend()).size(), 12);

    OrderDataEntity order;
    // Reads one order back through the database interface, so that the address, print data, items
    // and coupons are checked as they were stored and not as they were sent.
    QVERIFY(Orders()->LoadFullOrder(kFirstOrder + 4, &order));
    QCOMPARE(order.GetOrderState(), qint16(0));
    QCOMPARE(order.GetFullname(), QStringLiteral("吴斌"));
    QCOMPARE(order.GetCity(), QStringLiteral("杭州"));
    QCOMPARE(order.GetSortingCode(), QStringLiteral("HZ-5"));
    QCOMPARE(order.GetCky2Name(), QStringLiteral("杭州"));
    QCOMPARE(order.GetPartner(), QStringLiteral("橙岭物流"));
    QCOMPARE(order.GetItemList().size(), 3);
    QCOMPARE(order.GetItemList().first()->GetAttributes(), QStringLiteral("白色^S"));
    QCOMPARE(order.GetCouponList().size(), 1);
}

void tst_OrderDownloadThreads::nextCycleFetchesOnlyNewOrders_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("full") << 1;
    QTest::newRow("de-duplicating") << 0;
}

// The second cycle asks for what changed since the first one ended; each
// search's end is kept under the mode's key only.
void tst_OrderDownloadThreads::nextCycleFetchesOnlyNewOrders()
{
    QFETCH(int, mode);
    for (int i = 0; i < 5; ++i) {
        FakeOrderService::Order order = FakeOrderService::WaitingOrder(kFirstOrder + i, i);
        // Puts the change a little in the past, so that it lies before the end of the first search
        // window.
        order.modified = QDateTime::currentDateTime().addSecs(-5);
        m_env.Orders().AddOrder(order);
    }
    DownloadOrderThread cycle;
    cycle.SetDownloadMode(mode);
    QVERIFY(RunCycle(cycle, mode));
    const QString firstEnd = KeptWindowEnd(mode);
    QVERIFY(QDateTime::fromString(firstEnd, QStringLiteral("yyyy-MM-dd hh:mm:ss")).isValid());
    // 1 - mode is the other mode. Its key must stay empty, or switching modes would skip orders
    // that mode has not searched for.
    QVERIFY(KeptWindowEnd(1 - mode).isEmpty());
    // The new order changes after the first window's end, and the server's
    // clock has passed that change by the next cycle.
    FakeOrderService::Order pushed = FakeOrderService::WaitingOrder(kFirstOrder + 100, 1);
    // With a first end of 12:00:00 the change is at 12:00:01. The clock, rounded up and moved on
    // by 2 s below, then stands at 12:00:02 or later, so the second window includes it.
    pushed.modified = QDateTime::fromString(firstEnd, QStringLiteral("yyyy-MM-dd hh:mm:ss")).addSecs(1);
    m_env.Orders().AddOrder(pushed);
    HandedOverOrders saved(&cycle, &DownloadOrderThread::OneOrderFineshedSignal);
    Zentrova::utils::HubnestHelp::Instance()->SetServerTime(ServerSecondsRoundedUp() + 2);
    const auto restore =
        qScopeGuard([] { Zentrova::utils::HubnestHelp::Instance()->SetServerTime(ServerSecondsRoundedUp()); });

    QVERIFY(RunCycle(cycle, mode));

    // One order handed over against six stored: the five from the first cycle are not announced
    // again.
    QCOMPARE(saved.Ids().size(), 1);
    QCOMPARE(saved.Ids().first(), kFirstOrder + 100);
    const QList<FakeApiCall> searches = m_env.ServiceServer().CallsOf(FakeOrderService::IncrementMethod);
    // The calls of both cycles are in this list, so the first and the last one show that each
    // cycle sent its mode as the flag.
    QCOMPARE(searches.first().ParamJsonObject().value("flag").toInt(), mode);
    QCOMPARE(searches.last().ParamJsonObject().value("flag").toInt(), mode);
    QCOMPARE(m_env.Db().Scalar("SELECT COUNT(*) FROM order_data").toInt(), 6);
    // Comparing the texts is enough, because yyyy-MM-dd hh:mm:ss sorts in the order of time.
    QVERIFY(KeptWindowEnd(mode) > firstEnd);
}

void tst_OrderDownloadThreads::failedSearchKeepsTheWindow()
{
    m_env.Orders().Failures().Fail(FakeOrderService::IncrementMethod, "41", QStringLiteral("查询失败"));
    DownloadOrderThread cycle;
    QSignalSpy status(&cycle, &DownloadOrderThread::DownLoadStatusChangeFromOperatorSignal);

    QVERIFY(RunCycle(cycle));

    QVERIFY(lastCycle.endsWith(QStringLiteral("查询失败")));
    // Status 0 announces the search, so the failure is status 1. It holds the retry text, the
    // failed step and the service's own reason.
    QCOMPARE(status.at(1).first().toString(), kRetryLater + QStringLiteral("查询新订单失败：查询失败"));
    // With no end kept, the next search covers the same span again and the orders of the failed
    // one are not passed over.
    QVERIFY(KeptWindowEnd(1).isEmpty());
    QCOMPARE(m_env.Db().Scalar("SELECT COUNT(*) FROM order_data").toInt(), 0);
}

// Stored again from the queue: the merchant's state and insured value stay,
// and nothing is announced.
void tst_OrderDownloadThreads::knownOrderKeepsStateAndInsuredValue()
{
    m_env.Orders().AddOrder(FakeOrderService::WaitingOrder(kFirstOrder, 0));
    DownloadOrderThread cycle;
    QVERIFY(RunCycle(cycle));
    // Sets values that differ from those of a fresh download, so that overwriting any of them
    // would show.
    QVERIFY(m_env.Db().Exec(QStringLiteral("UPDATE order_data SET order_state=3, guaranteeValue=1, "
                                           "guaranteeValueAmount=88.5")));
    // The order is already stored, so queueing it by hand is what makes the second cycle download
    // it again.
    QVERIFY(Orders()->AddToDownloadQueue({kFirstOrder}));
    HandedOverOrders saved(&cycle, &DownloadOrderThread::OneOrderFineshedSignal);

    QVERIFY(RunCycle(cycle));

    QCOMPARE(lastCycle, QStringLiteral("下载1个订单"));
    // The cycle counts the order as downloaded, yet OneOrderFineshedSignal stays silent for an
    // order that was stored before.
    QCOMPARE(saved.Ids().size(), 0);
    QVERIFY(m_env.Queue().isEmpty());
    QCOMPARE(m_env.Db().Scalar("SELECT order_state FROM order_data").toInt(), 3);
    QCOMPARE(m_env.Db().Scalar("SELECT guaranteeValue FROM order_data").toInt(), 1);
    QCOMPARE(m_env.Db().Scalar("SELECT guaranteeValueAmount FROM order_data").toDouble(), 88.5);
}

void tst_OrderDownloadThreads::qsalOrderOfQsaMerchantIsNotStored_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("stored");
    QTest::newRow("QSA merchant") << 0 << 0;
    QTest::newRow("QSB merchant") << 1 << 1;
}

void tst_OrderDownloadThreads::qsalOrderOfQsaMerchantIsNotStored()
{
    QFETCH(int, model);
    QFETCH(int, stored);
    auto *user = Zentrova::utils::HubnestHelp::Instance()->GetCurrentUser();
    const int before = user->GetModel();
    user->SetModel(model);
    FakeOrderService::Order qsal = FakeOrderService::WaitingOrder(kFirstOrder, 0);
    // This field alone makes the order a QSAL one; whether it is then stored depends on the user's
    // model.
    qsal.fields.insert(QStringLiteral("order_type"), QStringLiteral("25"));
    m_env.Orders().AddOrder(qsal);
    DownloadOrderThread cycle;
    QSignalSpy status(&cycle, &DownloadOrderThread::DownLoadStatusChangeFromOperatorSignal);

    const bool ran = RunCycle(cycle);
    // Put back before the first check, because a failing QVERIFY or QCOMPARE returns at once and
    // would leave the changed model to the tests that follow.
    user->SetModel(before);

    QVERIFY(ran);
    QCOMPARE(m_env.Db().Scalar("SELECT COUNT(*) FROM order_data").toInt(), stored);
    // The order leaves the queue in both rows. Kept there, an order that is refused on purpose
    // would come back in each cycle.
    QVERIFY(m_env.Queue().isEmpty());
    // The texts are the search, the order's progress, the QSAL notice if the order is refused, the
    // end and the stop. That makes five when stored is 0 and four when it is 1, with the end at
    // index 3 or 2.
    QCOMPARE(status.size(), 5 - stored);
    QCOMPARE(status.at(1).first().toString(), QStringLiteral("正在下载：订单 %1……").arg(kFirstOrder));
    if (!stored)
        QCOMPARE(status.at(2).first().toString(), QStringLiteral("QSAL订单：%1请到商家后台处理！").arg(kFirstOrder));
    QCOMPARE(status.at(3 - stored).first().toString(), QStringLiteral("下载完成"));
}

void tst_OrderDownloadThreads::orderWithoutItemsStaysQueued()
{
    FakeOrderService::Order empty = FakeOrderService::WaitingOrder(kFirstOrder, 0);
    // An empty item list counts as a failed download and not as an order without contents, so
    // nothing is stored and the order stays queued.
    empty.fields.insert(QStringLiteral("item_info_list"), QJsonArray());
    m_env.Orders().AddOrder(empty);
    DownloadOrderThread cycle;
    cycle.SetPauses(kLongPause, kShortRest);

    QVERIFY(RunCycle(cycle));

    QCOMPARE(m_env.Db().Scalar("SELECT COUNT(*) FROM order_data").toInt(), 0);
    QCOMPARE(m_env.Queue(), QList<qint64>{kFirstOrder});
    QVERIFY(lastCycle.contains(QStringLiteral("没有商品")));
}

void tst_OrderDownloadThreads::nothingToDownload()
{
    DownloadOrderThread cycle;
    QSignalSpy status(&cycle, &DownloadOrderThread::DownLoadStatusChangeFromOperatorSignal);

    QVERIFY(RunCycle(cycle));

    // One text each for the search, its empty result and the stop; no progress text appears when
    // there is no order.
    QCOMPARE(status.size(), 3);
    QCOMPARE(status.first().first().toString(), QStringLiteral("正在从服务器获取订单！"));
    QCOMPARE(status.at(1).first().toString(), QStringLiteral("无订单需要下载"));
    QCOMPARE(status.last().first().toString(), QStringLiteral("停止下载"));
    QCOMPARE(lastCycle, QStringLiteral("无订单需要下载"));
}

void tst_OrderDownloadThreads::orderNoLongerWaitingLeavesTheQueue()
{
    FakeOrderService::Order shipped = FakeOrderService::WaitingOrder(kFirstOrder, 0);
    shipped.state = QStringLiteral("WAIT_GOODS_RECEIVE_CONFIRM");
    m_env.Orders().AddOrder(shipped);
    m_env.Orders().AddWaitingOrders(1, kFirstOrder + 1);
    // Both orders are queued by hand, as if the first had been shipped after an earlier search
    // found it.
    QVERIFY(Orders()->AddToDownloadQueue({kFirstOrder, kFirstOrder + 1}));
    DownloadOrderThread cycle;

    QVERIFY(RunCycle(cycle));

    QVERIFY(m_env.Queue().isEmpty());
    QCOMPARE(m_env.Db().Scalar("SELECT order_id FROM order_data").toLongLong(), kFirstOrder + 1);
    // The cycle found orders in the queue and worked through those without asking the service for
    // new ones.
    QCOMPARE(m_env.ServiceServer().CallsOf(FakeOrderService::IncrementMethod).size(), 0);
}

// A time-out or a dropped connection is no answer: the order is not taken
// for one that stopped waiting.
void tst_OrderDownloadThreads::unansweredOrderStaysQueued_data()
{
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<bool>("stall");
    QTest::newRow("stalled order") << FakeOrderService::OrderGetMethod << true;
    QTest::newRow("dropped order") << FakeOrderService::OrderGetMethod << false;
    QTest::newRow("stalled print data") << FakeOrderService::PrintDataMethod << true;
    QTest::newRow("stalled SKU") << FakeOrderService::SkuGetMethod << true;
}

void tst_OrderDownloadThreads::unansweredOrderStaysQueued()
{
    QFETCH(QByteArray, method);
    QFETCH(bool, stall);
    // An SKU no earlier test has put into the process's cache.
    FakeOrderService::Order order = FakeOrderService::WaitingOrder(kFirstOrder + 7, 0);
    static qint64 unseenSku = 3990000;
    // The static counter gives each data row its own SKU: 3990001, 3990002 and so on. A cached SKU
    // would cause no request, and the row that stalls the SKU call would then download the order.
    order.fields.insert("item_info_list", QJsonArray{QJsonObject{{"sku_id", QString::number(++unseenSku)}}});
    m_env.Orders().AddOrder(order);
    QVERIFY(Orders()->AddToDownloadQueue({kFirstOrder + 7}));
    if (stall)
        m_env.Orders().Failures().Stall(method);
    else
        m_env.Orders().Failures().Drop(method);
    DownloadOrderThread cycle;
    // Makes a stalled request give up quickly, since the cycle repeats it before it counts the
    // order as failed.
    cycle.SetTimeOut(300);
    cycle.SetPauses(kLongPause, kShortRest);

    QVERIFY(RunCycle(cycle));

    // Still queued although nothing was answered; only an answer that the order no longer waits
    // may remove it.
    QCOMPARE(m_env.Queue(), QList<qint64>{kFirstOrder + 7});
    QCOMPARE(m_env.Db().Scalar("SELECT COUNT(*) FROM order_data").toInt(), 0);
    QVERIFY2(lastCycle.startsWith(QStringLiteral("下载0个订单，1个失败")), qPrintable(lastCycle));
}

// The record and the queue change in one transaction.
void tst_OrderDownloadThreads::failedSaveLeavesTheOrderQueued()
{
    m_env.Orders().AddWaitingOrders(1, kFirstOrder);
    QVERIFY(Orders()->AddToDownloadQueue({kFirstOrder}));
    // The trigger refuses the items, which belong to the order's record. Without a common
    // transaction the row in order_data could remain without its items, or the order could leave
    // the queue unsaved.
    QVERIFY(m_env.Db().Exec(QStringLiteral("CREATE TRIGGER refuse AFTER INSERT ON order_item "
                                           "BEGIN SELECT RAISE(ABORT, 'full'); END")));
    DownloadOrderThread cycle;
    cycle.SetPauses(kLongPause, kShortRest);
    LogCapture log;
    QVERIFY(log.IsValid());

    QVERIFY(RunCycle(cycle));

    QCOMPARE(m_env.Queue(), QList<qint64>{kFirstOrder});
    QCOMPARE(m_env.Db().Scalar("SELECT COUNT(*) FROM order_data").toInt(), 0);
    QCOMPARE(lastCycle, QStringLiteral("下载0个订单，1个失败：订单%1保存失败").arg(kFirstOrder));
    QVERIFY2(log.Has("ERROR", "trade", QStringLiteral("订单%1  保存到数据库失败").arg(kFirstOrder)), log.Text().constData());
}

void tst_OrderDownloadThreads::failedAttemptsAreToldWithTheirReason_data()
{
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("attemptStatus");
    const QString order = QString::number(kFirstOrder);
    // An empty last column means that no text for the single attempts is checked; only the SKU row
    // expects one.
    QTest::newRow("order") << FakeOrderService::OrderGetMethod
                           << QStringLiteral("订单%1下载失败：系统繁忙").arg(order) << QString();
    QTest::newRow("print data") << FakeOrderService::PrintDataMethod
                                << QStringLiteral("订单%1获取打印数据失败：系统繁忙").arg(order) << QString();
    QTest::newRow("SKU") << FakeOrderService::SkuGetMethod
                         << QStringLiteral("下载订单%1的商品sku信息失败：系统繁忙").arg(order)
                         << QStringLiteral("下载订单%1的商品sku信息失败").arg(order);
}

// The marketplace's reason comes with the failed cycle's status; an SKU's
// failure is told and logged at each attempt.
void tst_OrderDownloadThreads::failedAttemptsAreToldWithTheirReason()
{
    QFETCH(QByteArray, method);
    QFETCH(QString, reason);
    QFETCH(QString, attemptStatus);
    // An SKU no earlier test has put into the process's cache.
    FakeOrderService::Order order = FakeOrderService::WaitingOrder(kFirstOrder, 0);
    // Counts from 3980000, apart from the 3990000 range of unansweredOrderStaysQueued(), so
    // neither test meets SKUs cached by the other.
    static qint64 unseenSku = 3980000;
    order.fields.insert("item_info_list", QJsonArray{QJsonObject{{"sku_id", QString::number(++unseenSku)}}});
    m_env.Orders().AddOrder(order);
    QVERIFY(Orders()->AddToDownloadQueue({kFirstOrder}));
    m_env.Orders().Failures().Fail(method, "3", QStringLiteral("系统繁忙"));
    DownloadOrderThread cycle;
    cycle.SetPauses(kLongPause, kShortRest);
    QSignalSpy status(&cycle, &DownloadOrderThread::DownLoadStatusChangeFromOperatorSignal);
    LogCapture log;
    QVERIFY(log.IsValid());

    QVERIFY(RunCycle(cycle));

    // The last status is the stop text, so the failed cycle's text is the one before it.
    QCOMPARE(status.at(status.size() - 2).first().toString(), kRetryLater + reason);
    if (!attemptStatus.isEmpty()) {
        // One text for each of the three attempts the cycle makes.
        QCOMPARE(status.count({attemptStatus}), 3);
        QVERIFY2(log.Has("ERROR", "trade", attemptStatus), log.Text().constData());
    }
}

// A server that refuses every order hears three attempts a cycle, not three
// for each order.
void tst_OrderDownloadThreads::thirdFailedAttemptEndsTheCycle()
{
    m_env.Orders().AddWaitingOrders(3, kFirstOrder);
    QVERIFY(Orders()->AddToDownloadQueue({kFirstOrder, kFirstOrder + 1, kFirstOrder + 2}));
    m_env.Orders().Failures().Fail(FakeOrderService::OrderGetMethod, "40", QStringLiteral("参数格式错误"));
    DownloadOrderThread cycle;
    cycle.SetPauses(kLongPause, kShortRest);

    QVERIFY(RunCycle(cycle));

    // All three attempts go to the first order; the other two are not even asked for, and all
    // three stay queued.
    QCOMPARE(OrdersAsked(m_env.Gateway().CallsOf(FakeOrderService::OrderGetMethod)),
             (QList<qint64>{kFirstOrder, kFirstOrder, kFirstOrder}));
    QCOMPARE(m_env.Queue().size(), 3);
}

// Three attempts end the cycle; the next one downloads the others first.
void tst_OrderDownloadThreads::failingOrderLetsTheOthersThrough()
{
    FakeOrderService::Order empty = FakeOrderService::WaitingOrder(kFirstOrder, 0);
    empty.fields.insert(QStringLiteral("item_info_list"), QJsonArray());
    m_env.Orders().AddOrder(empty);
    m_env.Orders().AddWaitingOrders(2, kFirstOrder + 1);
    QVERIFY(Orders()->AddToDownloadQueue({kFirstOrder, kFirstOrder + 1, kFirstOrder + 2}));
    DownloadOrderThread cycle;
    // The short first pause lets a second cycle follow by itself. RunCycle() would stop the thread
    // after the first, so the test starts it directly.
    cycle.SetPauses(300, kShortRest);
    QSignalSpy status(&cycle, &DownloadOrderThread::DownLoadStatusChangeFromOperatorSignal);
    cycle.Start(DownloadWindow::KeptStart(1));

    QTRY_COMPARE_WITH_TIMEOUT(FailedCycles(status), 2, 10000);
    cycle.Stop();

    QCOMPARE(m_env.Queue(), QList<qint64>{kFirstOrder});
    QCOMPARE(m_env.Db().Scalar("SELECT COUNT(*) FROM order_data").toInt(), 2);
    // A third cycle may have begun before the stop.
    QCOMPARE(OrdersAsked(m_env.Gateway().CallsOf(FakeOrderService::OrderGetMethod)).mid(0, 8),
             (QList<qint64>{kFirstOrder, kFirstOrder, kFirstOrder, kFirstOrder + 1, kFirstOrder + 2, kFirstOrder,
                            kFirstOrder, kFirstOrder}));
}

// The worker goes on by itself: what is queued during the pause is
// downloaded by the next cycle.
void tst_OrderDownloadThreads::nextCycleFollowsThePause()
{
    m_env.Orders().AddWaitingOrders(2, kFirstOrder);
    // Both orders wait at the service, but only this one is queued. The first cycle works from the
    // queue, so the second order is not touched before it is queued below.
    QVERIFY(Orders()->AddToDownloadQueue({kFirstOrder}));
    DownloadOrderThread cycle;
    cycle.SetPauses(300, kShortRest);
    QSignalSpy status(&cycle, &DownloadOrderThread::DownLoadStatusChangeFromOperatorSignal);
    HandedOverOrders saved(&cycle, &DownloadOrderThread::OneOrderFineshedSignal);
    cycle.Start(DownloadWindow::KeptStart(1));
    QTRY_COMPARE_WITH_TIMEOUT(saved.Ids().size(), 1, 10000);
    // The first order has just been handed over, so this one comes too late for the first cycle's
    // list and is left to the next.
    QVERIFY(Orders()->AddToDownloadQueue({kFirstOrder + 1}));

    QTRY_COMPARE_WITH_TIMEOUT(saved.Ids().size(), 2, 10000);
    cycle.Stop();

    QCOMPARE(saved.Ids().at(1), kFirstOrder + 1);
    QVERIFY(m_env.Queue().isEmpty());
    QCOMPARE(status.count({QStringLiteral("下载完成")}), 2);
}

// The next cycle searches although the given-up order is still queued, and
// tries it again after the new one.
void tst_OrderDownloadThreads::givenUpOrderHoldsUpNoNewOrder()
{
    FakeOrderService::Order empty = FakeOrderService::WaitingOrder(kFirstOrder, 0);
    empty.fields.insert(QStringLiteral("item_info_list"), QJsonArray());
    m_env.Orders().AddOrder(empty);
    QVERIFY(Orders()->AddToDownloadQueue({kFirstOrder}));
    DownloadOrderThread cycle;
    cycle.SetPauses(300, kShortRest);
    QSignalSpy status(&cycle, &DownloadOrderThread::DownLoadStatusChangeFromOperatorSignal);
    HandedOverOrders saved(&cycle, &DownloadOrderThread::OneOrderFineshedSignal);
    cycle.Start(DownloadWindow::KeptStart(1));
    QTRY_VERIFY_WITH_TIMEOUT(FailedCycles(status) == 1, 10000);
    // Added at the service and not to the queue, so only a new search can bring it in.
    m_env.Orders().AddWaitingOrders(1, kFirstOrder + 1);

    QTRY_COMPARE_WITH_TIMEOUT(FailedCycles(status), 2, 10000);
    cycle.Stop();

    QCOMPARE(saved.Ids().size(), 1);
    QCOMPARE(saved.Ids().first(), kFirstOrder + 1);
    QCOMPARE(m_env.Queue(), QList<qint64>{kFirstOrder});
    const int newOrder = status.indexOf({QStringLiteral("正在下载：订单 %1……").arg(kFirstOrder + 1)});
    // The status right after the new order's text names the given-up order, which shows the
    // sequence within the second cycle.
    QCOMPARE(status.at(newOrder + 1).first().toString(), QStringLiteral("正在下载：订单 %1……").arg(kFirstOrder));
}

// Fast orders: the first order's text, then a few a second, and the last
// order's text right before the cycle's end.
void tst_OrderDownloadThreads::progressTextsAreSpacedOut()
{
    const int orders = 200;
    m_env.Orders().AddWaitingOrders(orders, kFirstOrder);
    DownloadOrderThread cycle;
    QObject context;
    QStringList texts;
    // The context object belongs to the test's thread, so the lambda runs there even when the
    // worker emits the signal, and texts needs no lock.
    connect(&cycle, &DownloadOrderThread::DownLoadStatusChangeFromOperatorSignal, &context,
            [&texts](const QString &text) { texts << text; });
    QElapsedTimer clock;
    clock.start();

    QVERIFY(RunCycle(cycle));

    const qint64 elapsed = clock.elapsed();
    QCOMPARE(lastCycle, QStringLiteral("下载%1个订单").arg(orders));
    const QString progress = QStringLiteral("正在下载：订单 %1……");
    // Keeps only the texts that name an order by its number, without the search, end and stop
    // texts.
    const QStringList paced = texts.filter(QRegularExpression(QStringLiteral("^正在下载：订单 \\d+……$")));
    QVERIFY(!paced.isEmpty());
    QCOMPARE(paced.first(), progress.arg(kFirstOrder));
    const int end = texts.indexOf(QStringLiteral("下载完成"));
    QVERIFY(end > 0);
    // The last order's text may be held back by the spacing; it has to go out before the end text,
    // or the display would finish on an older order.
    QCOMPARE(texts.at(end - 1), progress.arg(kFirstOrder + orders - 1));
    // The first, one per interval after it, and the last held back.
    QVERIFY2(paced.size() <= 2 + elapsed / Zentrova::utils::TextPace::kIntervalMs,
             qPrintable(QStringLiteral("%1 texts in %2 ms").arg(paced.size()).arg(elapsed)));
}

// An order whose answer keeps the worker waiting is named within the
// interval, although the order before it was named a moment earlier.
void tst_OrderDownloadThreads::heldProgressGoesWhileTheAnswerIsAwaited()
{
    m_env.Orders().AddWaitingOrders(2, kFirstOrder);
    // The first order's print data is answered and the second order's is not, so the worker hangs
    // right after two progress texts in quick succession.
    m_env.Orders().Failures().StallFrom(FakeOrderService::PrintDataMethod, 2);
    DownloadOrderThread cycle;
    // Longer than the waits below, so the held text cannot be released by the request timing out.
    cycle.SetTimeOut(60000);
    QSignalSpy status(&cycle, &DownloadOrderThread::DownLoadStatusChangeFromOperatorSignal);
    cycle.Start(DownloadWindow::KeptStart(1));
    // From here on the worker is waiting for the second order's print data.
    QTRY_COMPARE_WITH_TIMEOUT(m_env.Gateway().CallsOf(FakeOrderService::PrintDataMethod).size(), 2, 10000);

    QTRY_VERIFY_WITH_TIMEOUT(status.contains({QStringLiteral("正在下载：订单 %1……").arg(kFirstOrder + 1)}), 10000);

    cycle.Stop();
    // A stop during a request is not reported as a failed cycle.
    QCOMPARE(FailedCycles(status), 0);
}

void tst_OrderDownloadThreads::stopCutsThePauseShort()
{
    DownloadOrderThread cycle;
    QSignalSpy status(&cycle, &DownloadOrderThread::DownLoadStatusChangeFromOperatorSignal);
    QSignalSpy stopped(&cycle, &DownloadOrderThread::DownloadOrderStopSignal);
    cycle.Start(DownloadWindow::KeptStart(1));
    // The second status says that there is nothing to download, so the worker has reached its
    // pause when Stop() is called.
    QTRY_COMPARE_WITH_TIMEOUT(status.size(), 2, 10000);
    QElapsedTimer clock;
    clock.start();

    cycle.Stop();

    QVERIFY2(clock.elapsed() < kCutShortMs, qPrintable(QString::number(clock.elapsed())));
    // Checked without waiting: the stop signal and the stop text must have arrived by the time
    // Stop() returns.
    QCOMPARE(stopped.size(), 1);
    QCOMPARE(status.last().first().toString(), QStringLiteral("停止下载"));
    QCOMPARE(cycle.GetState(), QStringLiteral("停止下载"));
}

void tst_OrderDownloadThreads::stopCutsTheStalledRequestShort_data()
{
    QTest::addColumn<QByteArray>("stalled");
    QTest::newRow("order") << FakeOrderService::OrderGetMethod;
    QTest::newRow("print data") << FakeOrderService::PrintDataMethod;
}

void tst_OrderDownloadThreads::stopCutsTheStalledRequestShort()
{
    QFETCH(QByteArray, stalled);
    m_env.Orders().AddWaitingOrders(3, kFirstOrder);
    m_env.Orders().Failures().Stall(stalled);
    DownloadOrderThread cycle;
    QSignalSpy finished(&cycle, &DownloadOrderThread::TaskFinished);
    QSignalSpy stopped(&cycle, &DownloadOrderThread::DownloadOrderStopSignal);
    cycle.Start(DownloadWindow::KeptStart(1));
    // Stopping only after the stalled call has reached the gateway makes sure that Stop()
    // interrupts a request in progress and not an earlier step.
    QTRY_VERIFY_WITH_TIMEOUT(!m_env.Gateway().CallsOf(stalled).isEmpty(), 10000);
    QElapsedTimer clock;
    clock.start();

    cycle.Stop();

    QVERIFY2(clock.elapsed() < kCutShortMs, qPrintable(QString::number(clock.elapsed())));
    // TaskFinished may need the event loop to arrive, hence the waiting form; the stop signal is
    // expected at once.
    QTRY_COMPARE(finished.size(), 1);
    QCOMPARE(stopped.size(), 1);
    QCOMPARE(cycle.GetState(), QStringLiteral("停止下载"));
    // The search had queued all three orders, and the interrupted one stays with the rest, so the
    // next start can download them.
    QCOMPARE(m_env.Queue().size(), 3);
    // After the stop the worker neither repeats the order nor goes on to the next. The count is
    // one in the print data row too, where the order itself was answered.
    QCOMPARE(m_env.Gateway().CallsOf(FakeOrderService::OrderGetMethod).size(), 1);
}

// Runs on QCoreApplication, so no display is needed. The .moc include after it is required because
// the Q_OBJECT class is declared in a .cpp.
QTEST_GUILESS_MAIN(tst_OrderDownloadThreads)
#include "tst_OrderDownloadThreads.moc"
