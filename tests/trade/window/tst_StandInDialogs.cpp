/*
 * Tries the interim shipping widget that StockOutPrintDialog holds as a child. Orders go in
 * through SetOrders, Ship starts the run and returns before the first request is received, and the
 * result arrives later as a status text and as one signal for each order handled. The tests
 * therefore attach their spies before Ship and wait for the status afterwards. The fake service is
 * started once and reset before each test, and orders that are to be shipped must be stored in it
 * first.
 */
#include "TradePlugin/Database/TradeDatabaseMgr.h"
#include "TradePlugin/window/InterimStockOut.h"
#include "TradePlugin/window/StockOutPrintDialog.h"
#include "support/AwbTemplateEnv.h"
#include "support/FakeApiReply.h"
#include "trade/TradeRequestEnv.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using Zentrova::test::FakeApiReply;
using Zentrova::test::FakeHttpRequest;
using Zentrova::test::FakeHttpResponse;
using Zentrova::test::FakeOrderService;
using Zentrova::test::TradeRequestEnv;
using Zentrova::utils::entity::OrderDataEntity;
using namespace Zentrova::trade;

namespace {

// Ids count up from here. The summary text in ordersAreTakenOverOnce spells out the first two, so
// both places must change together.
const qint64 kFirstOrder = 86000001;

// Sets nothing but the ids, first, first + 1 and so on. Callers keep the list in a variable
// because SetOrders empties the list it takes over.
QList<ORDER_LIST_STRUCT> Orders(qint64 first, int count)
{
    QList<ORDER_LIST_STRUCT> orders;
    for (int i = 0; i < count; ++i) {
        ORDER_LIST_STRUCT order;
        order.order_id = first + i;
        orders << order;
    }
    return orders;
}

// Gives null when no child has the name, so the name must match the object name in the dialog.
QPushButton *Button(const QWidget &widget, const char *name)
{
    return widget.findChild<QPushButton *>(QLatin1String(name));
}

} // namespace

// The stand-in of the out-storage dialog over the fake order service: the
// interim "出库…" on the orders it was handed, each order's outcome told
// through the dialog's signals.
class tst_StandInDialogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void ordersAreTakenOverOnce();
    void outStorageShipsItsOrdersWithTheTemplatesNumbers();
    void windowGoesOnWhileAnOrderWaitsForItsAnswer();
    void userTypeWithoutOutStorageSaysWhy();

private:
    TradeRequestEnv m_env;
};

void tst_StandInDialogs::initTestCase()
{
    QVERIFY(m_env.Start());
}

void tst_StandInDialogs::init()
{
    // Runs before each test and so also undoes the user type that userTypeWithoutOutStorageSaysWhy
    // sets.
    TradeRequestEnv::SetUser();
    QVERIFY(m_env.Reset());
}

void tst_StandInDialogs::ordersAreTakenOverOnce()
{
    StockOutPrintDialog dialog;
    QList<ORDER_LIST_STRUCT> first = Orders(kFirstOrder, 2);
    dialog.SetOrders(first, true, false);
    QVERIFY(first.isEmpty());
    QList<ORDER_LIST_STRUCT> second = Orders(kFirstOrder + 5, 1);
    dialog.SetOrders(second, false, true);
    // The first list was emptied when it was taken; the second keeps its order, which shows that
    // it was refused. The summary still has the first call's ids and flags.
    QCOMPARE(second.size(), 1);
    QCOMPARE(dialog.findChild<InterimStockOut *>()->Summary(),
             QStringLiteral("订单：86000001，86000002；货到付款订单；尚无运单号"));
}

void tst_StandInDialogs::outStorageShipsItsOrdersWithTheTemplatesNumbers()
{
    // Kept in scope to the end of the test, since the run goes on after Ship has returned.
    Zentrova::test::AwbTemplateEnv templates;
    QVERIFY(Zentrova::test::AwbTemplateEnv::WriteScript(templates.UserTemplatesDir(), QStringLiteral("演示快递"),
                                                        Zentrova::test::AwbTemplateEnv::DemoScript));
    QVERIFY(m_env.StoreWaitingOrders(kFirstOrder, 3));
    StockOutPrintDialog dialog;
    QList<ORDER_LIST_STRUCT> orders = Orders(kFirstOrder, 3);
    dialog.SetOrders(orders, false, false);
    QSignalSpy finished(&dialog, &StockOutPrintDialog::OneOrderStockoutFinishedSignals);
    auto *run = dialog.findChild<InterimStockOut *>();

    // The given number goes to the first order and the template's script counts on from it:
    // DEMO000100, then DEMO000101 and DEMO000102.
    run->Ship(5, QStringLiteral("DEMO000100"), QStringLiteral("演示快递"));

    QTRY_COMPARE_WITH_TIMEOUT(run->Status(), QStringLiteral("出库成功 3/3"), 10000);
    QCOMPARE(finished.count(), 3);
    // The signal's second argument is the order's result, 1 for one that was shipped.
    QCOMPARE(finished.first().at(1).toInt(), 1);
    QStringList waybills;
    for (const auto &shipment : m_env.Orders().Shipping().Shipments())
        waybills << shipment.params.value(QStringLiteral("waybill")).toString();
    QCOMPARE(waybills, (QStringList{"DEMO000100", "DEMO000101", "DEMO000102"}));
}

