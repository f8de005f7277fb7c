#include "TradePlugin/Database/TradeDatabaseMgr.h"
#include "TradePlugin/request/ZekSearchOrder.h"
#include "TradePlugin/window/DownloadByStatePage.h"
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
    void downloadByStateFetchesThePickedStates();
    void cancelledPickDownloadsNothing();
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

void tst_OrderDownloadBar::downloadByStateFetchesThePickedStates()
{
    const QDateTime start(QDate(2026, 11, 25), QTime(0, 0));
    for (int i = 0; i < 6; ++i) {
        FakeOrderService::Order order = FakeOrderService::WaitingOrder(kFirstOrder + i, i);
        order.state = i < 4 ? QStringLiteral("FINISHED_L") : QStringLiteral("LOCKED");
        order.startTime = start.addDays(i);
        m_env.Orders().AddOrder(order);
    }
    OrderDownloadBar bar;
    QSignalSpy changed(&bar, &OrderDownloadBar::OrdersChanged);
    ModalAnswers answers;
    answers.Then([&](QDialog *dialog) {
        auto *page = dialog->findChild<DownloadByStatePage *>();
        if (!page)
            return false;
        page->SetStates(ZekSearchOrder::Finished);
        page->SetRange(start, start.addDays(7));
        page->findChild<QPushButton *>(QStringLiteral("okButton"))->click();
        return true;
    });

    Button(bar, "byStateButton")->click();

    QCOMPARE(answers.Pending(), 0);
    QVERIFY(changed.wait(20000));
    QCOMPARE(bar.Status(), QStringLiteral("下载4个订单"));
    QCOMPARE(m_env.Db().Scalar("SELECT COUNT(*) FROM order_data WHERE order_state=10").toInt(), 4);
}

void tst_OrderDownloadBar::cancelledPickDownloadsNothing()
{
    OrderDownloadBar bar;
    ModalAnswers answers;
    answers.Then([](QDialog *dialog) {
        auto *cancel = dialog->findChild<QPushButton *>(QStringLiteral("cancelButton"));
        if (cancel)
            cancel->click();
        return cancel != nullptr;
    });

    Button(bar, "byStateButton")->click();

    QCOMPARE(answers.Pending(), 0);
    QVERIFY(Button(bar, "byStateButton")->isEnabled());
    QCOMPARE(m_env.Gateway().CallsOf(FakeOrderService::SearchMethod).size(), 0);
}

void tst_OrderDownloadBar::refreshStateNeedsAnOrder()
{
    OrderDownloadBar bar;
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
    QSignalSpy changed(&bar, &OrderDownloadBar::OrdersChanged);

    Button(bar, "refreshStateButton")->click();

    QVERIFY(changed.wait(5000));
    QCOMPARE(bar.Status(), QStringLiteral("订单%1：收款确认").arg(kFirstOrder));
}

QTEST_MAIN(tst_OrderDownloadBar)
#include "tst_OrderDownloadBar.moc"
