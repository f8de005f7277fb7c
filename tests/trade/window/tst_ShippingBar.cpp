#include "TradePlugin/logistics/LogisticsManagerDlg.h"
#include "TradePlugin/window/ShippingBar.h"
#include "support/ModalAnswers.h"
#include "trade/TradeRequestEnv.h"

#include <QDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using Zentrova::test::TradeRequestEnv;
using namespace Zentrova::trade;

namespace {

const qint64 kFirstOrder = 86000001;

QPushButton *Button(const QWidget &widget, const char *name)
{
    return widget.findChild<QPushButton *>(QLatin1String(name));
}

} // namespace

// The order window's logistics companies button and the waybill change over
// the fake order service.
class tst_ShippingBar : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void companiesButtonOpensTheManager();
    void waybillChangeReachesTheService();
    void waybillChangeNeedsCheckedOrders();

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

void tst_ShippingBar::waybillChangeNeedsCheckedOrders()
{
    ShippingBar bar;
    bar.SetCheckedOrders([] { return QList<qint64>(); });

    Button(bar, "waybillButton")->click();

    QCOMPARE(bar.Status(), QStringLiteral("请先勾选订单"));
    QVERIFY(m_env.Orders().Shipping().Shipments().isEmpty());
}

QTEST_MAIN(tst_ShippingBar)
#include "tst_ShippingBar.moc"