// The first order's answer is held until the dialog has come back and the
// window's thread has served a timer; then it is let go. A dialog that waits
// for it itself is answered at once, so that it ends and fails quickly.
void tst_StandInDialogs::windowGoesOnWhileAnOrderWaitsForItsAnswer()
{
    QVERIFY(m_env.StoreWaitingOrders(kFirstOrder, 3));
    // The answer to the first order is held back until Respond is called with the request's id.
    m_env.Orders().Shipping().AnswerOrder(kFirstOrder, FakeApiReply::Transport(FakeHttpResponse::Hold()));
    bool shipReturned = false;
    bool returnedBeforeTheRequest = false;
    // 0 means that no request has come yet; the handler below uses this to pick out the first one.
    int heldId = 0;
    // Context for the connection and the timers. It is declared after the variables the lambdas
    // refer to, so it is destroyed before them and no callback can run on variables that are gone.
    QObject here;
    // Called once on either path: from the timer when Ship is still waiting, and then the test
    // ends at the returnedBeforeTheRequest check, or near the end of the test.
    const auto release = [&] {
        m_env.Gateway().Http().Respond(
            heldId, FakeHttpResponse::Json(QByteArrayLiteral(R"({"order_qsa_outstorage_response":{"modified":""}})")));
    };
    connect(&m_env.Gateway().Http(), &Zentrova::test::FakeHttpServer::RequestReceived, &here,
            [&](const FakeHttpRequest &request) {
                if (heldId != 0)
                    return;
                heldId = request.id;
                returnedBeforeTheRequest = shipReturned;
                // If Ship is still running it must be waiting in an event loop of its own. The
                // zero timer fires there and lets the answer go, so the test fails on a flag and
                // not by hanging.
                if (!shipReturned)
                    QTimer::singleShot(0, &here, release);
            });
    StockOutPrintDialog dialog;
    QList<ORDER_LIST_STRUCT> orders = Orders(kFirstOrder, 3);
    dialog.SetOrders(orders, false, false);
    QSignalSpy finished(&dialog, &StockOutPrintDialog::OneOrderStockoutFinishedSignals);
    auto *run = dialog.findChild<InterimStockOut *>();

    run->Ship(7, QStringLiteral("SF100"), QString());
    // Set right after the call, so a request that arrives during Ship still sees false.
    shipReturned = true;

    QTRY_VERIFY(heldId != 0);
    QVERIFY(returnedBeforeTheRequest);
    bool timerServed = false;
    // The timer can fire only if the window's thread is handling events, and the request is still
    // unanswered at this point.
    QTimer::singleShot(0, &here, [&] { timerServed = true; });
    QTRY_VERIFY(timerServed);
    QCOMPARE(run->Status(), QStringLiteral("正在出库…"));
    QVERIFY(!Button(dialog, "shipButton")->isEnabled());
    // The orders go out one after the other: while the first waits, none has been reported.
    QCOMPARE(finished.count(), 0);
    release();
    QTRY_COMPARE_WITH_TIMEOUT(run->Status(), QStringLiteral("出库成功 3/3"), 10000);
    QCOMPARE(finished.count(), 3);
}

void tst_StandInDialogs::userTypeWithoutOutStorageSaysWhy()
{
    // Set before the dialog is built. Ship then ends with a status that names the user type, and
    // neither a signal nor a shipment follows.
    TradeRequestEnv::SetUser(TradeRequestEnv::OrderSecret, 3);
    StockOutPrintDialog dialog;
    QList<ORDER_LIST_STRUCT> orders = Orders(kFirstOrder, 2);
    dialog.SetOrders(orders, false, false);
    QSignalSpy finished(&dialog, &StockOutPrintDialog::OneOrderStockoutFinishedSignals);
    auto *run = dialog.findChild<InterimStockOut *>();

    run->Ship(7, QStringLiteral("SF100"), QString());

    QTRY_COMPARE_WITH_TIMEOUT(run->Status(), QStringLiteral("出库失败：此用户类型（3）不能出库"), 10000);
    QCOMPARE(finished.count(), 0);
    QVERIFY(m_env.Orders().Shipping().Shipments().isEmpty());
}

QTEST_MAIN(tst_StandInDialogs)
#include "tst_StandInDialogs.moc"
