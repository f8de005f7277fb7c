/*
 * Drives whole runs of StockOutPrintOprator and checks them from the outside: the signals it
 * emits, the order_data rows it leaves, the shipments the fake service recorded and the log. The
 * environment is started once, then put back before a test row. A typical test stores waiting
 * orders with StoreRows, scripts the fake's answers, builds an operator on the returned list and
 * hands it to Run, which blocks until the run is over and returns its tallies. User type, scripted
 * answers, refused writes and waits must be in place before Run, since nothing can be set between
 * its start and its return except by timers and slots.
 */
#include "TradePlugin/outstorage/StockOutPrintOprator.h"
#include "TradePlugin/printing/PrintTarget.h"
#include "TradePlugin/request/IZekOutStorage.h"
#include "support/AwbTemplateEnv.h"
#include "support/FakeApiCall.h"
#include "support/LogCapture.h"
#include "support/RecordingInvoicePrinter.h"
#include "settings/CUserConfig.h"
#include "trade/TradeRequestEnv.h"

#include <QtTest>

#include <functional>
#include <memory>

using Zentrova::test::AwbTemplateEnv;
using Zentrova::test::FakeApiCall;
using Zentrova::test::FakeLogisticsService;
using Zentrova::test::FakeOrderService;
using Zentrova::test::FakeApiReply;
using Zentrova::test::FakeShippingService;
using Zentrova::test::LogCapture;
using Zentrova::test::RecordingInvoicePrinter;
using Zentrova::test::TradeRequestEnv;
using namespace Zentrova::trade;

// Lets several tallies be compared in one QCOMPARE. The call form Ints({4, 0, 3}) matters: the
// preprocessor splits macro arguments at commas inside bare braces but not inside parentheses,
// which is also why the other brace lists below stand in an extra pair.
typedef QList<int> Ints;

namespace {

// StoreRows counts up from here, so the row at index 2 is order 87000003.
const qint64 kFirst = 87000001;
const int kCompany = 5;
const QString kTemplate = QStringLiteral("演示快递");
const QString kStart = QStringLiteral("DEMO000100");
// What the demo script gives after kStart. A waybill of kNext on some row therefore proves that
// exactly one number was used up before it.
const QString kNext = QStringLiteral("DEMO000101");
// A fixed time that the fake puts in its answer. Finding it in out_bound_date shows that the
// stored time was taken from the answer and not from the local clock.
const QString kAnswerTime = QStringLiteral("2026-03-04 05:06:07");

// The run's end as OrderStockOutFinishedSignal told it.
struct End
{
    // The counts start at -1, which no finished run reports, so a run that never emits its end
    // signal cannot pass for one with zero successes or failures.
    bool cancelled = false;
    int succeeded = -1;
    int failed = -1;
    int merged = -1;
};

// Notes when each slip was printed.
class TimedPrinter : public RecordingInvoicePrinter
{
public:
    using RecordingInvoicePrinter::RecordingInvoicePrinter;

    // The time is taken after the base class has returned, so a pause measured from it does not
    // include the printing itself. It is noted whether or not the slip was printed, which keeps
    // one entry per call.
    bool PrintOrder(qint64 orderId) override
    {
        const bool printed = RecordingInvoicePrinter::PrintOrder(orderId);
        printedAt << clock.elapsed();
        return printed;
    }

    // Must be started by the test before the run: elapsed() on a QElapsedTimer that was never
    // started is undefined.
    QElapsedTimer clock;
    QList<qint64> printedAt;
};

} // namespace

// The out-storage operator against the fake order service, its rows read
// back from the order database: what each answer stores, the waits, the
// merged runs, the overseas run and the slips printed after shipping.
class tst_StockOutPrintOprator : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls initTestCase once and init before each data row of a test. A slot whose name
    // ends in _data is not a test itself but fills the table for the slot of the same name, so the
    // two must be renamed together.
    void initTestCase();
    void init();
    void storesEachAnswerAsItsState_data();
    void storesEachAnswerAsItsState();
    void answerOfMinusOneIsStoredAsFailed();
    void stalledAnswerCountsAsFailedAfterTheWait();
    void lateAnswerIsDroppedAndNeverWritesTheNextRow();
    void failedWriteIsLoggedAndCountsStay();
    void logNamesTheStoredNumberOfShippedOrdersOnly_data();
    void logNamesTheStoredNumberOfShippedOrdersOnly();
    void userTypeWithoutOutStorageFailsEveryRow_data();
    void userTypeWithoutOutStorageFailsEveryRow();
    void cancelEndsTheRunAfterTheOrderUnderWay();
    void mergedReceiverSharesTheTypedNumber();
    void failingMemberOfAGroup_data();
    void failingMemberOfAGroup();
    void centresWithoutNameShipAsOneGroup();
    void numbersThatRunOutFailTheirOrders_data();
    void numbersThatRunOutFailTheirOrders();
    void mergedGroupWithoutNumberShipsAnyway_data();
    void mergedGroupWithoutNumberShipsAnyway();
    void overseasRunStoresItsStateAndSignalsTheAnswer_data();
    void overseasRunStoresItsStateAndSignalsTheAnswer();
    void shippedOrderIsPrintedThenPausedThenReported();
    void slipNotPrintedIsNeitherStoredNorReported_data();
    void slipNotPrintedIsNeitherStoredNorReported();
    void platformNumbersComeInRequestsOfAHundred_data();
    void platformNumbersComeInRequestsOfAHundred();
    void platformNumbersShortFailEveryRow();
    void platformParcelIsSentThenTheOrderShips();
    void platformAmountMismatchIsCorrectedFromShouldPay();
    void platformParcelIsInsuredWithinTheLimits_data();
    void platformParcelIsInsuredWithinTheLimits();
    void platformOrderFailingToShipKeepsItsNumber_data();
    void platformOrderFailingToShipKeepsItsNumber();

private:
    QList<ORDER_LIST_STRUCT> StoreRows(int count);
    // Runs start on op and answers how it ended.
    End Run(StockOutPrintOprator &op, void (StockOutPrintOprator::*start)());
    // Takes any callable, for starts that need arguments: StartPlatformExpressStockOut has to be
    // given a sender and cannot be passed as a plain member pointer.
    End Run(StockOutPrintOprator &op, const std::function<void()> &start);
    QVariant Column(qint64 orderId, const QString &column);
    QList<QString> Waybills(const QList<ORDER_LIST_STRUCT> &rows);
    QList<QString> SentWaybills();
    static FakeApiReply Shipped(const QByteArray &method, qint64 orderId);
    static SENDER_INFO Sender();
    QStringList AskedCodeCounts();
    // The template whose script runs out after DEMO000101 into last.
    QString RunOutTemplate(const QByteArray &last);

    TradeRequestEnv m_env;
    // Made in initTestCase and kept for the whole program, so scripts written into its folder
    // outlast the test that wrote them. Tests that need another script must use another name than
    // kTemplate.
    std::unique_ptr<AwbTemplateEnv> m_templates;
};

