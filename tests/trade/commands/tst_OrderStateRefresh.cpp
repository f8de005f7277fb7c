/*
 * Checks how the state of one order is fetched again from the order service and stored. The
 * database starts with the order in state 0 while the fake service already has it as shipped, so a
 * refresh that works must change the row and one that fails must not. The answer arrives later
 * through the Finished signal with order id, success and text, so each test attaches its spy,
 * calls Start() and then waits.
 */
#include "TradePlugin/Database/TradeDatabaseMgr.h"
#include "TradePlugin/commands/OrderStateRefresh.h"
#include "trade/TradeRequestEnv.h"

#include <QSignalSpy>
#include <QtTest>

using Zentrova::test::FakeOrderService;
using Zentrova::test::TradeRequestEnv;
using Zentrova::utils::entity::OrderDataEntity;
using namespace Zentrova::trade;

namespace {

// The id after this one, 84000002, is unknown to the service and is written out in an expected
// text below.
const qint64 kOrder = 84000001;

QSharedPointer<Zentrova::database::TradeInterface> Orders()
{
    return Zentrova::database::TradeDatabaseMgr::Instance()->GetTradeDb();
}

} // namespace

class tst_OrderStateRefresh : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void storesTheStateAndWaybillOfNow();
    void failureStoresNothing_data();
    void failureStoresNothing();

private:
    TradeRequestEnv m_env;
};

void tst_OrderStateRefresh::initTestCase()
{
    QVERIFY(m_env.Start());
}

// The order is stored waiting for out-storage; the platform has shipped it.
void tst_OrderStateRefresh::init()
{
    // Comes first, so that the order saved and the one added to the service below belong to this
    // test alone.
    QVERIFY(m_env.Reset());
    OrderDataEntity order;
    order.SetOrderId(kOrder);
    order.SetOrderState(0);
    bool existed = false;
    QVERIFY(Orders()->SaveOrder(&order, existed, false));
    FakeOrderService::Order shipped = FakeOrderService::WaitingOrder(kOrder, 0);
    shipped.state = QStringLiteral("WAIT_GOODS_RECEIVE_CONFIRM");
    // The service sends the carrier id as text; it is stored as the number 467.
    shipped.fields.insert("logistics_id", QStringLiteral("467"));
    shipped.fields.insert("waybill", QStringLiteral("JD88001"));
    m_env.Orders().AddOrder(shipped);
}

void tst_OrderStateRefresh::storesTheStateAndWaybillOfNow()
{
    OrderStateRefresh refresh;
    // Attached before Start(), so the signal cannot be missed.
    QSignalSpy finished(&refresh, &OrderStateRefresh::Finished);

    refresh.Start(kOrder);

    // wait() counts only signals that arrive while it runs, so this relies on Finished coming
    // after Start() has returned. It gives false after five seconds.
    QVERIFY(finished.wait(5000));
    // WAIT_GOODS_RECEIVE_CONFIRM is reported by its display text, and the database gets it as
    // state 8.
    QCOMPARE(finished.first(), (QList<QVariant>{kOrder, true, QStringLiteral("等待确认收货")}));
    OrderDataEntity stored;
    QVERIFY(Orders()->LoadOrder(kOrder, &stored));
    QCOMPARE(stored.GetOrderState(), qint16(8));
    QCOMPARE(stored.GetLogisticsId(), 467);
    QCOMPARE(stored.GetAwbNo(), QStringLiteral("JD88001"));
}

void tst_OrderStateRefresh::failureStoresNothing_data()
{
    QTest::addColumn<bool>("errorObject");
    QTest::addColumn<QString>("text");
    // An error object passes on the service's own words. For an unknown order the text is made on
    // this side and names the id.
    QTest::newRow("error object") << true << QStringLiteral("系统繁忙");
    QTest::newRow("unknown order") << false << QStringLiteral("订单84000002 信息获取失败");
}

void tst_OrderStateRefresh::failureStoresNothing()
{
    QFETCH(bool, errorObject);
    QFETCH(QString, text);
    if (errorObject)
        m_env.Orders().Failures().Fail(FakeOrderService::OrderGetMethod, "3", QStringLiteral("系统繁忙"));
    OrderStateRefresh refresh;
    QSignalSpy finished(&refresh, &OrderStateRefresh::Finished);
    const qint64 orderId = errorObject ? kOrder : kOrder + 1;

    refresh.Start(orderId);

    QVERIFY(finished.wait(5000));
    QCOMPARE(finished.first(), (QList<QVariant>{orderId, false, text}));
    OrderDataEntity stored;
    // Loaded by kOrder in both rows: even when another id was asked for, the stored order has to
    // remain at 0.
    QVERIFY(Orders()->LoadOrder(kOrder, &stored));
    QCOMPARE(stored.GetOrderState(), qint16(0));
}

QTEST_GUILESS_MAIN(tst_OrderStateRefresh)
#include "tst_OrderStateRefresh.moc"
