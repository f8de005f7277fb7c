/*
 * Ships stored orders through the worker thread against a fake service and checks the final state
 * text, the signals and the state stored for each order. A test stores waiting orders, hands the
 * thread their ids and the waybill, and only then calls StartTask(); it ends by waiting for
 * TaskFinished or by stopping the thread. The environment is started once and reset before each
 * test, so the same ids can be used again.
 */
#include "TradePlugin/download/OrderOutStorageThread.h"
#include "support/FakeApiReply.h"
#include "trade/TradeRequestEnv.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QtTest>

using Zentrova::test::FakeApiReply;
using Zentrova::test::FakeHttpResponse;
using Zentrova::test::TradeRequestEnv;
using namespace Zentrova::trade;

namespace {

const qint64 kFirst = 87000001;

} // namespace

// The out-storage in its worker: the fake service answers in the test's
// thread while the worker waits in its own, with its own database connection.
class tst_OrderOutStorageThread : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void shipsInTheWorkerAndReportsEachOrder();
    void userTypeWithoutOutStorageEndsWithTheReason();
    void stopCutsTheHeldAnswerShortAndKeepsTheState();

private:
    TradeRequestEnv m_env;
};

void tst_OrderOutStorageThread::initTestCase()
{
    QVERIFY(m_env.Start());
}

void tst_OrderOutStorageThread::init()
{
    QVERIFY(m_env.Reset());
}

void tst_OrderOutStorageThread::shipsInTheWorkerAndReportsEachOrder()
{
    QVERIFY(m_env.StoreWaitingOrders(kFirst, 3));
    // The service refuses the last of the three orders; its message must close the state text,
    // behind the count 2/3.
    m_env.Orders().Shipping().FailOrder(kFirst + 2, "10400001", QStringLiteral("已出库"));
    OrderOutStorageThread thread;
    QSignalSpy done(&thread, &OrderOutStorageThread::OrderDone);
    QSignalSpy finished(&thread, &OrderOutStorageThread::TaskFinished);
    thread.SetOrders(0, {kFirst, kFirst + 1, kFirst + 2});
    thread.SetWaybill(7, QStringLiteral("SF100"), QString());

    thread.StartTask(OrderOutStorageThread::ShipTask);

    // Waiting here runs the event loop of the test's thread, which lets the fake service answer
    // the worker.
    QVERIFY(finished.wait(10000));
    QCOMPARE(thread.GetState(), QStringLiteral("出库成功 2/3 已出库"));
    QCOMPARE(done.size(), 3);
    QCOMPARE(done[2].value(0).toLongLong(), kFirst + 2);
    QCOMPARE(done[2].value(1).toInt(), 2);
    // A shipped order is stored as 1 and a refused one as 2, the same value OrderDone reported for
    // it.
    QCOMPARE(m_env.StoredState(kFirst), 1);
    QCOMPARE(m_env.StoredState(kFirst + 2), 2);
}

void tst_OrderOutStorageThread::userTypeWithoutOutStorageEndsWithTheReason()
{
    QVERIFY(m_env.StoreWaitingOrders(kFirst, 2));
    OrderOutStorageThread thread;
    QSignalSpy finished(&thread, &OrderOutStorageThread::TaskFinished);
    // User type 0 may ship, type 3 may not: the task still ends with TaskFinished, but no shipment
    // reaches the service.
    thread.SetOrders(3, {kFirst, kFirst + 1});
    thread.SetWaybill(7, QStringLiteral("SF100"), QString());

    thread.StartTask(OrderOutStorageThread::ShipTask);

    QVERIFY(finished.wait(10000));
    QCOMPARE(thread.GetState(), QStringLiteral("出库失败：此用户类型（3）不能出库"));
    QVERIFY(m_env.Orders().Shipping().Shipments().isEmpty());
}

void tst_OrderOutStorageThread::stopCutsTheHeldAnswerShortAndKeepsTheState()
{
    QVERIFY(m_env.StoreWaitingOrders(kFirst, 2));
    m_env.Orders().Shipping().AnswerOrder(kFirst, FakeApiReply::Transport(FakeHttpResponse::Hold()));
    OrderOutStorageThread thread;
    thread.SetOrders(0, {kFirst, kFirst + 1});
    thread.SetWaybill(7, QStringLiteral("SF100"), QString());
    thread.StartTask(OrderOutStorageThread::ShipTask);
    // Once the first shipment is recorded the worker is waiting for an answer that is held back,
    // so Stop() meets it in the middle of a request.
    QTRY_COMPARE(m_env.Orders().Shipping().Shipments().size(), 1);

    QElapsedTimer stopping;
    stopping.start();
    thread.Stop();

    QVERIFY2(stopping.elapsed() < 5000, QByteArray::number(stopping.elapsed()).constData());
    // The second order was never sent, and both stay at 0, the waiting state, because no answer
    // came for the first.
    QCOMPARE(m_env.Orders().Shipping().Shipments().size(), 1);
    QCOMPARE(m_env.StoredState(kFirst), 0);
    QCOMPARE(m_env.StoredState(kFirst + 1), 0);
}

QTEST_GUILESS_MAIN(tst_OrderOutStorageThread)
#include "tst_OrderOutStorageThread.moc"
