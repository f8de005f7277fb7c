/*
 * Clicks the refresh-state button of OrderDownloadBar and reads the status text it leaves. The bar
 * learns the current order from a callback that each test supplies. The environment starts once
 * and is reset before each test, and the check for zero gateway calls relies on that reset.
 */
#include "TradePlugin/Database/TradeDatabaseMgr.h"
#include "TradePlugin/window/OrderDownloadBar.h"
#include "support/ModalAnswers.h"
#include "trade/TradeRequestEnv.h"

#include <QDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using Zentrova::test::FakeOrderService;
using Zentrova::test::ModalAnswers;
using Zentrova::test::TradeRequestEnv;
using namespace Zentrova::trade;

namespace {

const qint64 kFirstOrder = 85000001;

QPushButton *Button(const QWidget &bar, const char *name)
{
    return bar.findChild<QPushButton *>(QLatin1String(name));
}

} // namespace

// The order window's download buttons over the fake order service: each
// runs its work and says how it ended, and the list is read again.
class tst_OrderDownloadBar : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void refreshStateNeedsAnOrder();
    void refreshStateShowsTheStateOfNow();

private:
    TradeRequestEnv m_env;
};

void tst_OrderDownloadBar::initTestCase()
{
    QVERIFY(m_env.Start());
}

void tst_OrderDownloadBar::init()
{
    QVERIFY(m_env.Reset());
}

void tst_OrderDownloadBar::refreshStateNeedsAnOrder()
{
    OrderDownloadBar bar;
    // An id of 0 means that no order is selected, so the click must end in the hint without a
    // request.
    bar.SetCurrentOrder([] { return qint64(0); });

    Button(bar, "refreshStateButton")->click();

    QCOMPARE(bar.Status(), QStringLiteral("请先选择一个订单"));
    QCOMPARE(m_env.Gateway().Calls().size(), 0);
}

void tst_OrderDownloadBar::refreshStateShowsTheStateOfNow()
{
    FakeOrderService::Order order = FakeOrderService::WaitingOrder(kFirstOrder, 0);
    order.state = QStringLiteral("RECEIPTS_CONFIRM");
    m_env.Orders().AddOrder(order);
    OrderDownloadBar bar;
    bar.SetCurrentOrder([] { return kFirstOrder; });
    // The spy exists before the click, but wait() counts only signals that arrive while it runs,
    // so the bar has to report after click() has returned.
    QSignalSpy changed(&bar, &OrderDownloadBar::OrdersChanged);

    Button(bar, "refreshStateButton")->click();

    QVERIFY(changed.wait(5000));
    QCOMPARE(bar.Status(), QStringLiteral("订单%1：收款确认").arg(kFirstOrder));
}

QTEST_MAIN(tst_OrderDownloadBar)
#include "tst_OrderDownloadBar.moc"
