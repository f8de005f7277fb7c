/*
 * Checks how waybill numbers are fetched, given to orders and sent to the platform as parcels. A
 * run first needs the contract code, then fetches numbers in groups of at most 100, then sends a
 * parcel for each stored order and keeps its number in the database. The tests call this directly
 * through LangangExpress and once through the worker that reports by signal. What was sent is read
 * back from the calls and parcels recorded by the fake services, which are reset before each test.
 */
#include "TradePlugin/Database/TradeDatabaseMgr.h"
#include "TradePlugin/commands/LangangExpress.h"
#include "TradePlugin/download/LangangExpressThread.h"
#include "common/network/http/SyncHttpRequest.h"
#include "support/FakeApiCall.h"
#include "trade/TradeRequestEnv.h"

#include <QSignalSpy>
#include <QtTest>

using Zentrova::test::FakeApiCall;
using Zentrova::test::FakeLogisticsService;
using Zentrova::test::FakeOrderService;
using Zentrova::test::TradeRequestEnv;
using Zentrova::utils::entity::OrderDataEntity;
using namespace Zentrova::trade;

namespace {

const qint64 kFirst = 85000001;

QSharedPointer<Zentrova::database::TradeInterface> Orders()
{
    return Zentrova::database::TradeDatabaseMgr::Instance()->GetTradeDb();
}

// Stored cash on delivery with 120.00 to collect, and on the platform.
void StoreOrder(TradeRequestEnv &env, qint64 orderId)
{
    // The amount is in hundredths: 12000 here becomes the text 120.00 in the parcel. The quote in
    // the name shows whether the request escapes it properly.
    OrderDataEntity order;
    order.SetOrderId(orderId);
    order.SetOrderState(0);
    order.SetPayType(1);
    order.SetShouldPay(12000);
    order.SetFullname(QStringLiteral("李\"四"));
    order.SetFullAddress(QStringLiteral("杭州市文三路1号"));
    bool existed = false;
    // A failed check leaves only this helper. The calling test is marked as failed but runs on.
    QVERIFY(Orders()->SaveOrder(&order, existed, false));
    env.Orders().AddOrder(FakeOrderService::WaitingOrder(orderId, 0));
}

// Gives the group sizes in the order of the calls, as the text the request carried. 250 orders
// give 100, 100, 50.
QStringList AskedCounts(TradeRequestEnv &env)
{
    QStringList counts;
    for (const FakeApiCall &call : env.Gateway().CallsOf(FakeOrderService::WaybillCodesMethod))
        counts << call.ParamJsonObject().value(QStringLiteral("preNum")).toString();
    return counts;
}

} // namespace

class tst_LangangExpress : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void runsOfAtMostAHundred_data();
    void runsOfAtMostAHundred();
    void twoOrdersGetNumbersAndParcelsAfterOneAmountMismatch();
    void numbersAreFetchedInRunsForManyOrders();
    void noContractCodeSendsNothing();
    void workerShipsAndReports();

private:
    TradeRequestEnv m_env;
};

void tst_LangangExpress::initTestCase()
{
    QVERIFY(m_env.Start());
}

void tst_LangangExpress::init()
{
    QVERIFY(m_env.Reset());
}

void tst_LangangExpress::runsOfAtMostAHundred_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<int>>("runs");
    // No orders means no group at all, not one group of size 0.
    QTest::newRow("none") << 0 << QList<int>();
    QTest::newRow("one") << 1 << QList<int>{1};
    QTest::newRow("a hundred") << 100 << QList<int>{100};
    // An exact multiple of 100 leaves no empty group at the end.
    QTest::newRow("two hundred") << 200 << QList<int>{100, 100};
    QTest::newRow("250") << 250 << QList<int>{100, 100, 50};
}

void tst_LangangExpress::runsOfAtMostAHundred()
{
    QFETCH(int, count);
    QFETCH(QList<int>, runs);
    QCOMPARE(LangangExpress::RunSizes(count), runs);
}

