/*
 * Ships orders through OrderOutStorage against a fake shipping service and compares three places:
 * the returned outcomes, the order database and what the service received. The service and the
 * carrier template are set up once in initTestCase(), while init() resets the environment, so each
 * test stores its own waiting orders and then names the ones that are to fail. The user type given
 * to the constructor decides whether and how orders are sent.
 */
#include "TradePlugin/Database/TradeDatabaseMgr.h"
#include "TradePlugin/commands/OrderOutStorage.h"
#include "common/network/http/SyncHttpRequest.h"
#include "support/AwbTemplateEnv.h"
#include "trade/TradeRequestEnv.h"

#include <QtTest>

#include <memory>

using Zentrova::test::AwbTemplateEnv;
using Zentrova::test::FakeShippingService;
using Zentrova::test::TradeRequestEnv;
using namespace Zentrova::trade;

namespace {

// The stored orders count up from this id, so kFirst + 3 is the last of four.
const qint64 kFirst = 86000001;
const QString kTemplate = QStringLiteral("演示快递");

QSharedPointer<Zentrova::database::TradeInterface> Orders()
{
    return Zentrova::database::TradeDatabaseMgr::Instance()->GetTradeDb();
}

} // namespace

class tst_OrderOutStorage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void shipsTheBatchAndStoresWhatEachShippedWith();
    void overseasOutStorageStoresTheState();
    void waybillUpdateIsStoredOnlyWhenAccepted();
    void userTypeWithoutOutStorageSaysWhyAndSendsNothing_data();
    void userTypeWithoutOutStorageSaysWhyAndSendsNothing();
    void stopShipsNoFurtherOrder();

private:
    TradeRequestEnv m_env;
    Zentrova::network::http::SyncHttpRequest m_exchange;
    // A pointer because the environment is created in initTestCase(), after m_env has started; a
    // plain member would already be built together with the test object.
    std::unique_ptr<AwbTemplateEnv> m_templates;
};

void tst_OrderOutStorage::initTestCase()
{
    QVERIFY(m_env.Start());
    m_templates = std::make_unique<AwbTemplateEnv>();
    // Ship() is given this template by name, so it has to exist before the first test runs.
    QVERIFY(AwbTemplateEnv::WriteScript(m_templates->UserTemplatesDir(), kTemplate, AwbTemplateEnv::DemoScript));
}

void tst_OrderOutStorage::init()
{
    QVERIFY(m_env.Reset());
}

void tst_OrderOutStorage::shipsTheBatchAndStoresWhatEachShippedWith()
{
    QVERIFY(m_env.StoreWaitingOrders(kFirst, 4));
    // Only the fourth order is refused. This code ends in state 3, whereas 10400001 in the
    // overseas test ends in state 2.
    m_env.Orders().Shipping().FailOrder(kFirst + 3, "10400007", QStringLiteral("订单已删除"));
    QList<OrderOutStorage::Outcome> outcomes;
    QList<qint64> heard;
    QString error;
    OrderOutStorage outStorage(2, m_exchange);
    // Hears of each order in the sequence of the batch, the refused one included.
    outStorage.SetListener([&](const OrderOutStorage::Outcome &outcome) { heard << outcome.orderId; });
    // True although one order is refused: the result speaks for the batch, and a single refusal is
    // found in that order's outcome.
    QVERIFY(outStorage.Ship({kFirst, kFirst + 1, kFirst + 2, kFirst + 3}, 5, QStringLiteral("DEMO000100"), kTemplate,
                            outcomes, error));
    QCOMPARE(outcomes.size(), 4);
    QCOMPARE(heard, (QList<qint64>{kFirst, kFirst + 1, kFirst + 2, kFirst + 3}));
    // The waybill number counts up by one per order and keeps its leading zeros: DEMO000100,
    // DEMO000101, DEMO000102.
    const QStringList expected{"DEMO000100", "DEMO000101", "DEMO000102"};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(outcomes[i].state, 1);
        QCOMPARE(outcomes[i].waybill, expected[i]);
        int logisticsId = 0;
        QString waybill;
        QVERIFY(Orders()->GetWaybill(kFirst + i, logisticsId, waybill));
        QCOMPARE(waybill, expected[i]);
        QCOMPARE(logisticsId, 5);
        QCOMPARE(m_env.StoredState(kFirst + i), 1);
        // The service has to hold the same waybill as the database, otherwise the parcel and the
        // stored order would no longer match.
        QCOMPARE(m_env.Orders().FindOrder(kFirst + i)->fields.value(QStringLiteral("waybill")).toString(), expected[i]);
    }
    QCOMPARE(outcomes[3].state, 3);
    QCOMPARE(outcomes[3].error, QStringLiteral("订单已删除"));
    QCOMPARE(m_env.StoredState(kFirst + 3), 3);
    // User type 2 ships through the QSB method.
    QCOMPARE(m_env.Orders().Shipping().Shipments().value(0).method, FakeShippingService::QsbOutStorageMethod);
}

