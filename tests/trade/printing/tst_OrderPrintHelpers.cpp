/*
 * Checks the helpers around printing an order: a plain wait, a wait for a signal with a time
 * limit, the loading of an order by id and the search for a template folder by name. The waits are
 * measured with a clock against a lower and an upper bound. Each database test makes its own
 * TradeDbEnv, and the template test works below a temporary application folder.
 */
#include "trade/TradeDbEnv.h"
#include "TradePlugin/printing/OrderPrintHelpers.h"
#include "common/network/config/AppPaths.h"
#include "support/OrdersFixture.h"

#include <QElapsedTimer>
#include <QtTest>

using namespace Zentrova::trade;
using Zentrova::test::OrdersFixture;
using Zentrova::test::TradeDbEnv;
using Zentrova::utils::entity::OrderDataEntity;

namespace {

// How late a busy machine may run a wait's end. The waits are checked against
// ends far apart: a wait that missed its end would run on to a later one or forever.
const int kLateMs = 5000;

// Declares the signal the wait connects to by its name.
class Finisher : public QObject
{
    Q_OBJECT
signals:
    // Keep the spelling. The wait looks the signal up by name at run time, so a renamed signal
    // would still compile here but no longer end the wait.
    void EvnetFinishedSignal();
};

} // namespace

class tst_OrderPrintHelpers : public QObject
{
    Q_OBJECT

private slots:
    void waitServesTimers();
    void waitForEventEndsAtTheSignal();
    void waitForEventEndsAtTheLimit();
    void loadsAStoredOrder();
    void absentOrderGivesDefaults();
    void failingQueryGivesFalse();
    void expressTemplate_data();
    void expressTemplate();
};

void tst_OrderPrintHelpers::waitServesTimers()
{
    bool served = false;
    // The timer can only fire if the wait runs an event loop; a plain sleep would leave served
    // false.
    QTimer::singleShot(100, [&] { served = true; });
    QElapsedTimer clock;
    clock.start();
    WaitMilliseconds(300);
    const qint64 took = clock.elapsed();
    QVERIFY(served);
    // The clock counts whole milliseconds, so the lower bound allows one less than the wait.
    QVERIFY2(took >= 299 && took < 300 + kLateMs, qPrintable(QString::number(took)));
}

void tst_OrderPrintHelpers::waitForEventEndsAtTheSignal()
{
    Finisher finisher;
    QTimer::singleShot(200, &finisher, &Finisher::EvnetFinishedSignal);
    QElapsedTimer clock;
    clock.start();
    // The limit is a minute, so an end before 5200 ms can only come from the signal at 200 ms.
    WaitForEventFinished(&finisher, 60000);
    const qint64 took = clock.elapsed();
    QVERIFY2(took >= 199 && took < 200 + kLateMs, qPrintable(QString::number(took)));
}

void tst_OrderPrintHelpers::waitForEventEndsAtTheLimit()
{
    Finisher finisher;
    QElapsedTimer clock;
    clock.start();
    // Nothing emits the signal here, which leaves the limit as the one way out.
    WaitForEventFinished(&finisher, 250);
    const qint64 took = clock.elapsed();
    QVERIFY2(took >= 249 && took < 250 + kLateMs, qPrintable(QString::number(took)));
}

void tst_OrderPrintHelpers::loadsAStoredOrder()
{
    TradeDbEnv env;
    QVERIFY(OrdersFixture::Write(4));
    const auto expected = OrdersFixture::Order(2);
    OrderDataEntity order;
    QVERIFY(LoadOrderForPrint(OrdersFixture::OrderId(2), &order));
    QCOMPARE(order.GetOrderId(), expected->GetOrderId());
    QCOMPARE(order.GetFullname(), expected->GetFullname());
    QCOMPARE(order.GetItemList().size(), expected->GetItemList().size());
}

void tst_OrderPrintHelpers::absentOrderGivesDefaults()
{
    TradeDbEnv env;
    QVERIFY(OrdersFixture::Write(2));
    OrderDataEntity order;
    const OrderDataEntity fresh;
    // True means that the query ran, not that an order was found. A caller has to look at the
    // order itself to tell the two apart.
    QVERIFY(LoadOrderForPrint(424242, &order));
    QCOMPARE(order.GetOrderId(), fresh.GetOrderId());
    QCOMPARE(order.GetFullname(), fresh.GetFullname());
    QVERIFY(order.GetItemList().isEmpty());
}

void tst_OrderPrintHelpers::failingQueryGivesFalse()
{
    TradeDbEnv env;
    QVERIFY(OrdersFixture::Write(2));
    // Without its table the query itself fails, unlike the query for an absent id, which succeeds
    // with no rows.
    QVERIFY(env.Exec("ALTER TABLE order_data RENAME TO order_data_gone"));
    OrderDataEntity order;
    QVERIFY(!LoadOrderForPrint(OrdersFixture::OrderId(1), &order));
}

void tst_OrderPrintHelpers::expressTemplate_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("uid");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("after");
    // The name goes in and comes out: a match on the start of a folder name replaces it with the
    // whole folder name. The rows that find nothing expect it unchanged.
    QTest::newRow("prefix") << "顺丰快递" << "u1" << "顺丰" << true << "顺丰快递";
    QTest::newRow("whole") << "顺丰快递" << "u1" << "顺丰快递" << true << "顺丰快递";
    QTest::newRow("empty uid") << "顺丰快递" << "" << "顺丰" << false << "顺丰";
    QTest::newRow("blank uid") << "顺丰快递" << "  " << "顺丰" << false << "顺丰";
    QTest::newRow("blank name") << "顺丰快递" << "u1" << "   " << false << "   ";
    QTest::newRow("no folder") << "" << "u1" << "顺丰" << false << "顺丰";
    QTest::newRow("other company") << "圆通速递" << "u1" << "顺丰" << false << "顺丰";
    // These three rows hold wildcard characters. Taken as a pattern, 顺* would match the folder
    // 顺丰快递, so they must count as plain text.
    QTest::newRow("star") << "顺丰快递" << "u1" << "顺*" << false << "顺*";
    QTest::newRow("question") << "顺丰快递" << "u1" << "顺?" << false << "顺?";
    QTest::newRow("bracket") << "顺丰快递" << "u1" << "[顺]" << false << "[顺]";
}

void tst_OrderPrintHelpers::expressTemplate()
{
    QFETCH(QString, folder);
    QFETCH(QString, uid);
    QFETCH(QString, name);
    QFETCH(bool, found);
    QFETCH(QString, after);
    QTemporaryDir dir;
    // The override has to come before GetUserTemplatesDir, or the folders would be made outside
    // the temporary directory.
    Zentrova::network::config::OverrideAppDirPath(dir.path());
    if (!folder.isEmpty()) {
        const QString templates = Zentrova::network::config::GetUserTemplatesDir("u1");
        QVERIFY(QDir().mkpath(templates + folder));
        // A second folder that no row asks for, so a hit must come from the name and not from
        // there being some folder.
        QVERIFY(QDir().mkpath(templates + "中通"));
    }
    QCOMPARE(ExpressTemplateExists(name, uid), found);
    QCOMPARE(name, after);
    Zentrova::network::config::OverrideAppDirPath(QString());
}

// The waits need an event loop but no window system, so a core application is enough.
QTEST_GUILESS_MAIN(tst_OrderPrintHelpers)
#include "tst_OrderPrintHelpers.moc"
