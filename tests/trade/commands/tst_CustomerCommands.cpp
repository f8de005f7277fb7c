/*
 * Runs the seller remark upload and the regular-customer check against fake platform services and
 * the trade database. The environment starts once and is reset before each test, which then finds
 * one order both in the database and on the platform. Both commands take an order id and answer
 * later by signal, so each test attaches its spies first, starts the command, waits for its end
 * and only then compares the results.
 */
#include "TradePlugin/Database/TradeDatabaseMgr.h"
#include "TradePlugin/commands/RegularCustomerCheck.h"
#include "TradePlugin/commands/SellerRemarkExchange.h"
#include "support/FakeApiCall.h"
#include "trade/TradeRequestEnv.h"

#include <QSignalSpy>
#include <QtTest>

using Zentrova::test::FakeCustomerService;
using Zentrova::test::FakeOrderService;
using Zentrova::test::TradeRequestEnv;
using Zentrova::utils::entity::OrderDataEntity;
using namespace Zentrova::trade;

namespace {

const qint64 kOrder = 85000001;
const QDateTime kOrderTime(QDate(2026, 12, 10), QTime(15, 0));

QSharedPointer<Zentrova::database::TradeInterface> Orders()
{
    return Zentrova::database::TradeDatabaseMgr::Instance()->GetTradeDb();
}

} // namespace

class tst_CustomerCommands : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void remarkIsSentAsTypedAndStored();
    void regularCustomerIsAskedPageByPage_data();
    void regularCustomerIsAskedPageByPage();

private:
    TradeRequestEnv m_env;
};

void tst_CustomerCommands::initTestCase()
{
    QVERIFY(m_env.Start());
}

// The order is stored with a buyer written in mixed case.
void tst_CustomerCommands::init()
{
    QVERIFY(m_env.Reset());
    OrderDataEntity order;
    order.SetOrderId(kOrder);
    order.SetPin(QStringLiteral("Buyer_7"));
    order.SetOrderStartTime(kOrderTime);
    bool existed = false;
    // A failed check in init makes Qt Test skip the test function, so no test runs without its
    // order.
    QVERIFY(Orders()->SaveOrder(&order, existed, false));
    m_env.Orders().AddOrder(FakeOrderService::WaitingOrder(kOrder, 0));
}

// Escaped once, by the request: the marketplace and the database hold the text typed.
void tst_CustomerCommands::remarkIsSentAsTypedAndStored()
{
    // The backslash and the quote are characters JSON has to escape, so a second escaping would
    // change the text compared below.
    const QString remark = QStringLiteral("周五前发\\货\"");
    SellerRemarkExchange exchange;
    QSignalSpy finished(&exchange, &SellerRemarkExchange::UploadFinished);
    QSignalSpy stored(&exchange, &SellerRemarkExchange::RemarkStored);
    exchange.SetShown(kOrder, QString());
    QVERIFY(exchange.Upload(remark));
    // The wait counts only signals that arrive after it begins, so the end has to come from the
    // event loop and not from inside Upload.
    QVERIFY(finished.wait(5000));
    QCOMPARE(finished.first(), (QList<QVariant>{kOrder, true, QStringLiteral("订单%1修改备注成功").arg(kOrder)}));
    // This is read without a wait of its own, so RemarkStored has to come no later than
    // UploadFinished.
    QCOMPARE(stored.first(), (QList<QVariant>{kOrder, remark}));
    OrderDataEntity row;
    QVERIFY(Orders()->LoadOrder(kOrder, &row));
    QCOMPARE(row.GetSellerRemark(), remark);
    QCOMPARE(m_env.Orders().FindOrder(kOrder)->fields.value(QStringLiteral("vender_remark")).toString(), remark);
}

void tst_CustomerCommands::regularCustomerIsAskedPageByPage_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<bool>("known");
    QTest::addColumn<int>("pages");
    QTest::addColumn<QString>("text");
    // With 23 others ahead the buyer is the 24th member, reached by the second request. The text
    // shows the lower-case name although the order holds Buyer_7.
    QTest::newRow("on the second page") << 23 << true << 2 << QStringLiteral("买家buyer_7 是老客户");
    QTest::newRow("unknown buyer") << 3 << false << 1 << QStringLiteral("买家buyer_7 不是老客户");
}

void tst_CustomerCommands::regularCustomerIsAskedPageByPage()
{
    QFETCH(int, before);
    QFETCH(bool, known);
    QFETCH(int, pages);
    QFETCH(QString, text);
    QList<FakeCustomerService::Member> members;
    for (int i = 0; i < before; ++i)
        members.append({QStringLiteral("m%1").arg(i), 1, kOrderTime.addDays(-1)});
    // A third spelling of the stored name: the match has to ignore case.
    if (known)
        members.append({QStringLiteral("BUYER_7"), 2, kOrderTime.addDays(-3)});
    m_env.Orders().Customers().SetMembers(members);
    RegularCustomerCheck check;
    QSignalSpy finished(&check, &RegularCustomerCheck::Finished);
    QVERIFY(check.Start(kOrder));
    QVERIFY(finished.wait(5000));
    QCOMPARE(finished.first(), (QList<QVariant>{kOrder, true, known, text}));
    // Each page request repeats the lower-case name, and asking stops at the page with the match:
    // two entries for the first row, one for the second.
    QCOMPARE(m_env.Orders().Customers().AskedPins(), QVector<QString>(pages, QStringLiteral("buyer_7")).toList());
    // Only kOrder was stored, and Start refuses the next id at once by its return value.
    QVERIFY(!check.Start(kOrder + 1));
}

QTEST_GUILESS_MAIN(tst_CustomerCommands)
#include "tst_CustomerCommands.moc"