void tst_StockOutPrintOprator::initTestCase()
{
    // QVERIFY returns from this slot when it fails, and QtTest then runs none of the tests, so
    // they may rely on the environment and the demo script being there.
    QVERIFY(m_env.Start());
    m_templates = std::make_unique<AwbTemplateEnv>();
    QVERIFY(AwbTemplateEnv::WriteScript(m_templates->UserTemplatesDir(), kTemplate, AwbTemplateEnv::DemoScript));
}

void tst_StockOutPrintOprator::init()
{
    QVERIFY(m_env.Reset());
    // User type 0 is the starting point for a test. One that needs another type sets it in its own
    // body, after this, and need not put it back.
    TradeRequestEnv::SetUser(TradeRequestEnv::OrderSecret, 0);
}

// Puts count waiting orders into the database and returns list entries with the same ids. Name,
// mobile and address carry the index, so no two rows share a receiver and a merged run keeps them
// apart until a test copies those fields from one row to another. QVERIFY cannot be used in a
// function that returns a value, so a failed store shows as an empty list.
QList<ORDER_LIST_STRUCT> tst_StockOutPrintOprator::StoreRows(int count)
{
    if (!m_env.StoreWaitingOrders(kFirst, count))
        return {};
    QList<ORDER_LIST_STRUCT> rows;
    for (int i = 0; i < count; ++i) {
        ORDER_LIST_STRUCT row;
        row.order_id = kFirst + i;
        row.fullname = QStringLiteral("收货人%1").arg(i);
        row.mobile = QStringLiteral("1380000000%1").arg(i);
        row.full_address = QStringLiteral("北京市朝阳区%1号").arg(i);
        rows << row;
    }
    return rows;
}

End tst_StockOutPrintOprator::Run(StockOutPrintOprator &op, void (StockOutPrintOprator::*start)())
{
    // The lambda may hold op by reference because the other overload calls it before returning and
    // does not keep it.
    return Run(op, [&op, start] { (op.*start)(); });
}

// Connects first and starts second, as the end signal is emitted while start() is still running;
// the tallies are read as soon as it returns. The lambda writes into a local of this call while
// the connection lasts as long as op, so an operator is good for one Run only.
End tst_StockOutPrintOprator::Run(StockOutPrintOprator &op, const std::function<void()> &start)
{
    End end;
    connect(&op, &StockOutPrintOprator::OrderStockOutFinishedSignal, this,
            [&end](bool cancelled, int succeeded, int failed, int merged) {
                end = End{cancelled, succeeded, failed, merged};
            });
    start();
    return end;
}

QVariant tst_StockOutPrintOprator::Column(qint64 orderId, const QString &column)
{
    // The column name is pasted into the text because SQL cannot bind an identifier as a
    // parameter. It must come from the test code itself, as it is not quoted.
    return m_env.Db().Scalar(QStringLiteral("SELECT %1 FROM order_data WHERE order_id=%2").arg(column).arg(orderId));
}

// Reads the stored numbers in the order of the rows given. SentWaybills reads the numbers that
// went out, in the order they were sent; in a merged run the two orders differ.
QList<QString> tst_StockOutPrintOprator::Waybills(const QList<ORDER_LIST_STRUCT> &rows)
{
    QList<QString> waybills;
    for (const ORDER_LIST_STRUCT &row : rows)
        waybills << Column(row.order_id, QStringLiteral("awb_no")).toString();
    return waybills;
}

QList<QString> tst_StockOutPrintOprator::SentWaybills()
{
    QList<QString> waybills;
    for (const FakeShippingService::Shipment &shipment : m_env.Orders().Shipping().Shipments())
        waybills << shipment.params.value(QStringLiteral("waybill")).toString();
    return waybills;
}

// Builds the answer for a shipped order. The key around the body depends on the method, so the
// method given here must be the one the user type will call, or the reply does not carry the key
// that belongs to the request.
FakeApiReply tst_StockOutPrintOprator::Shipped(const QByteArray &method, qint64 orderId)
{
    return FakeApiReply::Response(FakeShippingService::AnswerKey(method),
                                  QStringLiteral("{\"order_id\":\"%1\",\"modified\":\"%2\"}")
                                      .arg(orderId)
                                      .arg(kAnswerTime)
                                      .toUtf8());
}

void tst_StockOutPrintOprator::storesEachAnswerAsItsState_data()
{
    QTest::addColumn<int>("userType");
    QTest::addColumn<bool>("print");
    // Empty: shipped; else the error code answered.
    QTest::addColumn<QByteArray>("code");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("printState");
    // The state stored for a shipped order depends on the user type: 0 and 911 give 8, 2 and 5
    // give 6. Type 911 gives 8 only through StartStockOut; StartOverseasStockOut stores 12, as its
    // own test below shows.
    QTest::newRow("QSA shipped") << 0 << false << QByteArray() << QString() << 8 << 0;
    QTest::newRow("QSA shipped, printing") << 0 << true << QByteArray() << QString() << 8 << 1;
    QTest::newRow("QSB shipped") << 2 << false << QByteArray() << QString() << 6 << 0;
    QTest::newRow("QSAL shipped") << 5 << false << QByteArray() << QString() << 6 << 0;
    QTest::newRow("overseas shop's delivery") << 911 << false << QByteArray() << QString() << 8 << 0;
    // Printing is on here, yet print_state stays 0 and no slip is expected: an order that the
    // service says was shipped before is counted as failed and not printed.
    QTest::newRow("shipped before") << 0 << true << QByteArray("10400001") << QStringLiteral("订单已出库") << 2 << 0;
    QTest::newRow("deleted") << 2 << false << QByteArray("10400007") << QStringLiteral("订单已删除") << 3 << 0;
    // The quote broke the statement the text was pasted into.
    QTest::newRow("refused, quote in the text") << 0 << false << QByteArray("10400099") << QStringLiteral("it's")
                                                << 4 << 0;
}

