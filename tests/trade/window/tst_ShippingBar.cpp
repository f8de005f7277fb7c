#include "TradePlugin/Database/TradeDatabaseMgr.h"
#include "TradePlugin/logistics/LogisticsManagerDlg.h"
#include "TradePlugin/window/ShippingBar.h"
#include "support/AwbTemplateEnv.h"
#include "support/FakeApiReply.h"
#include "support/ModalAnswers.h"
#include "trade/TradeRequestEnv.h"

#include <QDialog>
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

const qint64 kFirstOrder = 86000001;

QPushButton *Button(const QWidget &widget, const char *name)
{
    return widget.findChild<QPushButton *>(QLatin1String(name));
}

} // namespace

// The order window's logistics companies button and its "岚港快递" over the
// fake order service.
class tst_ShippingBar : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void companiesButtonOpensTheManager();
    void expressShipsTheCheckedOrders();
    void expressNeedsCheckedOrders();
    void outStorageShipsTheCheckedOrdersWithTheTemplatesNumbers();
    void waybillChangeReachesTheService();
    void windowGoesOnWhileAnOrderWaitsForItsAnswer();
    void userTypeWithoutOutStorageSaysWhy();

private:
    TradeRequestEnv m_env;
};

void tst_ShippingBar::initTestCase()
{
    QVERIFY(m_env.Start());
}

void tst_ShippingBar::init()
{
    TradeRequestEnv::SetUser();
    QVERIFY(m_env.Reset());
}

// What the manager does is tst_LogisticsManagerDlg's.
void tst_ShippingBar::companiesButtonOpensTheManager()
{
    ShippingBar bar;
    bool managerShown = false;
    Zentrova::test::ModalAnswers answers;
    answers.Then([&managerShown](QDialog *dialog) {
        managerShown = dialog->findChild<LogisticsManagerDlg *>() != nullptr;
        dialog->reject();
        return true;
    });

    Button(bar, "companiesButton")->click();

    QCOMPARE(answers.Pending(), 0);
    QVERIFY(managerShown);
}

void tst_ShippingBar::expressShipsTheCheckedOrders()
{
    for (qint64 id : {kFirstOrder, kFirstOrder + 1}) {
        OrderDataEntity order;
        order.SetOrderId(id);
        bool existed = false;
        QVERIFY(Zentrova::database::TradeDatabaseMgr::Instance()->GetTradeDb()->SaveOrder(&order, existed, false));
    }
    m_env.Orders().Logistics().RefuseAmountOnce(QString::number(kFirstOrder + 1));
    m_env.Orders().SetAmountPayable(kFirstOrder + 1, 30);
    ShippingBar bar;
    bar.SetCheckedOrders([] { return QList<qint64>{kFirstOrder, kFirstOrder + 1}; });
    QSignalSpy changed(&bar, &ShippingBar::OrdersChanged);

    Button(bar, "expressButton")->click();

    QVERIFY(changed.wait(10000));
    QCOMPARE(bar.Status(), QStringLiteral("岚港快递：2个订单取得运单号并回传"));
    QCOMPARE(m_env.Orders().Logistics().Parcels().size(), 2);
    QCOMPARE(m_env.Gateway().CallsOf(FakeOrderService::SendParcelMethod).size(), 3);
}

void tst_ShippingBar::outStorageShipsTheCheckedOrdersWithTheTemplatesNumbers()
{
    Zentrova::test::AwbTemplateEnv templates;
    QVERIFY(Zentrova::test::AwbTemplateEnv::WriteScript(templates.UserTemplatesDir(), QStringLiteral("演示快递"),
                                                        Zentrova::test::AwbTemplateEnv::DemoScript));
    const QList<qint64> checked{kFirstOrder, kFirstOrder + 1, kFirstOrder + 2};
    QVERIFY(m_env.StoreWaitingOrders(kFirstOrder, 3));
    ShippingBar bar;
    bar.SetCheckedOrders([checked] { return checked; });
    QSignalSpy changed(&bar, &ShippingBar::OrdersChanged);

    bar.ShipChecked(5, QStringLiteral("DEMO000100"), QStringLiteral("演示快递"));

    QVERIFY(changed.wait(10000));
    QCOMPARE(bar.Status(), QStringLiteral("出库成功 3/3"));
    QVERIFY(Button(bar, "shipButton")->isEnabled());
    QStringList waybills;
    for (const auto &shipment : m_env.Orders().Shipping().Shipments())
        waybills << shipment.params.value(QStringLiteral("waybill")).toString();
    QCOMPARE(waybills, (QStringList{"DEMO000100", "DEMO000101", "DEMO000102"}));
}

