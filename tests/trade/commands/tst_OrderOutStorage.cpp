#include "TradePlugin/Database/TradeDatabaseMgr.h"
#include "TradePlugin/commands/OrderOutStorage.h"
#include "support/AwbTemplateEnv.h"
#include "trade/TradeRequestEnv.h"

#include <QtTest>

#include <memory>

using Zentrova::test::AwbTemplateEnv;
using Zentrova::test::FakeOrderService;
using Zentrova::test::FakeShippingService;
using Zentrova::test::TradeRequestEnv;
using Zentrova::utils::entity::OrderDataEntity;
using namespace Zentrova::trade;

namespace {

const qint64 kFirst = 86000001;
const QString kTemplate = QStringLiteral("演示快递");

QSharedPointer<Zentrova::database::TradeInterface> Orders()
{
    return Zentrova::database::TradeDatabaseMgr::Instance()->GetTradeDb();
}

void StoreOrders(TradeRequestEnv &env, int count)
{
    for (int i = 0; i < count; ++i) {
        OrderDataEntity order;
        order.SetOrderId(kFirst + i);
        order.SetOrderState(0);
        bool existed = false;
        QVERIFY(Orders()->SaveOrder(&order, existed, false));
        env.Orders().AddOrder(FakeOrderService::WaitingOrder(kFirst + i, i));
    }
}

int StoredState(TradeRequestEnv &env, qint64 orderId)
{
    return env.Db().Scalar(QStringLiteral("SELECT order_state FROM order_data WHERE order_id = %1").arg(orderId)).toInt();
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

private:
    TradeRequestEnv m_env;
    std::unique_ptr<AwbTemplateEnv> m_templates;
};

void tst_OrderOutStorage::initTestCase()
{
    QVERIFY(m_env.Start());
    m_templates = std::make_unique<AwbTemplateEnv>();
    QVERIFY(AwbTemplateEnv::WriteScript(m_templates->UserTemplatesDir(), kTemplate, AwbTemplateEnv::DemoScript));
}

void tst_OrderOutStorage::init()
{
    QVERIFY(m_env.Reset());
}

void tst_OrderOutStorage::shipsTheBatchAndStoresWhatEachShippedWith()
{
    StoreOrders(m_env, 4);
    m_env.Orders().Shipping().FailOrder(kFirst + 3, "10400007", QStringLiteral("订单已删除"));
    const QList<OrderOutStorage::Outcome> outcomes = OrderOutStorage(2).Ship(
        {kFirst, kFirst + 1, kFirst + 2, kFirst + 3}, 5, QStringLiteral("DEMO000100"), kTemplate);
    QCOMPARE(outcomes.size(), 4);
    const QStringList expected{"DEMO000100", "DEMO000101", "DEMO000102"};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(outcomes[i].state, 1);
        QCOMPARE(outcomes[i].waybill, expected[i]);
        int logisticsId = 0;
        QString waybill;
        QVERIFY(Orders()->GetWaybill(kFirst + i, logisticsId, waybill));
        QCOMPARE(waybill, expected[i]);
        QCOMPARE(logisticsId, 5);
        QCOMPARE(StoredState(m_env, kFirst + i), 1);
        QCOMPARE(m_env.Orders().FindOrder(kFirst + i)->fields.value(QStringLiteral("waybill")).toString(), expected[i]);
    }
    QCOMPARE(outcomes[3].state, 3);
    QCOMPARE(outcomes[3].error, QStringLiteral("订单已删除"));
    QCOMPARE(StoredState(m_env, kFirst + 3), 3);
    QCOMPARE(m_env.Orders().Shipping().Shipments().value(0).method, FakeShippingService::QsbOutStorageMethod);
}

void tst_OrderOutStorage::overseasOutStorageStoresTheState()
{
    StoreOrders(m_env, 2);
    m_env.Orders().Shipping().FailOrder(kFirst + 1, "10400001", QStringLiteral("已出库"));
    const QList<OrderOutStorage::Outcome> outcomes = OrderOutStorage(911).ShipOverseas({kFirst, kFirst + 1});
    QCOMPARE(outcomes.size(), 2);
    QCOMPARE(outcomes[0].state, 1);
    QCOMPARE(outcomes[1].state, 2);
    QCOMPARE(StoredState(m_env, kFirst), 1);
    QCOMPARE(StoredState(m_env, kFirst + 1), 2);
}

void tst_OrderOutStorage::waybillUpdateIsStoredOnlyWhenAccepted()
{
    StoreOrders(m_env, 2);
    m_env.Orders().Shipping().FailOrder(kFirst + 1, "10400099", QStringLiteral("运单不符"));
    QString error;
    QVERIFY(OrderOutStorage(0).UpdateWaybill(kFirst, 7, QStringLiteral("SF9"), error));
    QVERIFY(!OrderOutStorage(5).UpdateWaybill(kFirst + 1, 7, QStringLiteral("SF8"), error));
    QCOMPARE(error, QStringLiteral("订单%1 更新运单号失败，原因：运单不符").arg(kFirst + 1));
    QVERIFY(!OrderOutStorage(3).UpdateWaybill(kFirst, 7, QStringLiteral("SF7"), error));
    int logisticsId = 0;
    QString waybill;
    QVERIFY(Orders()->GetWaybill(kFirst, logisticsId, waybill));
    QCOMPARE(waybill, QStringLiteral("SF9"));
    QCOMPARE(logisticsId, 7);
    QVERIFY(Orders()->GetWaybill(kFirst + 1, logisticsId, waybill));
    QVERIFY(waybill != QStringLiteral("SF8"));
}

QTEST_GUILESS_MAIN(tst_OrderOutStorage)
#include "tst_OrderOutStorage.moc"