void tst_StockOutPrintOprator::storesEachAnswerAsItsState()
{
    QFETCH(int, userType);
    QFETCH(bool, print);
    QFETCH(QByteArray, code);
    QFETCH(QString, reason);
    QFETCH(int, state);
    QFETCH(int, printState);
    TradeRequestEnv::SetUser(TradeRequestEnv::OrderSecret, userType);
    const QList<ORDER_LIST_STRUCT> rows = StoreRows(1);
    const qint64 id = rows.at(0).order_id;
    // Each user type ships through its own method; the last branch serves type 5. Type 911 goes
    // through the delivery method here, not through the out-storage method used by the overseas
    // run.
    const QByteArray method = userType == 0 ? FakeShippingService::QsaOutStorageMethod
                              : userType == 911 ? FakeShippingService::OverseasDeliveryMethod
                              : userType == 2 ? FakeShippingService::QsbOutStorageMethod
                                              : FakeShippingService::QsalOutStorageMethod;
    m_env.Orders().Shipping().AnswerOrder(id, code.isEmpty() ? Shipped(method, id) : FakeApiReply::Error(code, reason));
    RecordingInvoicePrinter printer(PrintTarget::PdfName());
    printer.ApplyPaperSettings();
    StockOutPrintOprator op(rows, kCompany, kTemplate, kStart);
    // The printer lives on the stack, so the shared pointer gets a deleter that does nothing; the
    // default one would delete a local. The printer is declared before op and so is destroyed
    // after it, which keeps the pointer valid for as long as op may use it.
    op.SetPrinter(print, QSharedPointer<InvoicePrinterInterface>(&printer, [](InvoicePrinterInterface *) {}));
    // The first value is how long to wait for an answer, in milliseconds, ample here so that no
    // order times out. The second, the pause after a printed slip, is zero to keep the test quick.
    op.SetWaits(60000, 0);
    QSignalSpy orders(&op, &StockOutPrintOprator::OneOrderStockOutFinishedSignal);
    // One second is taken off because the stored text has whole seconds. A write at 10:00:05.700
    // is stored as 10:00:05, which would lie before a start noted at 10:00:05.600; with the second
    // off, the bound is 10:00:04.600 and the comparison holds.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    const End end = Run(op, &StockOutPrintOprator::StartStockOut);

    QCOMPARE(m_env.Orders().Shipping().Shipments().value(0).method, method);
    QCOMPARE(orders.size(), 1);
    // The signal carries the order id, the position in the run counted from 1, the state and the
    // reason. The state it tells is the same one that is stored, unlike in the overseas run.
    QCOMPARE(orders.at(0), (QVariantList{id, 1, state, reason}));
    QCOMPARE(Column(id, "order_state").toInt(), state);
    QCOMPARE(Column(id, "print_state").toInt(), printState);
    QCOMPARE(Column(id, "error_msg").toString(), reason);
    const QString outTime = Column(id, "out_bound_date").toString();
    if (code.isEmpty()) {
        QCOMPARE(end.succeeded, 1);
        QCOMPARE(outTime, kAnswerTime);
        QCOMPARE(Column(id, "awb_no").toString(), kStart);
        QCOMPARE(Column(id, "logisticsid").toInt(), kCompany);
        QCOMPARE(printer.slips.size(), print ? 1 : 0);
    } else {
        QCOMPARE(end.failed, 1);
        // A refused order has no time in its answer, so the stored one must lie between the start
        // of the run and now.
        const QDateTime stored = QDateTime::fromString(outTime, QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        QVERIFY2(stored >= before && stored <= QDateTime::currentDateTime(), qPrintable(outTime));
        QVERIFY(printer.slips.isEmpty());
    }
}

// No request of this tree answers -1 (an unreadable reply answers 4), so
// the request itself is made to say it.
void tst_StockOutPrintOprator::answerOfMinusOneIsStoredAsFailed()
{
    const QList<ORDER_LIST_STRUCT> rows = StoreRows(1);
    m_env.Orders().Failures().Stall(FakeShippingService::QsaOutStorageMethod);
    StockOutPrintOprator op(rows, kCompany, kTemplate, kStart);
    QSignalSpy orders(&op, &StockOutPrintOprator::OneOrderStockOutFinishedSignal);
    // The fake never answers, so the run sits in its wait when the timer fires; this works because
    // the wait lets events through. The request is found as a child of op, and its signal is
    // emitted in its place. The -1 must come out as 4 both in the signal and in the database.
    QTimer::singleShot(100, &op, [&op, &rows] {
        emit op.findChild<IZekOutStorage *>()->OutStorageFinished(rows.at(0).order_id, -1, QStringLiteral("失败"));
    });
    const End end = Run(op, &StockOutPrintOprator::StartStockOut);
    QCOMPARE(end.failed, 1);
    QCOMPARE(orders.value(0).value(2).toInt(), 4);
    QCOMPARE(Column(rows.at(0).order_id, "order_state").toInt(), 4);
}

void tst_StockOutPrintOprator::stalledAnswerCountsAsFailedAfterTheWait()
{
    const QList<ORDER_LIST_STRUCT> rows = StoreRows(1);
    m_env.Orders().Failures().Stall(FakeShippingService::QsaOutStorageMethod);
    StockOutPrintOprator op(rows, kCompany, kTemplate, kStart);
    op.SetWaits(300, 0);
    QSignalSpy orders(&op, &StockOutPrintOprator::OneOrderStockOutFinishedSignal);
    QElapsedTimer clock;
    clock.start();
    const End end = Run(op, &StockOutPrintOprator::StartStockOut);
    // The wait of 300 ms must have run its full length, so the failure comes from the time-out and
    // not from an early refusal.
    QVERIFY(clock.elapsed() >= 300);
    QCOMPARE(end.failed, 1);
    QCOMPARE(end.succeeded, 0);
    // An order without an answer is counted as failed, but no result is signalled for it and its
    // row keeps state 0, that of a waiting order.
    QVERIFY(orders.isEmpty());
    QCOMPARE(Column(rows.at(0).order_id, "order_state").toInt(), 0);
}

// A's refusal comes while B is awaited: written as B's it would make B 2,
// and ending B's wait it would count B failed.
void tst_StockOutPrintOprator::lateAnswerIsDroppedAndNeverWritesTheNextRow()
{
    const QList<ORDER_LIST_STRUCT> rows = StoreRows(2);
    const qint64 a = rows.at(0).order_id;
    const qint64 b = rows.at(1).order_id;
    // The times have to overlap in just this way. A is given up at 1500 ms and B is sent; A's
    // refusal arrives at about 2000 ms, inside B's wait; B's own answer follows at about 2500 ms,
    // before B's time-out at about 3000 ms. Changing one delay or the wait means working out all
    // of them again.
    m_env.Orders().Shipping().AnswerOrder(a, FakeApiReply::Error("10400001", QStringLiteral("已出库")).Delay(2000));
    m_env.Orders().Shipping().AnswerOrder(b, Shipped(FakeShippingService::QsaOutStorageMethod, b).Delay(1000));
    StockOutPrintOprator op(rows, kCompany, kTemplate, kStart);
    op.SetWaits(1500, 0);
    QSignalSpy orders(&op, &StockOutPrintOprator::OneOrderStockOutFinishedSignal);
    // B shipped: its wait ended on its own answer, neither on A's nor on the time-out.
    const End end = Run(op, &StockOutPrintOprator::StartStockOut);
    QCOMPARE(end.succeeded, 1);
    QCOMPARE(end.failed, 1);
    QCOMPARE(orders.size(), 1);
    // B keeps position 2 although nothing was signalled for A.
    QCOMPARE(orders.at(0), (QVariantList{b, 2, 8, QString()}));
    QCOMPARE(Column(a, "order_state").toInt(), 0);
    QCOMPARE(Column(b, "order_state").toInt(), 8);
    // A timed out without using up its number, so B ships under the first one.
    QCOMPARE(Column(b, "awb_no").toString(), kStart);
}

void tst_StockOutPrintOprator::failedWriteIsLoggedAndCountsStay()
{
    LogCapture log;
    const QList<ORDER_LIST_STRUCT> rows = StoreRows(1);
    // Must come after StoreRows, which writes to the same table. The counts checked below follow
    // the service's answer, not the success of the write: the order has left even if its state
    // could not be saved.
    QVERIFY(m_env.Db().RefuseWrites(QStringLiteral("order_data")));
    StockOutPrintOprator op(rows, kCompany, kTemplate, kStart);
    const End end = Run(op, &StockOutPrintOprator::StartStockOut);
    QCOMPARE(end.succeeded, 1);
    QCOMPARE(end.failed, 0);
    QVERIFY(log.Has("ERROR", "trade", QStringLiteral("订单%1出库操作后，订单状态保存失败").arg(rows.at(0).order_id)));
}

void tst_StockOutPrintOprator::logNamesTheStoredNumberOfShippedOrdersOnly_data()
{
    QTest::addColumn<bool>("merged");
    QTest::newRow("one by one") << false;
    QTest::newRow("merged") << true;
}

// Unmerged, each shipped order's line names the number it was stored under;
// a merged run logs no such line.
void tst_StockOutPrintOprator::logNamesTheStoredNumberOfShippedOrdersOnly()
{
    QFETCH(bool, merged);
    LogCapture log;
    const QList<ORDER_LIST_STRUCT> rows = StoreRows(3);
    const QByteArray method = FakeShippingService::QsaOutStorageMethod;
    m_env.Orders().Shipping().AnswerOrder(rows.at(0).order_id, Shipped(method, rows.at(0).order_id));
    // The refusal in the middle separates the number typed from the number stored. The refused
    // order takes none, so the third order gets kNext and the log line must name that one.
    m_env.Orders().Shipping().AnswerOrder(rows.at(1).order_id, FakeApiReply::Error("10400099", QStringLiteral("拒绝")));
    m_env.Orders().Shipping().AnswerOrder(rows.at(2).order_id, Shipped(method, rows.at(2).order_id));
    StockOutPrintOprator op(rows, kCompany, kTemplate, kStart);
    op.m_bCombine = merged;
    const End end = Run(op, &StockOutPrintOprator::StartStockOut);
    QCOMPARE(end.succeeded, 2);
    QCOMPARE(Waybills(rows), (QList<QString>{kStart, QString(), kNext}));
    for (int i : {0, 2}) {
        const QString line =
            QStringLiteral("订单%1出库完成，运单号是%2").arg(rows.at(i).order_id).arg(Waybills(rows).at(i));
        // Comparing with != merged covers both rows of the table: the line must be there when
        // unmerged (true != false) and missing when merged (false != true).
        QVERIFY2(log.Has("INFO", "trade", line) != merged, log.Text().constData());
    }
    QVERIFY2(!log.Text().contains(QStringLiteral("订单%1出库完成").arg(rows.at(1).order_id).toUtf8()),
             log.Text().constData());
    // Wider than the check by order: in a merged run the sentence must not occur with any order id
    // or number.
    if (merged)
        QVERIFY2(!log.Text().contains(QStringLiteral("出库完成，运单号是").toUtf8()), log.Text().constData());
}

void tst_StockOutPrintOprator::userTypeWithoutOutStorageFailsEveryRow_data()
{
    QTest::addColumn<int>("userType");
    QTest::newRow("QSF") << 1;
    QTest::newRow("3") << 3;
}

void tst_StockOutPrintOprator::userTypeWithoutOutStorageFailsEveryRow()
{
    QFETCH(int, userType);
    LogCapture log;
    TradeRequestEnv::SetUser(TradeRequestEnv::OrderSecret, userType);
    const QList<ORDER_LIST_STRUCT> rows = StoreRows(3);
    StockOutPrintOprator op(rows, kCompany, kTemplate, kStart);
    op.m_bCombine = true;
    const End end = Run(op, &StockOutPrintOprator::StartStockOut);
    QCOMPARE(end.succeeded, 0);
    QCOMPARE(end.failed, 3);
    // The rows are counted as failed without a single request being sent, and the log names the
    // user type as the cause.
    QVERIFY(m_env.Orders().Shipping().Shipments().isEmpty());
    QVERIFY(log.Has("ERROR", "trade", QStringLiteral("用户类型%1没有出库请求").arg(userType)));
}

void tst_StockOutPrintOprator::cancelEndsTheRunAfterTheOrderUnderWay()
{
    const QList<ORDER_LIST_STRUCT> rows = StoreRows(5);
    // The third answer takes 400 ms, and Cancel is called 100 ms after the second order was
    // reported, so it falls while the third is awaited. That order is still finished and stored,
    // giving three successes; the fourth is never sent and keeps state 0.
    m_env.Orders().Shipping().AnswerOrder(
        rows.at(2).order_id, Shipped(FakeShippingService::QsaOutStorageMethod, rows.at(2).order_id).Delay(400));
    StockOutPrintOprator op(rows, kCompany, kTemplate, kStart);
    connect(&op, &StockOutPrintOprator::OneOrderStockOutFinishedSignal, &op, [&op](qint64, int pos) {
        if (pos == 2)
            QTimer::singleShot(100, &op, &StockOutPrintOprator::Cancel);
    });
    const End end = Run(op, &StockOutPrintOprator::StartStockOut);
    QVERIFY(end.cancelled);
    QCOMPARE(end.succeeded, 3);
    QCOMPARE(end.failed, 0);
    QCOMPARE(m_env.Orders().Shipping().Shipments().size(), 3);
    QCOMPARE(Column(rows.at(2).order_id, "order_state").toInt(), 8);
    QCOMPARE(Column(rows.at(3).order_id, "order_state").toInt(), 0);
}

void tst_StockOutPrintOprator::mergedReceiverSharesTheTypedNumber()
{
    QList<ORDER_LIST_STRUCT> rows = StoreRows(4);
    // Only the list is changed, not the database, which is enough for grouping: the run compares
    // the rows it was given. Rows 0, 2 and 3 now share a receiver and row 1 stands alone.
    for (int i : {2, 3}) {
        rows[i].fullname = rows.at(0).fullname;
        rows[i].mobile = rows.at(0).mobile;
        rows[i].full_address = rows.at(0).full_address;
    }
    StockOutPrintOprator op(rows, kCompany, kTemplate, kStart);
    op.m_bCombine = true;
    // Both can be asked before the run. The merge count is the number of orders in groups of more
    // than one, here 3; the step count is the number of groups, here {0, 2, 3} and {1}.
    QCOMPARE(op.GetMergeCount(), 3);
    QCOMPARE(op.GetStepCount(), 2);
    const End end = Run(op, &StockOutPrintOprator::StartStockOut);
    QCOMPARE(end.cancelled, false);
    QCOMPARE(Ints({end.succeeded, end.failed, end.merged}), Ints({4, 0, 3}));
    // By row, the second order holds kNext. By time of sending, in the next check, it comes last,
    // because a group is shipped as a whole before the next one starts.
    QCOMPARE(Waybills(rows), (QList<QString>{kStart, kNext, kStart, kStart}));
    QCOMPARE(SentWaybills(), (QList<QString>{kStart, kStart, kStart, kNext}));
    QCOMPARE(Column(rows.at(3).order_id, "order_state").toInt(), 8);
}

void tst_StockOutPrintOprator::failingMemberOfAGroup_data()
{
    QTest::addColumn<Ints>("failing");
    QTest::addColumn<QList<QString>>("sent");
    QTest::addColumn<Ints>("counts");
    // The counts are succeeded, failed and merged. Merged takes in only group members that
    // shipped: of the three, two did, and the fourth row makes the third success. One shipped
    // member is enough to use up kStart, so the fourth row gets kNext.
    QTest::newRow("second of three") << Ints{1} << QList<QString>{kStart, kStart, kStart, kNext} << Ints{3, 1, 2};
    // Two receivers shared one waybill when the last failure kept the number.
    QTest::newRow("third of three") << Ints{2} << QList<QString>{kStart, kStart, kStart, kNext} << Ints{3, 1, 2};
    // No member shipped, so the number was not used and goes on to the next receiver: the fourth
    // row ships under kStart as well.
    QTest::newRow("all three") << Ints{0, 1, 2} << QList<QString>{kStart, kStart, kStart, kStart} << Ints{1, 3, 0};
}

void tst_StockOutPrintOprator::failingMemberOfAGroup()
{
    QFETCH(Ints, failing);
    QFETCH(QList<QString>, sent);
    QFETCH(Ints, counts);
    QList<ORDER_LIST_STRUCT> rows = StoreRows(4);
    for (int i : {1, 2}) {
        rows[i].fullname = rows.at(0).fullname;
        rows[i].mobile = rows.at(0).mobile;
        rows[i].full_address = rows.at(0).full_address;
    }
    for (int i : failing)
        m_env.Orders().Shipping().FailOrder(rows.at(i).order_id, "10400099", QStringLiteral("拒绝"));
    StockOutPrintOprator op(rows, kCompany, kTemplate, kStart);
    op.m_bCombine = true;
    const End end = Run(op, &StockOutPrintOprator::StartStockOut);
    QCOMPARE(Ints({end.succeeded, end.failed, end.merged}), counts);
    QCOMPARE(SentWaybills(), sent);
    // The fourth row is the other receiver, and what is stored for it must be the number that was
    // really sent.
    QCOMPARE(Column(rows.at(3).order_id, "awb_no").toString(), sent.at(3));
}

void tst_StockOutPrintOprator::centresWithoutNameShipAsOneGroup()
{
    TradeRequestEnv::SetUser(TradeRequestEnv::OrderSecret, 2);
    QList<ORDER_LIST_STRUCT> rows = StoreRows(3);
    // For user type 2 the groups go by this centre name and not by receiver: rows 0 and 2 have
    // different receivers but both lack a name, so they ship together under kStart, and row 1
    // takes kNext.
    rows[1].cky2_name = QStringLiteral("华东仓");
    StockOutPrintOprator op(rows, kCompany, kTemplate, kStart);
    op.m_bCombine = true;
    const End end = Run(op, &StockOutPrintOprator::StartStockOut);
    QCOMPARE(Ints({end.succeeded, end.failed, end.merged}), Ints({3, 0, 2}));
    QCOMPARE(Waybills(rows), (QList<QString>{kStart, kNext, kStart}));
    QCOMPARE(Column(rows.at(1).order_id, "order_state").toInt(), 6);
}

// Writes the script under a name of its own, so that kTemplate's stays as the other tests need it.
// The same file is overwritten for each ending. The result is the name for the operator, or an
// empty string if the script could not be written, which callers must check.
QString tst_StockOutPrintOprator::RunOutTemplate(const QByteArray &last)
{
    const QString name = QStringLiteral("尽号快递");
    return AwbTemplateEnv::WriteScript(m_templates->UserTemplatesDir(), name, AwbTemplateEnv::RunOutScriptEnding(last))
               ? name
               : QString();
}

void tst_StockOutPrintOprator::numbersThatRunOutFailTheirOrders_data()
{
    // Supplies the column named last, which holds the script's final answer; both run-out tests
    // share the endings.
    AwbTemplateEnv::AddRunOutEndings();
}

// The template's script gives no number after DEMO000101, or only blanks:
// the order that would take the next one fails with the reason, and is
// neither sent nor stored without a number.
void tst_StockOutPrintOprator::numbersThatRunOutFailTheirOrders()
{
    QFETCH(QByteArray, last);
    const QString script = RunOutTemplate(last);
    QVERIFY(!script.isEmpty());
    QList<ORDER_LIST_STRUCT> rows = StoreRows(3);
    const qint64 unnumbered = rows.last().order_id;
    // The values are read before the run and compared afterwards, as the order without a number
    // must be left just as it was. It is still signalled as failed with the reason, so the signal
    // and the database differ here on purpose.
    const QVariant stateBefore = Column(unnumbered, "order_state");
    const QVariant waybillBefore = Column(unnumbered, "awb_no");
    LogCapture log;
    StockOutPrintOprator op(rows, kCompany, script, kStart);
    QSignalSpy reported(&op, &StockOutPrintOprator::OneOrderStockOutFinishedSignal);
    const End end = Run(op, &StockOutPrintOprator::StartStockOut);
    QCOMPARE(Ints({end.succeeded, end.failed}), Ints({2, 1}));
    QCOMPARE(SentWaybills(), (QList<QString>{kStart, kNext}));
    QCOMPARE(Column(unnumbered, "order_state"), stateBefore);
    QCOMPARE(Column(unnumbered, "awb_no"), waybillBefore);
    QCOMPARE(reported.last().at(0).toLongLong(), unnumbered);
    QCOMPARE(reported.last().at(2).toInt(), int(IZekOutStorage::Failed));
    QVERIFY2(reported.last().at(3).toString().contains(QStringLiteral("没有给出下一运单号")),
             qPrintable(reported.last().at(3).toString()));
    QVERIFY(log.Has("ERROR", "trade", QStringLiteral("订单%1没有运单号").arg(unnumbered)));
}

void tst_StockOutPrintOprator::mergedGroupWithoutNumberShipsAnyway_data()
{
    AwbTemplateEnv::AddRunOutEndings();
}

// The script gives nothing usable after DEMO000101: the third group's
// number is missing, which is logged, and its two orders ship under it all
// the same, as the groups before them.
void tst_StockOutPrintOprator::mergedGroupWithoutNumberShipsAnyway()
{
    QFETCH(QByteArray, last);
    const QString script = RunOutTemplate(last);
    QVERIFY(!script.isEmpty());
    QList<ORDER_LIST_STRUCT> rows = StoreRows(5);
    // Each pair reads as (row changed, row copied from). The groups become {0, 2}, {1} and {3, 4}:
    // the first takes kStart, the second kNext, and the third finds no number left. Merged is then
    // 2 + 2 = 4.
    for (const QPair<int, int> &same : {qMakePair(2, 0), qMakePair(4, 3)}) {
        rows[same.first].fullname = rows.at(same.second).fullname;
        rows[same.first].mobile = rows.at(same.second).mobile;
        rows[same.first].full_address = rows.at(same.second).full_address;
    }
    LogCapture log;
    StockOutPrintOprator op(rows, kCompany, script, kStart);
    op.m_bCombine = true;
    const End end = Run(op, &StockOutPrintOprator::StartStockOut);
    QCOMPARE(Ints({end.succeeded, end.failed, end.merged}), Ints({5, 0, 4}));
    const QList<QString> sent = SentWaybills();
    QCOMPARE(sent.mid(0, 3), (QList<QString>{kStart, kStart, kNext}));
    QCOMPARE(sent.size(), 5);
    // The script may end in nothing or in blanks, so the text is trimmed before the test for
    // emptiness, while both orders must carry exactly the same text.
    QVERIFY2(sent.at(3).trimmed().isEmpty() && sent.at(4) == sent.at(3), qPrintable(sent.join('|')));
    for (int i : {3, 4}) {
        QCOMPARE(Column(rows.at(i).order_id, "order_state").toInt(), 8);
        QCOMPARE(Column(rows.at(i).order_id, "awb_no").toString(), sent.at(3));
    }
    // Logged once for the group, not once for each of its two orders.
    QCOMPARE(log.Count("ERROR", "trade", QStringLiteral("运单号为空！")), 1);
}

void tst_StockOutPrintOprator::overseasRunStoresItsStateAndSignalsTheAnswer_data()
{
    QTest::addColumn<bool>("print");
    QTest::addColumn<QByteArray>("code");
    QTest::addColumn<int>("signalled");
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("printState");
    // The signal says 1 for a shipped order while the database gets 12. Only the refusal below has
    // the same value, 2, in both places.
    QTest::newRow("shipped") << false << QByteArray() << 1 << 12 << 0;
    QTest::newRow("shipped, printing") << true << QByteArray() << 1 << 12 << 1;
    QTest::newRow("shipped before") << true << QByteArray("10400001") << 2 << 2 << 0;
}

void tst_StockOutPrintOprator::overseasRunStoresItsStateAndSignalsTheAnswer()
{
    QFETCH(bool, print);
    QFETCH(QByteArray, code);
    QFETCH(int, signalled);
    QFETCH(int, stored);
    QFETCH(int, printState);
    TradeRequestEnv::SetUser(TradeRequestEnv::OrderSecret, 911);
    const QList<ORDER_LIST_STRUCT> rows = StoreRows(1);
    const qint64 id = rows.at(0).order_id;
    m_env.Orders().Shipping().AnswerOrder(id, code.isEmpty()
                                                  ? Shipped(FakeShippingService::OverseasOutStorageMethod, id)
                                                  : FakeApiReply::Error(code, QStringLiteral("已出库")));
    RecordingInvoicePrinter printer(PrintTarget::PdfName());
    printer.ApplyPaperSettings();
    // An overseas run is given no company, template or first waybill.
    StockOutPrintOprator op(rows);
    op.SetPrinter(print, QSharedPointer<InvoicePrinterInterface>(&printer, [](InvoicePrinterInterface *) {}));
    op.SetWaits(60000, 0);
    QSignalSpy orders(&op, &StockOutPrintOprator::OneOrderStockOutFinishedSignal);
    const End end = Run(op, &StockOutPrintOprator::StartOverseasStockOut);
    QCOMPARE(m_env.Orders().Shipping().Shipments().value(0).method, FakeShippingService::OverseasOutStorageMethod);
    QCOMPARE(end.succeeded, code.isEmpty() ? 1 : 0);
    QCOMPARE(orders.value(0).value(2).toInt(), signalled);
    QCOMPARE(Column(id, "order_state").toInt(), stored);
    QCOMPARE(Column(id, "print_state").toInt(), printState);
    if (code.isEmpty())
        QCOMPARE(Column(id, "out_bound_date").toString(), kAnswerTime);
    // The expected print state, 0 or 1, serves as the expected number of slips too: the state is
    // set exactly when a slip was printed.
    QCOMPARE(printer.slips.size(), printState);
}

// The pause as the program has it: the slip's spooling gets its 1 600 ms
// before the dialog hears of it.
void tst_StockOutPrintOprator::shippedOrderIsPrintedThenPausedThenReported()
{
    const QList<ORDER_LIST_STRUCT> rows = StoreRows(2);
    // With the second order refused there is one slip and one report, so the first entry of
    // printedAt belongs to the only time in reportedAt.
    m_env.Orders().Shipping().FailOrder(rows.at(1).order_id, "10400099", QStringLiteral("拒绝"));
    TimedPrinter printer(PrintTarget::PdfName());
    printer.ApplyPaperSettings();
    // SetWaits is left out on purpose, since the built-in pause is what is measured; this test
    // therefore takes at least 1.6 seconds.
    StockOutPrintOprator op(rows, kCompany, kTemplate, kStart);
    op.SetPrinter(true, QSharedPointer<InvoicePrinterInterface>(&printer, [](InvoicePrinterInterface *) {}));
    QList<qint64> reportedAt;
    // Id and time go into one flat list, so a size of 2 means a single report: the id at index 0,
    // its time at index 1.
    connect(&op, &StockOutPrintOprator::OneStockOutPrintSignal, this,
            [&](qint64 orderId) { reportedAt << orderId << printer.clock.elapsed(); });
    printer.clock.start();
    Run(op, &StockOutPrintOprator::StartStockOut);
    QCOMPARE(printer.slips.size(), 1);
    QCOMPARE(printer.slips.at(0).orderId, rows.at(0).order_id);
    QCOMPARE(printer.printedAt.size(), 1);
    QCOMPARE(reportedAt.size(), 2);
    QCOMPARE(reportedAt.at(0), rows.at(0).order_id);
    const qint64 pause = reportedAt.at(1) - printer.printedAt.at(0);
    QVERIFY2(pause >= 1600, qPrintable(QString::number(pause)));
}

void tst_StockOutPrintOprator::slipNotPrintedIsNeitherStoredNorReported_data()
{
    QTest::addColumn<QString>("printerName");
    QTest::addColumn<bool>("unreadable");
    QTest::newRow("no printer") << QString() << false;
    QTest::newRow("order not read") << PrintTarget::PdfName() << true;
}

// The order ships all the same; only its slip is not told printed.
void tst_StockOutPrintOprator::slipNotPrintedIsNeitherStoredNorReported()
{
    QFETCH(QString, printerName);
    QFETCH(bool, unreadable);
    const QList<ORDER_LIST_STRUCT> rows = StoreRows(1);
    RecordingInvoicePrinter printer(printerName);
    printer.ApplyPaperSettings();
    if (unreadable)
        printer.failing << rows.at(0).order_id;
    StockOutPrintOprator op(rows, kCompany, kTemplate, kStart);
    op.SetPrinter(true, QSharedPointer<InvoicePrinterInterface>(&printer, [](InvoicePrinterInterface *) {}));
    QSignalSpy reported(&op, &StockOutPrintOprator::OneStockOutPrintSignal);
    const End end = Run(op, &StockOutPrintOprator::StartStockOut);
    QCOMPARE(end.succeeded, 1);
    QCOMPARE(m_env.StoredState(rows.at(0).order_id), 8);
    // The state is 8 as for any shipped order, but print_state must stay 0, so that the order is
    // not taken for one whose slip exists.
    QCOMPARE(Column(rows.at(0).order_id, QStringLiteral("print_state")).toInt(), 0);
    QVERIFY(reported.isEmpty());
}

// The parcel's sender address is made of province, city, area, town and address in this order,
// joined by single blanks, so a change here has to be made in the expected text of
// platformParcelIsSentThenTheOrderShips too.
SENDER_INFO tst_StockOutPrintOprator::Sender()
{
    SENDER_INFO sender;
    sender.Name = QStringLiteral("橙岭小店");
    sender.TelPhone = QStringLiteral("010-12345678");
    sender.Province = QStringLiteral("北京");
    sender.City = QStringLiteral("北京市");
    sender.CityArea = QStringLiteral("朝阳区");
    sender.Town = QStringLiteral("三环以内");
    sender.Address = QStringLiteral("一路1号");
    sender.CodeZip = QStringLiteral("100000");
    sender.CustomerCode = FakeLogisticsService::ContractCode;
    return sender;
}

// One entry per request for numbers, in the order they came. The count is sent as a JSON string;
// were it a JSON number, toString() would give an empty text and the comparison would fail.
QStringList tst_StockOutPrintOprator::AskedCodeCounts()
{
    QStringList counts;
    for (const FakeApiCall &call : m_env.Gateway().CallsOf(FakeOrderService::WaybillCodesMethod))
        counts << call.ParamJsonObject().value(QStringLiteral("preNum")).toString();
    return counts;
}

void tst_StockOutPrintOprator::platformNumbersComeInRequestsOfAHundred_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<QStringList>("asked");
    // 250 rows are asked for as 100 + 100 + 50.
    QTest::newRow("250") << 250 << QStringList{"100", "100", "50"};
    // No third request for 0, whose refusal failed every row.
    QTest::newRow("200") << 200 << QStringList{"100", "100"};
    QTest::newRow("1") << 1 << QStringList{"1"};
}