void tst_LangangExpress::twoOrdersGetNumbersAndParcelsAfterOneAmountMismatch()
{
    StoreOrder(m_env, kFirst);
    StoreOrder(m_env, kFirst + 1);
    // The platform turns down the amount of the second order once and holds 66.60 for it instead
    // of the stored 120.00, so the command has to ask for the amount and send again.
    m_env.Orders().Logistics().RefuseAmountOnce(QString::number(kFirst + 1));
    m_env.Orders().SetAmountPayable(kFirst + 1, 66.6);
    Zentrova::network::http::SyncHttpRequest exchange;
    LangangExpress express(exchange);
    QList<LangangExpress::Outcome> outcomes;
    QString error;

    QVERIFY(express.Run({kFirst, kFirst + 1}, outcomes, error));

    QCOMPARE(outcomes.size(), 2);
    QVERIFY(outcomes.at(0).sent);
    QVERIFY2(outcomes.at(1).sent, qPrintable(outcomes.at(1).error));
    // One request covers both numbers, and the repeated parcel keeps the number it has instead of
    // fetching another.
    QCOMPARE(AskedCounts(m_env), QStringList{QStringLiteral("2")});
    // Two orders make three calls: one for the first order, the refused one for the second, and
    // its repeat.
    QCOMPARE(m_env.Gateway().CallsOf(FakeOrderService::SendParcelMethod).size(), 3);
    // The amount is asked only for the refused order; the first one goes out with the stored
    // amount.
    QCOMPARE(m_env.ServiceServer().CallsOf(FakeOrderService::ShouldPayMethod).size(), 1);
    const auto parcels = m_env.Orders().Logistics().Parcels();
    QCOMPARE(parcels.value(QString::number(kFirst)).value("collectionMoney").toString(), QStringLiteral("120.00"));
    QCOMPARE(parcels.value(QString::number(kFirst + 1)).value("collectionMoney").toString(), QStringLiteral("66.60"));
    QCOMPARE(parcels.value(QString::number(kFirst)).value("receiveName").toString(), QStringLiteral("李\"四"));
    QCOMPARE(parcels.value(QString::number(kFirst)).value("customerCode").toString(), FakeLogisticsService::ContractCode);
    int logisticsId = 0;
    QString waybill;
    // The number has to be the same in three places: the outcome, the database row and the parcel
    // on the platform.
    QVERIFY(Orders()->GetWaybill(kFirst + 1, logisticsId, waybill));
    QCOMPARE(logisticsId, 2087);
    QCOMPARE(waybill, outcomes.at(1).waybill);
    QCOMPARE(parcels.value(QString::number(kFirst + 1)).value("deliveryId").toString(), waybill);
}

// The orders are not stored: only the numbers are fetched.
void tst_LangangExpress::numbersAreFetchedInRunsForManyOrders()
{
    QList<qint64> orderIds;
    for (int i = 0; i < 250; ++i)
        orderIds << kFirst + i;
    Zentrova::network::http::SyncHttpRequest exchange;
    LangangExpress express(exchange);
    QList<LangangExpress::Outcome> outcomes;
    QString error;

    // Run succeeds although no order could be sent. Failures of single orders are told by their
    // outcomes, not by the return value.
    QVERIFY(express.Run(orderIds, outcomes, error));

    QCOMPARE(AskedCounts(m_env), (QStringList{"100", "100", "50"}));
    QCOMPARE(outcomes.size(), 250);
    // The 250th order gets the 250th number, so the numbers stay in the order of the ids across
    // the three requests.
    QCOMPARE(outcomes.last().waybill, QStringLiteral("LG80000000250"));
    QVERIFY(!outcomes.last().sent);
}

void tst_LangangExpress::noContractCodeSendsNothing()
{
    StoreOrder(m_env, kFirst);
    m_env.Orders().Failures().Fail(FakeOrderService::CustomerCodeMethod, "8", QStringLiteral("未签约"));
    Zentrova::network::http::SyncHttpRequest exchange;
    LangangExpress express(exchange);
    QList<LangangExpress::Outcome> outcomes;
    QString error;

    // Without the contract code the whole run fails: the platform's text becomes the error, there
    // are no outcomes, and no number is used up because none is asked for.
    QVERIFY(!express.Run({kFirst}, outcomes, error));

    QCOMPARE(error, QStringLiteral("未签约"));
    QVERIFY(outcomes.isEmpty());
    QVERIFY(m_env.Gateway().CallsOf(FakeOrderService::WaybillCodesMethod).isEmpty());
}

void tst_LangangExpress::workerShipsAndReports()
{
    StoreOrder(m_env, kFirst);
    LangangExpressThread worker;
    worker.SetOrders({kFirst});
    QSignalSpy finished(&worker, &LangangExpressThread::TaskFinished);

    worker.StartTask(1);

    // The outcomes and the state text are read only after TaskFinished, since the work ends some
    // time after StartTask returns.
    QVERIFY(finished.wait(5000));
    QCOMPARE(worker.Outcomes().size(), 1);
    QVERIFY(worker.Outcomes().first().sent);
    QCOMPARE(worker.GetState(), QStringLiteral("岚港快递：1个订单取得运单号并回传"));
}

QTEST_GUILESS_MAIN(tst_LangangExpress)
#include "tst_LangangExpress.moc"