void tst_OrderOutStorage::overseasOutStorageStoresTheState()
{
    QVERIFY(m_env.StoreWaitingOrders(kFirst, 2));
    m_env.Orders().Shipping().FailOrder(kFirst + 1, "10400001", QStringLiteral("已出库"));
    // The overseas way takes neither waybill nor template, only the order ids, and returns its
    // outcomes directly.
    const QList<OrderOutStorage::Outcome> outcomes = OrderOutStorage(911, m_exchange).ShipOverseas({kFirst, kFirst + 1});
    QCOMPARE(outcomes.size(), 2);
    QCOMPARE(outcomes[0].state, 1);
    QCOMPARE(outcomes[1].state, 2);
    QCOMPARE(m_env.StoredState(kFirst), 1);
    QCOMPARE(m_env.StoredState(kFirst + 1), 2);
}

void tst_OrderOutStorage::waybillUpdateIsStoredOnlyWhenAccepted()
{
    QVERIFY(m_env.StoreWaitingOrders(kFirst, 2));
    m_env.Orders().Shipping().FailOrder(kFirst + 1, "10400099", QStringLiteral("运单不符"));
    QString error;
    // Three user types in turn: with 0 the update is accepted, with 5 the service refuses the
    // second order, and with 3 it fails even for the order that was accepted before.
    QVERIFY(OrderOutStorage(0, m_exchange).UpdateWaybill(kFirst, 7, QStringLiteral("SF9"), error));
    QVERIFY(!OrderOutStorage(5, m_exchange).UpdateWaybill(kFirst + 1, 7, QStringLiteral("SF8"), error));
    // The message joins the order id with the reason given by the service.
    QCOMPARE(error, QStringLiteral("订单%1 更新运单号失败，原因：运单不符").arg(kFirst + 1));
    QVERIFY(!OrderOutStorage(3, m_exchange).UpdateWaybill(kFirst, 7, QStringLiteral("SF7"), error));
    int logisticsId = 0;
    QString waybill;
    // Still SF9 and 7, so the later attempt with SF7 has not overwritten what was accepted.
    QVERIFY(Orders()->GetWaybill(kFirst, logisticsId, waybill));
    QCOMPARE(waybill, QStringLiteral("SF9"));
    QCOMPARE(logisticsId, 7);
    QVERIFY(Orders()->GetWaybill(kFirst + 1, logisticsId, waybill));
    QVERIFY(waybill != QStringLiteral("SF8"));
}

void tst_OrderOutStorage::userTypeWithoutOutStorageSaysWhyAndSendsNothing_data()
{
    QTest::addColumn<int>("userType");
    QTest::newRow("1") << 1;
    QTest::newRow("3") << 3;
    QTest::newRow("-1") << -1;
}

void tst_OrderOutStorage::userTypeWithoutOutStorageSaysWhyAndSendsNothing()
{
    QFETCH(int, userType);
    QVERIFY(m_env.StoreWaitingOrders(kFirst, 2));
    QList<OrderOutStorage::Outcome> outcomes;
    QString error;
    // Refused for the whole batch before anything is sent: no outcome, no shipment, and the order
    // remains in state 0.
    QVERIFY(!OrderOutStorage(userType, m_exchange)
                 .Ship({kFirst, kFirst + 1}, 5, QStringLiteral("DEMO000100"), kTemplate, outcomes, error));
    QCOMPARE(error, QStringLiteral("此用户类型（%1）不能出库").arg(userType));
    QVERIFY(outcomes.isEmpty());
    QVERIFY(m_env.Orders().Shipping().Shipments().isEmpty());
    QCOMPARE(m_env.StoredState(kFirst), 0);
}

void tst_OrderOutStorage::stopShipsNoFurtherOrder()
{
    QVERIFY(m_env.StoreWaitingOrders(kFirst, 2));
    QList<OrderOutStorage::Outcome> outcomes;
    QString error;
    OrderOutStorage outStorage(0, m_exchange);
    // Requested before the batch starts, the stop already holds for its first order. Ship() still
    // returns true, as stopping is no error, and it does not clear the request, so ShipOverseas()
    // on the same object sends nothing either.
    outStorage.RequestStop();
    QVERIFY(outStorage.Ship({kFirst, kFirst + 1}, 5, QStringLiteral("DEMO000100"), kTemplate, outcomes, error));
    QVERIFY(outcomes.isEmpty());
    QVERIFY(outStorage.ShipOverseas({kFirst}).isEmpty());
    QVERIFY(m_env.Orders().Shipping().Shipments().isEmpty());
}

QTEST_GUILESS_MAIN(tst_OrderOutStorage)
#include "tst_OrderOutStorage.moc"