// Rows not in the order database: only the numbers are fetched.
void tst_StockOutPrintOprator::platformNumbersComeInRequestsOfAHundred()
{
    QFETCH(int, rows);
    QFETCH(QStringList, asked);
    QList<ORDER_LIST_STRUCT> list;
    for (int i = 0; i < rows; ++i) {
        ORDER_LIST_STRUCT row;
        // Far above the ids StoreRows hands out, so none of these orders is found. The numbers are
        // fetched before the orders are read, which is why the requests can be counted though
        // every row then fails.
        row.order_id = kFirst + 1000 + i;
        list << row;
    }
    // Template and first number stay empty, because the platform's own express hands out its
    // numbers on request.
    StockOutPrintOprator op(list, 2087, QString(), QString());
    QSignalSpy errors(&op, &StockOutPrintOprator::UpdateErrorMessageSignals);
    const End end = Run(op, [&op] { op.StartPlatformExpressStockOut(Sender()); });
    QCOMPARE(AskedCodeCounts(), asked);
    QCOMPARE(Ints({end.succeeded, end.failed}), Ints({0, rows}));
    QCOMPARE(errors.value(0), (QVariantList{list.at(0).order_id, QStringLiteral("获取本地数据库订单数据失败！")}));
}

void tst_StockOutPrintOprator::platformNumbersShortFailEveryRow()
{
    QList<ORDER_LIST_STRUCT> rows = StoreRows(3);
    // Three stored rows and 247 others make 250, enough for three requests. The stored ones come
    // first, so the failure of the first row can only be due to the numbers and not to a missing
    // order.
    for (int i = 0; i < 247; ++i) {
        ORDER_LIST_STRUCT row;
        row.order_id = kFirst + 1000 + i;
        rows << row;
    }
    int asked = 0;
    m_env.Gateway().On(FakeOrderService::WaybillCodesMethod, [this, &asked](const FakeApiCall &call) {
        // The first request is answered as usual and the second refused. That asked ends at 2
        // shows that the run gives up there and does not go on to the third.
        if (++asked == 2)
            return FakeApiReply::Error("105", QStringLiteral("运单号已用完"));
        return m_env.Orders().Logistics().WaybillCodes(QJsonObject::fromVariantMap(call.ParamJsonObject()));
    });
    StockOutPrintOprator op(rows, 2087, QString(), QString());
    QSignalSpy messages(&op, &StockOutPrintOprator::StockMessageSignal);
    QSignalSpy errors(&op, &StockOutPrintOprator::UpdateErrorMessageSignals);
    const End end = Run(op, [&op] { op.StartPlatformExpressStockOut(Sender()); });
    QCOMPARE(asked, 2);
    QCOMPARE(Ints({end.succeeded, end.failed}), Ints({0, 250}));
    QCOMPARE(messages.value(0).value(0).toString(), QStringLiteral("获取岚港快递运单号个数不对应。"));
    // One message stands for the whole run: it names the first order only, although all 250 are
    // counted as failed.
    QCOMPARE(errors.size(), 1);
    QCOMPARE(errors.at(0).at(0).toLongLong(), kFirst);
    QVERIFY2(errors.at(0).at(1).toString().startsWith(QStringLiteral("订单%1获取岚港快递单号失败：").arg(kFirst)),
             qPrintable(errors.at(0).at(1).toString()));
    // The 100 numbers already received are not used either: no parcel is announced and nothing is
    // shipped.
    QVERIFY(m_env.Orders().Logistics().Parcels().isEmpty());
    QVERIFY(m_env.Orders().Shipping().Shipments().isEmpty());
}