void tst_ShippingBar::waybillChangeReachesTheService()
{
    ShippingBar bar;
    bar.SetCheckedOrders([] { return QList<qint64>{kFirstOrder}; });
    QSignalSpy changed(&bar, &ShippingBar::OrdersChanged);

    bar.ChangeWaybill(5, QStringLiteral("SF100"));

    QVERIFY(changed.wait(10000));
    QCOMPARE(bar.Status(), QStringLiteral("运单已修改"));
    const auto shipments = m_env.Orders().Shipping().Shipments();
    QCOMPARE(shipments.size(), 1);
    QCOMPARE(shipments[0].params.value(QStringLiteral("waybill")).toString(), QStringLiteral("SF100"));
}

// The first order's answer is held until the bar has come back and the
// window's thread has served a timer; then it is let go. A bar that waits
// for it itself is answered at once, so that it ends and fails quickly.
void tst_ShippingBar::windowGoesOnWhileAnOrderWaitsForItsAnswer()
{
    const QList<qint64> checked{kFirstOrder, kFirstOrder + 1, kFirstOrder + 2};
    QVERIFY(m_env.StoreWaitingOrders(kFirstOrder, 3));
    m_env.Orders().Shipping().AnswerOrder(kFirstOrder, FakeApiReply::Transport(FakeHttpResponse::Hold()));
    bool shipReturned = false;
    bool returnedBeforeTheRequest = false;
    int heldId = 0;
    QObject here;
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
                if (!shipReturned)
                    QTimer::singleShot(0, &here, release);
            });
    ShippingBar bar;
    bar.SetCheckedOrders([checked] { return checked; });
    QSignalSpy changed(&bar, &ShippingBar::OrdersChanged);

    bar.ShipChecked(7, QStringLiteral("SF100"), QString());
    shipReturned = true;

    QTRY_VERIFY(heldId != 0);
    QVERIFY(returnedBeforeTheRequest);
    bool timerServed = false;
    QTimer::singleShot(0, &here, [&] { timerServed = true; });
    QTRY_VERIFY(timerServed);
    QCOMPARE(bar.Status(), QStringLiteral("正在出库…"));
    QVERIFY(!Button(bar, "shipButton")->isEnabled());
    QCOMPARE(changed.count(), 0);
    release();
    QVERIFY(changed.wait(10000));
    QCOMPARE(bar.Status(), QStringLiteral("出库成功 3/3"));
}

void tst_ShippingBar::userTypeWithoutOutStorageSaysWhy()
{
    TradeRequestEnv::SetUser(TradeRequestEnv::OrderSecret, 3);
    ShippingBar bar;
    bar.SetCheckedOrders([] { return QList<qint64>{kFirstOrder, kFirstOrder + 1}; });
    QSignalSpy changed(&bar, &ShippingBar::OrdersChanged);

    bar.ShipChecked(7, QStringLiteral("SF100"), QString());

    QVERIFY(changed.wait(10000));
    QCOMPARE(bar.Status(), QStringLiteral("出库失败：此用户类型（3）不能出库"));
    QVERIFY(m_env.Orders().Shipping().Shipments().isEmpty());
}

void tst_ShippingBar::expressNeedsCheckedOrders()
{
    ShippingBar bar;
    bar.SetCheckedOrders([] { return QList<qint64>(); });

    Button(bar, "expressButton")->click();

    QCOMPARE(bar.Status(), QStringLiteral("请先勾选订单"));
    QVERIFY(m_env.ServiceServer().CallsOf(FakeOrderService::CustomerCodeMethod).isEmpty());
}

QTEST_MAIN(tst_ShippingBar)
#include "tst_ShippingBar.moc"