void tst_StockOutPrintOprator::platformParcelIsSentThenTheOrderShips()
{
    const QList<ORDER_LIST_STRUCT> rows = StoreRows(2);
    const qint64 cod = rows.at(1).order_id;
    // Makes the second order one to be paid on delivery. The amount is stored in hundredths, so
    // 12345 must reach the parcel as 123.45, with the collection flag set to 1.
    QVERIFY(m_env.Db().Exec(QStringLiteral("UPDATE order_data SET pay_type=1,should_pay=12345 WHERE order_id=%1").arg(cod)));
    // Asked before the run, as it names the number the fake will hand out next, which the first
    // row must then receive.
    const QString first = m_env.Orders().Logistics().NextWaybill();
    StockOutPrintOprator op(rows, 2087, QString(), QString());
    op.m_bGuaranteeValue = true;
    QSignalSpy errors(&op, &StockOutPrintOprator::UpdateErrorMessageSignals);
    const End end = Run(op, [&op] { op.StartPlatformExpressStockOut(Sender()); });
    QCOMPARE(Ints({end.succeeded, end.failed, end.merged}), Ints({2, 0, 0}));
    QCOMPARE(AskedCodeCounts(), QStringList{"2"});
    const QJsonObject parcel = m_env.Orders().Logistics().Parcels().value(QString::number(cod));
    QCOMPARE(parcel.value("salePlat").toString(), QStringLiteral("0010001"));
    QCOMPARE(parcel.value("customerCode").toString(), FakeLogisticsService::ContractCode);
    QCOMPARE(parcel.value("senderAddress").toString(), QStringLiteral("北京 北京市 朝阳区 三环以内 一路1号"));
    QCOMPARE(parcel.value("weight").toString(), QStringLiteral("1.00"));
    QCOMPARE(parcel.value("vloumn").toString(), QStringLiteral("50.00"));
    QCOMPARE(parcel.value("collectionValue").toString(), QStringLiteral("1"));
    QCOMPARE(parcel.value("collectionMoney").toString(), QStringLiteral("123.45"));
    // Insured without limits.
    QCOMPARE(parcel.value("guaranteeValue").toString(), QStringLiteral("1"));
    for (int i = 0; i < 2; ++i) {
        QCOMPARE(Column(rows.at(i).order_id, "order_state").toInt(), 8);
        QCOMPARE(Column(rows.at(i).order_id, "logisticsid").toInt(), 2087);
        // A row that went well is signalled as well, with an empty error text.
        QCOMPARE(errors.at(i), (QVariantList{rows.at(i).order_id, QString()}));
    }
    QCOMPARE(Column(rows.at(0).order_id, "awb_no").toString(), first);
    QCOMPARE(m_env.Orders().Shipping().Shipments().value(1).params.value("waybill").toString(),
             Column(cod, "awb_no").toString());
}

void tst_StockOutPrintOprator::platformAmountMismatchIsCorrectedFromShouldPay()
{
    const QList<ORDER_LIST_STRUCT> rows = StoreRows(1);
    const qint64 id = rows.at(0).order_id;
    QVERIFY(m_env.Db().Exec(QStringLiteral("UPDATE order_data SET pay_type=1,should_pay=10000 WHERE order_id=%1").arg(id)));
    // The first parcel is refused over its amount. The run then asks the service for the amount to
    // pay, gets 98.77, stores it as 9877 and sends the parcel again, hence one amount request and
    // two parcels below.
    m_env.Orders().Logistics().RefuseAmountOnce(QString::number(id));
    m_env.Orders().SetAmountPayable(id, 98.77);
    StockOutPrintOprator op(rows, 2087, QString(), QString());
    const End end = Run(op, [&op] { op.StartPlatformExpressStockOut(Sender()); });
    QCOMPARE(end.succeeded, 1);
    QCOMPARE(m_env.ServiceServer().CallsOf(FakeOrderService::ShouldPayMethod).size(), 1);
    QCOMPARE(m_env.Gateway().CallsOf(FakeOrderService::SendParcelMethod).size(), 2);
    QCOMPARE(Column(id, "should_pay").toLongLong(), 9877LL);
    QCOMPARE(Column(id, "order_state").toInt(), 8);
}

void tst_StockOutPrintOprator::platformParcelIsInsuredWithinTheLimits_data()
{
    QTest::addColumn<bool>("box");
    QTest::addColumn<bool>("hasLimit");
    QTest::addColumn<float>("amount");
    QTest::addColumn<QString>("declared");
    QTest::addColumn<int>("stored");
    // The amount lies within the limits, so only the box being off can account for the 0.
    QTest::newRow("box off") << false << false << 300.0f << "0" << 0;
    // 9000 is above the upper limit of 500 that the test sets, yet it is insured, because the
    // limits count only while hasLimit is on.
    QTest::newRow("no limit") << true << false << 9000.0f << "1" << 1;
    QTest::newRow("within 100 and 500") << true << true << 300.0f << "1" << 1;
    // The upper limit itself is excluded: 500 against 500 is not insured, while 300 is.
    QTest::newRow("at the upper limit") << true << true << 500.0f << "0" << 0;
    QTest::newRow("below the lower limit") << true << true << 50.0f << "0" << 0;
}

void tst_StockOutPrintOprator::platformParcelIsInsuredWithinTheLimits()
{
    QFETCH(bool, box);
    QFETCH(bool, hasLimit);
    QFETCH(float, amount);
    QFETCH(QString, declared);
    QFETCH(int, stored);
    zentrova::settings::CUserConfig &config = zentrova::settings::CUserConfig::Instance();
    config.SetHasLimitValue(hasLimit);
    config.SetLowerValue(100.0f);
    config.SetUpperValue(500.0f);
    const QList<ORDER_LIST_STRUCT> rows = StoreRows(1);
    const qint64 id = rows.at(0).order_id;
    QVERIFY(m_env.Db().Exec(QStringLiteral("UPDATE order_data SET guaranteeValueAmount=%1 WHERE order_id=%2")
                                .arg(double(amount))
                                .arg(id)));
    StockOutPrintOprator op(rows, 2087, QString(), QString());
    op.m_bGuaranteeValue = box;
    Run(op, [&op] { op.StartPlatformExpressStockOut(Sender()); });
    // The settings object is shared by the whole program, so the limit is switched off before the
    // checks: a failing QCOMPARE returns at once and would skip a line placed after them.
    config.SetHasLimitValue(false);
    const QJsonObject parcel = m_env.Orders().Logistics().Parcels().value(QString::number(id));
    QCOMPARE(parcel.value("guaranteeValue").toString(), declared);
    // The flag is stored with the order too and must agree with what the parcel declared.
    QCOMPARE(Column(id, "guaranteeValue").toInt(), stored);
}

void tst_StockOutPrintOprator::platformOrderFailingToShipKeepsItsNumber_data()
{
    QTest::addColumn<QByteArray>("code");
    QTest::addColumn<bool>("keeps");
    // After a plain refusal the number is signalled for the order, since its parcel already exists
    // under it. An order that was shipped before gets no such signal.
    QTest::newRow("refused") << QByteArray("10400099") << true;
    QTest::newRow("shipped before") << QByteArray("10400001") << false;
}

void tst_StockOutPrintOprator::platformOrderFailingToShipKeepsItsNumber()
{
    QFETCH(QByteArray, code);
    QFETCH(bool, keeps);
    const QList<ORDER_LIST_STRUCT> rows = StoreRows(1);
    const qint64 id = rows.at(0).order_id;
    m_env.Orders().Shipping().FailOrder(id, code, QStringLiteral("不能出库"));
    // Read before the run, which uses the number up; afterwards the fake would name the one after
    // it.
    const QString number = m_env.Orders().Logistics().NextWaybill();
    StockOutPrintOprator op(rows, 2087, QString(), QString());
    QSignalSpy waybills(&op, &StockOutPrintOprator::UpdateWaybillSignals);
    const End end = Run(op, [&op] { op.StartPlatformExpressStockOut(Sender()); });
    QCOMPARE(end.failed, 1);
    QCOMPARE(waybills.size(), keeps ? 1 : 0);
    if (keeps)
        QCOMPARE(waybills.at(0), (QVariantList{id, 2087, number}));
}

// The moc include below is needed because the class with Q_OBJECT is defined in this source file
// and not in a header; without it the meta-object code would be missing at link time.
QTEST_MAIN(tst_StockOutPrintOprator)
#include "tst_StockOutPrintOprator.moc"
