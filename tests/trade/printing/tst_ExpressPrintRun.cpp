/*
 * Checks ExpressPrintRun from outside: orders go in, and the tests compare the signals it emits,
 * the calls recorded by the fake servers, the database rows and the pages of the PDF it wrote.
 * Most tests take the same path: init() prepares a user with a template, a numbering script and
 * sender details, Make() stores orders and builds a run, spies are attached, and then one print
 * call does the work. PrintByTemplate takes its numbers from WaybillNumbering, so the start number
 * has to be checked before it is called. PrintPlatformExpress asks the order service for numbers
 * and sends it each parcel. A failed number or update ends the first kind of run, while the second
 * goes on to the next order.
 */
#include "TradePlugin/Database/TradeDatabaseMgr.h"
#include "TradePlugin/Database/entity/OrderDataEntity.h"
#include "TradePlugin/core/TradePaths.h"
#include "TradePlugin/printing/ExpressPrintRun.h"
#include "TradePlugin/printing/ExpressPrinter.h"
#include "TradePlugin/printing/PrintTarget.h"
#include "TradePlugin/shipping/SenderInfoFile.h"
#include "TradePlugin/shipping/SortingCenterInfoFile.h"
#include "common/network/config/AppPaths.h"
#include "common/utils/HubnestHelp.h"
#include "platform/hubnest/CurrentUser.h"
#include "support/AwbTemplateEnv.h"
#include "support/LogCapture.h"
#include "support/PdfPages.h"
#include "support/PdfWords.h"
#include "support/WaybillTemplateFixture.h"
#include "trade/TradeRequestEnv.h"

#include <QPrinter>
#include <QSignalSpy>
#include <QtTest>

using namespace Zentrova::trade;
using namespace Zentrova::test;
using Zentrova::utils::entity::OrderDataEntity;

// The print-state signal carries a list of order ids. This declaration lets the tests read it back
// from a spy's QVariant with value<QList<qint64>>().
Q_DECLARE_METATYPE(QList<qint64>)

namespace {

// Order ids count up from here without gaps, so id - kFirst is the row index of an order. The last
// two digits start at 01, which Store() uses to number the receivers.
const qint64 kFirst = 9300101;
// The first number of a run. The demo script counts on from it, so a third waybill gets
// DEMO000102.
const char kStart[] = "DEMO000100";

// Ids(3) gives 9300101, 9300102 and 9300103; a count of 0 gives an empty list.
QList<qint64> Ids(int count)
{
    QList<qint64> ids;
    for (int i = 0; i < count; ++i)
        ids << kFirst + i;
    return ids;
}

// What a spy of UpdateWaybillSignals heard: "id logistics number" each.
QStringList Heard(const QSignalSpy &spy)
{
    // Entries keep the order of emission, so comparing the whole list also checks the order in
    // which the waybills were numbered.
    QStringList heard;
    for (const QList<QVariant> &args : spy)
        heard << QStringLiteral("%1 %2 %3").arg(args.at(0).toLongLong()).arg(args.at(1).toInt()).arg(args.at(2).toString());
    return heard;
}

} // namespace

// The waybill print dialog's decisions without widgets over a real order
// database, the fake order service and waybills printed into PDF files:
// numbers from a start number, their updates on the marketplace, and the
// platform express run.
class tst_ExpressPrintRun : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs these slots in the order declared here. initTestCase() runs once, init() before
    // each test function and again before each of its data rows, and a slot ending in _data feeds
    // the test of the same name.
    void initTestCase();
    void init();
    void startWaybillCheck_data();
    void startWaybillCheck();
    void waitingOrdersNumberLocally_data();
    void waitingOrdersNumberLocally();
    void shippedOrdersAreUpdatedOnTheMarketplace_data();
    void shippedOrdersAreUpdatedOnTheMarketplace();
    void refusedUpdateStopsTheRun();
    void numbersThatRunOutStopTheRun_data();
    void numbersThatRunOutStopTheRun();
    void lateReplyIsDropped();
    void userTypeWithoutUpdateFailsIt();
    void cancelAfterTheSecondWaybill();
    void sortingCentresByDistributionCentre();
    void mergeGroups_data();
    void mergeGroups();
    void mergedWaybillTakesOneNumber();
    void insuredValue_data();
    void insuredValue();
    void platformExpressNumbersSendsAndPrints();
    void amountMismatchIsCorrectedOnce();
    void secondMismatchFailsTheOrder();
    void numberRefusedFailsTheOrder();

private:
    void Store(qint64 orderId, int payType = 0, qint64 shouldPay = 0);
    ExpressPrintRun *Make(int count, qint16 state, const QString &templateName);
    // Reads the path from the printer of the current m_run, so it works only after
    // CreatePrinter(), and after a reset of m_run it speaks of the new run's file.
    QString File() const { return m_run->Printer()->GetPrinter()->outputFileName(); }
    int DotLogs(const QString &level2);
    static SENDER_INFO Sender();

    // Declared before m_run because members are destroyed in reverse order: the run goes first,
    // while the database and servers of the environment still exist.
    TradeRequestEnv m_env;
    // Owns the run under test. Make() hands out a plain pointer to it, which dangles as soon as
    // m_run is reset.
    QScopedPointer<ExpressPrintRun> m_run;
};

void tst_ExpressPrintRun::initTestCase()
{
    // QSignalSpy can store only argument types that are registered at run time, and the list of
    // ids in UpdateAwbPrintState is one of them.
    qRegisterMetaType<QList<qint64>>();
    QVERIFY(m_env.Start());
}

void tst_ExpressPrintRun::init()
{
    // The run of the previous test is destroyed before the environment it worked with is reset.
    m_run.reset();
    QVERIFY(m_env.Reset());
    // The counter lives across calls, so each test and each data row gets its own user id:
    // waybills1, waybills2 and so on. It is set before the lines below that build template and
    // sender paths from CurrentUid().
    static int users = 0;
    Zentrova::utils::HubnestHelp::Instance()->GetCurrentUser()->SetUid(QStringLiteral("waybills%1").arg(++users));
    TradeRequestEnv::SetUser();
    // DotLogs() counts over all recorded requests, so earlier ones must be gone for its numbers to
    // belong to this test alone.
    m_env.ServiceServer().Http().ClearRequests();
    const QString templates = Zentrova::network::config::GetUserTemplatesDir(CurrentUid());
    QVERIFY(WaybillTemplateFixture::InstallDemo(templates));
    // Gives the demo template the script that numbers its waybills. numbersThatRunOutStopTheRun()
    // writes another one over it before it makes its run.
    QVERIFY(AwbTemplateEnv::WriteScript(templates, WaybillTemplateFixture::DemoName(), AwbTemplateEnv::DemoScript));
    QVERIFY(WriteSenderInfo(GetSenderInfoIniPath(CurrentUid()), Sender(), {{1, 2, 3, 4}}));
}

// The address parts are kept apart here; the parcel sent to the service holds them joined by
// spaces. The customer code is the one the fake service accepts, and numberRefusedFailsTheOrder()
// clears it to get a refusal.
SENDER_INFO tst_ExpressPrintRun::Sender()
{
    SENDER_INFO sender;
    sender.Name = QStringLiteral("寄件人甲");
    sender.TelPhone = QStringLiteral("0571-88886666");
    sender.Province = QStringLiteral("浙江");
    sender.City = QStringLiteral("杭州");
    sender.CityArea = QStringLiteral("西湖区");
    sender.Town = QStringLiteral("文新街道");
    sender.Address = QStringLiteral("文一路1号");
    sender.CodeZip = QStringLiteral("310012");
    sender.CustomerCode = FakeLogisticsService::ContractCode;
    return sender;
}

// Puts the order both into the local database and into the fake order service, since a run reads
// the one and reports to the other. shouldPay is in hundredths: 12345 becomes "123.45" in a
// parcel. Storing an id again replaces its payment data, which the cash on delivery tests use
// after Make(). A failed QVERIFY leaves only this helper, not the test that called it.
void tst_ExpressPrintRun::Store(qint64 orderId, int payType, qint64 shouldPay)
{
    OrderDataEntity order;
    order.SetOrderId(orderId);
    order.SetOrderState(0);
    order.SetPayType(payType);
    order.SetShouldPay(shouldPay);
    order.SetPackageNum(1);
    // Name and address come from the last two digits of the id, so 9300103 is receiver 3 at number
    // 3 and no two orders of a run share a receiver in the database.
    order.SetFullname(QStringLiteral("收件人%1").arg(orderId % 100));
    order.SetFullAddress(QStringLiteral("北京市海淀区%1号").arg(orderId % 100));
    order.SetMobile(QStringLiteral("13900001111"));
    bool existed = false;
    QVERIFY(Zentrova::database::TradeDatabaseMgr::Instance()->GetTradeDb()->SaveOrder(&order, existed, false));
    m_env.Orders().AddOrder(FakeOrderService::WaitingOrder(orderId, 0));
}

// Replaces m_run with a run over count stored orders, ready to print into a PDF. The start number
// is left to the caller, because some tests need none. Any pointer from an earlier call is invalid
// afterwards.
ExpressPrintRun *tst_ExpressPrintRun::Make(int count, qint16 state, const QString &templateName)
{
    QList<ORDER_LIST_STRUCT> rows;
    for (const qint64 id : Ids(count)) {
        Store(id);
        // The row carries nothing but the id. Everything else on the label or in the parcel has to
        // come from the database, which is why tests can still change a stored order after Make()
        // and see the change in print.
        ORDER_LIST_STRUCT row;
        row.order_id = id;
        rows << row;
    }
    m_run.reset(new ExpressPrintRun);
    m_run->TakeOrders(rows, state);
    EXPRESS_PRINT_PARAM param;
    param.printerName = PrintTarget::PdfName();
    param.templateName = templateName;
    m_run->CreatePrinter(param, true, 0);
    // Selects the template whose script will give the numbers; CheckStartWaybill() follows in the
    // tests.
    m_run->Numbering().SelectTemplate(templateName);
    return m_run.data();
}

// Counts the usage log requests whose level2 query value matches. They may arrive after the print
// call has returned, so a caller that expects some may have to wait for them.
int tst_ExpressPrintRun::DotLogs(const QString &level2)
{
    int count = 0;
    for (const auto &request : m_env.ServiceServer().Http().RequestsTo(FakeNetworkEnvironment::DotLogPath()))
        count += request.query.queryItemValue(QStringLiteral("level2")) == level2 ? 1 : 0;
    return count;
}

void tst_ExpressPrintRun::startWaybillCheck_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("templateName");
    QTest::addColumn<int>("answer");
    const QString demo = WaybillTemplateFixture::DemoName();
    // Two blanks count as empty, so the text is trimmed before it is judged.
    QTest::newRow("empty") << "  " << demo << int(WaybillNumbering::StartEmpty);
    // The number itself is good here; only the missing template folder decides the answer.
    QTest::newRow("no folder") << kStart << "无此快递" << int(WaybillNumbering::StartNoTemplate);
    QTest::newRow("refused") << "XYZ1" << demo << int(WaybillNumbering::StartInvalid);
    QTest::newRow("valid, trimmed") << " DEMO000100 " << demo << int(WaybillNumbering::StartValid);
}

void tst_ExpressPrintRun::startWaybillCheck()
{
    QFETCH(QString, typed);
    QFETCH(QString, templateName);
    QFETCH(int, answer);
    // A numbering of its own, without a run or orders, is enough for this check.
    WaybillNumbering numbering;
    numbering.SelectTemplate(WaybillTemplateFixture::DemoName());
    QCOMPARE(int(numbering.CheckStartWaybill(typed, templateName)), answer);
    // After a valid start the first number handed out is the start number itself, not the one
    // after it. After any other answer there is no number to hand out, and the result is an empty
    // string.
    QCOMPARE(numbering.NextWaybill(), answer == WaybillNumbering::StartValid ? QString(kStart) : QString());
}

void tst_ExpressPrintRun::waitingOrdersNumberLocally_data()
{
    QTest::addColumn<int>("state");
    QTest::newRow("waiting for out-storage") << 0;
    QTest::newRow("waiting for domestic shipping") << 10;
}

// In both states the numbers are stored and announced without telling the marketplace, so the loop
// near the end expects no call of any shipping method.
void tst_ExpressPrintRun::waitingOrdersNumberLocally()
{
    QFETCH(int, state);
    ExpressPrintRun *run = Make(3, qint16(state), WaybillTemplateFixture::DemoName());
    QSignalSpy waybills(run, &ExpressPrintRun::UpdateWaybillSignals);
    QSignalSpy printed(run, &ExpressPrintRun::UpdateAwbPrintState);
    QCOMPARE(int(run->Numbering().CheckStartWaybill(kStart, WaybillTemplateFixture::DemoName())),
             int(WaybillNumbering::StartValid));
    // The first argument turns on merging and the second is true where waybills take new numbers;
    // cancelAfterTheSecondWaybill() passes false there and checks no start number.
    run->PrintByTemplate(false, true, FakeLogisticsService::DemoId);
    const int demo = FakeLogisticsService::DemoId;
    QCOMPARE(Heard(waybills), QStringList({QString("%1 %2 DEMO000100").arg(kFirst).arg(demo),
                                           QString("%1 %2 DEMO000101").arg(kFirst + 1).arg(demo),
                                           QString("%1 %2 DEMO000102").arg(kFirst + 2).arg(demo)}));
    QCOMPARE(printed.size(), 3);
    // Without merging each waybill reports a list with just one order id.
    QCOMPARE(printed.at(2).at(0).value<QList<qint64>>(), QList<qint64>{kFirst + 2});
    QCOMPARE(run->Succeeded(), 3);
    QCOMPARE(PdfPages::Count(File()), 3);
    for (const QByteArray &method : FakeShippingService::Methods())
        QVERIFY(m_env.Gateway().CallsOf(method).isEmpty());
    QCOMPARE(run->ResultText(3), QString("打印完成，共<font color = red>3</font>个订单，打印了<font color = "
                                         "red>3</font>个订单"));
}

void tst_ExpressPrintRun::shippedOrdersAreUpdatedOnTheMarketplace_data()
{
    QTest::addColumn<int>("userType");
    QTest::addColumn<QByteArray>("method");
    QTest::newRow("QSA") << 0 << FakeShippingService::QsaWaybillUpdateMethod;
    QTest::newRow("QSB") << 2 << FakeShippingService::QsbWaybillUpdateMethod;
    QTest::newRow("QSAL") << 5 << FakeShippingService::QsalWaybillUpdateMethod;
    // User type 911 uses the same update method as type 0.
    QTest::newRow("overseas shop") << 911 << FakeShippingService::QsaWaybillUpdateMethod;
}

void tst_ExpressPrintRun::shippedOrdersAreUpdatedOnTheMarketplace()
{
    QFETCH(int, userType);
    QFETCH(QByteArray, method);
    // Replaces the default user set by init(). It comes before the run is made, as the user type
    // decides which update method is called.
    TradeRequestEnv::SetUser(TradeRequestEnv::OrderSecret, userType);
    ExpressPrintRun *run = Make(3, 2, WaybillTemplateFixture::DemoName());
    QSignalSpy waybills(run, &ExpressPrintRun::UpdateWaybillSignals);
    run->Numbering().CheckStartWaybill(kStart, WaybillTemplateFixture::DemoName());
    run->PrintByTemplate(false, true, FakeLogisticsService::DemoId);
    const QList<FakeApiCall> calls = m_env.Gateway().CallsOf(method);
    QCOMPARE(calls.size(), 3);
    for (int i = 0; i < 3; ++i) {
        const QVariantMap params = calls.at(i).ParamJsonObject();
        // The exact key list catches extra parameters as well as missing ones. QVariantMap sorts
        // its keys, so the order here is alphabetical and not that of the request.
        QCOMPARE(params.keys(), QStringList({"logistics_id", "order_id", "trade_no", "waybill"}));
        QCOMPARE(params.value("order_id").toString(), QString::number(kFirst + i));
        QCOMPARE(params.value("logistics_id").toString(), QString::number(FakeLogisticsService::DemoId));
        QCOMPARE(params.value("waybill").toString(), QString("DEMO00010%1").arg(i));
    }
    QCOMPARE(waybills.size(), 3);
    QCOMPARE(waybills.at(1).at(2).toString(), QString("DEMO000101"));
    QCOMPARE(run->Succeeded(), 3);
    // Waits, because the log requests can reach the fake server after PrintByTemplate() has
    // returned.
    QTRY_COMPARE(DotLogs("OrderWaybillUpdate"), 3);
}

// The second of three updates is refused. The first order keeps its number and its page, the
// second is neither announced nor printed, and the third is never tried.
void tst_ExpressPrintRun::refusedUpdateStopsTheRun()
{
    ExpressPrintRun *run = Make(3, 2, WaybillTemplateFixture::DemoName());
    m_env.Orders().Shipping().FailOrder(kFirst + 1, "10400001", QStringLiteral("运单号已被使用"));
    QSignalSpy waybills(run, &ExpressPrintRun::UpdateWaybillSignals);
    QSignalSpy printed(run, &ExpressPrintRun::UpdateAwbPrintState);
    QSignalSpy failed(run, &ExpressPrintRun::WaybillUpdateFailed);
    run->Numbering().CheckStartWaybill(kStart, WaybillTemplateFixture::DemoName());
    run->PrintByTemplate(false, true, FakeLogisticsService::DemoId);
    QCOMPARE(failed.size(), 1);
    QCOMPARE(failed.at(0).at(0).toLongLong(), kFirst + 1);
    QCOMPARE(Heard(waybills), QStringList({QString("%1 %2 DEMO000100").arg(kFirst).arg(FakeLogisticsService::DemoId)}));
    QCOMPARE(printed.size(), 1);
    QCOMPARE(run->Succeeded(), 1);
    // Two calls, the accepted one and the refused one; a third would mean that the run went on.
    // Only the accepted update is logged, hence the 1 below.
    QCOMPARE(m_env.Gateway().CallsOf(FakeShippingService::QsaWaybillUpdateMethod).size(), 2);
    QCOMPARE(DotLogs("OrderWaybillUpdate"), 1);
}

void tst_ExpressPrintRun::numbersThatRunOutStopTheRun_data()
{
    QTest::addColumn<QByteArray>("last");
    QTest::addColumn<int>("state");
    // Each ending runs in both states, since a missing number must stop the run before it is
    // stored as well as before it is sent.
    for (const QByteArray &last : AwbTemplateEnv::RunOutEndings()) {
        QTest::addRow("stored here, %s", last.constData()) << last << 0;
        QTest::addRow("updated on the marketplace, %s", last.constData()) << last << 2;
    }
}

// A script that gives no number after DEMO000101, or only blanks, fails the
// third waybill with the reason and stops the run: no order gets an empty
// or blank number, here or on the marketplace, and the failure is counted
// as one.
void tst_ExpressPrintRun::numbersThatRunOutStopTheRun()
{
    QFETCH(QByteArray, last);
    QFETCH(int, state);
    const QString templates = Zentrova::network::config::GetUserTemplatesDir(CurrentUid());
    QVERIFY(AwbTemplateEnv::WriteScript(templates, WaybillTemplateFixture::DemoName(),
                                        AwbTemplateEnv::RunOutScriptEnding(last)));
    // Four orders for two usable numbers: the third fails and the fourth must stay untouched,
    // which is why Failed() is 1 and not 2.
    ExpressPrintRun *run = Make(4, qint16(state), WaybillTemplateFixture::DemoName());
    QSignalSpy waybills(run, &ExpressPrintRun::UpdateWaybillSignals);
    QSignalSpy printed(run, &ExpressPrintRun::UpdateAwbPrintState);
    QSignalSpy failed(run, &ExpressPrintRun::WaybillUpdateFailed);
    QSignalSpy reasons(run, &ExpressPrintRun::UpdateErrorMessageSignals);
    QCOMPARE(int(run->Numbering().CheckStartWaybill(kStart, WaybillTemplateFixture::DemoName())),
             int(WaybillNumbering::StartValid));
    run->PrintByTemplate(false, true, FakeLogisticsService::DemoId);
    const int demo = FakeLogisticsService::DemoId;
    QCOMPARE(Heard(waybills), QStringList({QString("%1 %2 DEMO000100").arg(kFirst).arg(demo),
                                           QString("%1 %2 DEMO000101").arg(kFirst + 1).arg(demo)}));
    QCOMPARE(printed.size(), 2);
    QCOMPARE(failed.size(), 1);
    QCOMPARE(failed.at(0).at(0).toLongLong(), kFirst + 2);
    QCOMPARE(reasons.size(), 1);
    // The text is the second argument of the signal, and it must name the missing next number as
    // the reason.
    QVERIFY2(reasons.at(0).at(1).toString().contains(QStringLiteral("没有给出下一运单号")),
             qPrintable(reasons.at(0).at(1).toString()));
    QCOMPARE(run->Succeeded(), 2);
    QCOMPARE(run->Failed(), 1);
    // In state 2 the two good numbers went to the marketplace and nothing was sent for the third.
    // In state 0 no call is made at all.
    QCOMPARE(m_env.Gateway().CallsOf(FakeShippingService::QsaWaybillUpdateMethod).size(), state == 2 ? 2 : 0);
}

// A reply that comes after the wait must not store the number the run moved on to.
void tst_ExpressPrintRun::lateReplyIsDropped()
{
    LogCapture log;
    ExpressPrintRun *run = Make(2, 2, WaybillTemplateFixture::DemoName());
    run->SetWaitMs(300);
    // The reply takes 1200 ms but the run waits only 300 ms, so the first order has failed about
    // 900 ms before its answer arrives.
    m_env.Orders().Failures().Delay(FakeShippingService::QsaWaybillUpdateMethod, 1200);
    QSignalSpy waybills(run, &ExpressPrintRun::UpdateWaybillSignals);
    QSignalSpy failed(run, &ExpressPrintRun::WaybillUpdateFailed);
    run->Numbering().CheckStartWaybill(kStart, WaybillTemplateFixture::DemoName());
    run->PrintByTemplate(false, true, FakeLogisticsService::DemoId);
    QCOMPARE(failed.size(), 1);
    QCOMPARE(run->Succeeded(), 0);
    // This wait has to come before the check of waybills: until the late reply has been handled,
    // an empty spy would prove nothing.
    QTRY_VERIFY(log.Has("WARN", "trade", QString("订单%1 运单号更新的回复来得太晚，已忽略").arg(kFirst)));
    QVERIFY(waybills.isEmpty());
    // One call for two orders: the timeout ended the run like a refusal does.
    QCOMPARE(m_env.Gateway().CallsOf(FakeShippingService::QsaWaybillUpdateMethod).size(), 1);
}

// User type 7 has no update method. The run must report a failure rather than print a number the
// marketplace does not know, and it stops at the first of the two orders.
void tst_ExpressPrintRun::userTypeWithoutUpdateFailsIt()
{
    TradeRequestEnv::SetUser(TradeRequestEnv::OrderSecret, 7);
    ExpressPrintRun *run = Make(2, 2, WaybillTemplateFixture::DemoName());
    QSignalSpy failed(run, &ExpressPrintRun::WaybillUpdateFailed);
    run->Numbering().CheckStartWaybill(kStart, WaybillTemplateFixture::DemoName());
    run->PrintByTemplate(false, true, FakeLogisticsService::DemoId);
    QCOMPARE(failed.size(), 1);
    QCOMPARE(run->Succeeded(), 0);
}

void tst_ExpressPrintRun::cancelAfterTheSecondWaybill()
{
    ExpressPrintRun *run = Make(5, 0, WaybillTemplateFixture::DemoName());
    // The signal comes from the same thread, so the lambda runs inside PrintByTemplate() and the
    // cancel is set before the third waybill starts. Two of five waybills are therefore printed,
    // and the pages match that count.
    connect(run, &ExpressPrintRun::PrintedCountChanged, run, [run](int printed) {
        if (printed == 2)
            run->Cancel();
    });
    run->PrintByTemplate(false, false, FakeLogisticsService::DemoId);
    QCOMPARE(run->Succeeded(), 2);
    QCOMPARE(PdfPages::Count(File()), 2);
    QCOMPARE(run->ResultText(5), QString("打印被取消，共<font color = red>5</font>个订单，打印了<font color = "
                                         "red>2</font>个订单"));
}

void tst_ExpressPrintRun::sortingCentresByDistributionCentre()
{
    QList<ORDER_LIST_STRUCT> rows;
    for (const QString &centre : {QStringLiteral("北京"), QStringLiteral("上海")}) {
        ORDER_LIST_STRUCT row;
        row.cky2_name = centre;
        rows << row;
    }
    ExpressPrintRun run;
    run.TakeOrders(rows, 0);
    // The sorting centres are kept by the printer, so it has to exist before they are loaded.
    run.CreatePrinter(EXPRESS_PRINT_PARAM(), false, 0);
    QTemporaryDir dir;
    const QString path = dir.filePath("SortingCenterInfo.ini");
    // The same centre is listed twice and the later entry wins, so the address expected below is
    // that of the second line.
    QVERIFY(WriteSortingCenterInfo(path, {{"北京", "旧址", "甲", "1"}, {"北京", "新址", "乙", "2"}}));
    run.LoadSortingCenterInfo(path);
    QCOMPARE(run.Printer()->SortingCenterInfos().value("北京").Address, QString("新址"));
    // The result is a row index counted from 0: row 0 has an entry in the file, and row 1 is the
    // first without one.
    QCOMPARE(run.RowWithoutSortingCenter(), 1);
}

void tst_ExpressPrintRun::mergeGroups_data()
{
    QTest::addColumn<int>("userType");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("groups");
    QTest::addColumn<bool>("mismatch");
    // A row: name|mobile|address|centre|waybill; groups: each group's row numbers.
    const QString a = QStringLiteral("王五|13800000000|北京市海淀区1号|北京|");
    QTest::newRow("one receiver") << 0 << QStringList{a, a, a} << "012" << false;
    QTest::newRow("one field differs")
        << 0 << QStringList{a, QStringLiteral("王五|13800000001|北京市海淀区1号|北京|")} << "0 1" << false;
    // For user type 2 the centre alone decides, though all three receivers differ. Groups stand in
    // the order of their first member, so rows 0 and 2 come before row 1.
    QTest::newRow("by centre: two centres are two groups")
        << 2 << QStringList{QStringLiteral("甲|1|x|北京|"), QStringLiteral("乙|2|y|上海|"), QStringLiteral("丙|3|z|北京|")}
        << "02 1" << false;
    // Both rows belong to one receiver but already carry W1 and W2, and that conflict within a
    // group is what sets the mismatch flag.
    QTest::newRow("member under another number")
        << 0 << QStringList{a + "W1", a + "W2"} << "01" << true;
    // Row 2 also differs from its group's W2, but its W1 is already held by the earlier group of
    // row 0, and no mismatch is expected.
    QTest::newRow("member under the number of an earlier group")
        << 0 << QStringList{QStringLiteral("赵六|1|x|北京|W1"), a + "W2", a + "W1"} << "0 12" << false;
}

void tst_ExpressPrintRun::mergeGroups()
{
    QFETCH(int, userType);
    QFETCH(QStringList, rows);
    QFETCH(QString, groups);
    QFETCH(bool, mismatch);
    TradeRequestEnv::SetUser(TradeRequestEnv::OrderSecret, userType);
    QList<ORDER_LIST_STRUCT> orders;
    for (const QString &text : rows) {
        const QStringList fields = text.split('|');
        ORDER_LIST_STRUCT row;
        // The size is read before the row is appended, so it equals the row's index: 0 for the
        // first, 1 for the second.
        row.order_id = kFirst + orders.size();
        row.fullname = fields.at(0);
        row.mobile = fields.at(1);
        row.full_address = fields.at(2);
        row.cky2_name = fields.at(3);
        row.awb_no = fields.at(4);
        orders << row;
    }
    ExpressPrintRun run;
    run.TakeOrders(orders, 2);
    run.BuildMergeGroups();
    QStringList seen;
    for (const QList<qint64> &group : run.MergeGroups()) {
        QString members;
        // Turns ids back into row digits, so a group of kFirst and kFirst + 2 reads "02". The
        // digits are joined without a separator, which stays clear only below ten rows.
        for (const qint64 id : group)
            members += QString::number(id - kFirst);
        seen << members;
    }
    QCOMPARE(seen.join(' '), groups);
    QCOMPARE(run.WaybillMismatch(), mismatch);
}

void tst_ExpressPrintRun::mergedWaybillTakesOneNumber()
{
    ExpressPrintRun *run = Make(3, 0, WaybillTemplateFixture::DemoName());
    QVERIFY(m_env.Db().Exec(QString("UPDATE order_data SET fullname='李四' WHERE order_id=%1").arg(kFirst + 1)));
    // A copy, taken before m_run is reset below; after that reset run must not be used any more.
    QList<ORDER_LIST_STRUCT> rows = run->Orders();
    // Rows 0 and 2 now have the same receiver, while the database still holds different names for
    // them. They are merged all the same, so grouping goes by the rows handed in.
    rows[0].fullname = rows[2].fullname = QStringLiteral("王五");
    rows[1].fullname = QStringLiteral("李四");
    m_run.reset(new ExpressPrintRun);
    m_run->TakeOrders(rows, 0);
    EXPRESS_PRINT_PARAM param;
    param.printerName = PrintTarget::PdfName();
    param.templateName = WaybillTemplateFixture::DemoName();
    m_run->CreatePrinter(param, true, 0);
    m_run->Numbering().SelectTemplate(param.templateName);
    m_run->Numbering().CheckStartWaybill(kStart, param.templateName);
    QSignalSpy waybills(m_run.data(), &ExpressPrintRun::UpdateWaybillSignals);
    QSignalSpy printed(m_run.data(), &ExpressPrintRun::UpdateAwbPrintState);
    m_run->PrintByTemplate(true, true, FakeLogisticsService::DemoId);
    const int demo = FakeLogisticsService::DemoId;
    // Both orders of the group are announced with the same number, and the group is finished
    // before the order between them gets the next one. Three announcements thus stand for two
    // numbers.
    QCOMPARE(Heard(waybills), QStringList({QString("%1 %2 DEMO000100").arg(kFirst).arg(demo),
                                           QString("%1 %2 DEMO000100").arg(kFirst + 2).arg(demo),
                                           QString("%1 %2 DEMO000101").arg(kFirst + 1).arg(demo)}));
    // Print states, the success count and the pages go by waybill, not by order: three orders give
    // 2 of each.
    QCOMPARE(printed.size(), 2);
    QCOMPARE(printed.at(0).at(0).value<QList<qint64>>(), QList<qint64>({kFirst, kFirst + 2}));
    QCOMPARE(m_run->Succeeded(), 2);
    QCOMPARE(PdfPages::Count(File()), 2);
}

void tst_ExpressPrintRun::insuredValue_data()
{
    QTest::addColumn<bool>("box");
    QTest::addColumn<bool>("hasLimit");
    QTest::addColumn<bool>("insured");
    QTest::newRow("box off") << false << false << false;
    QTest::newRow("box on, no limit") << true << false << true;
    // The amount is 250 and the upper limit 200, so the parcel goes out uninsured instead of being
    // cut down to 200.
    QTest::newRow("box on, amount past the limit") << true << true << false;
}

void tst_ExpressPrintRun::insuredValue()
{
    QFETCH(bool, box);
    QFETCH(bool, hasLimit);
    QFETCH(bool, insured);
    ExpressPrintRun *run = Make(1, 0, WaybillTemplateFixture::PlatformName());
    // Changed after the run has taken its orders, so the run must read the amount from the
    // database when it prints.
    QVERIFY(m_env.Db().Exec(QString("UPDATE order_data SET guaranteeValueAmount=250 WHERE order_id=%1").arg(kFirst)));
    InsuredLimits limits;
    // The bounds below are set in each case but count only when hasLimit is true; without it 250
    // passes despite the upper bound of 200.
    limits.hasLimit = hasLimit;
    limits.lower = 10;
    limits.upper = 200;
    run->PrintPlatformExpress(Sender(), box, limits);
    const QJsonObject parcel = m_env.Orders().Logistics().Parcels().value(QString::number(kFirst));
    QCOMPARE(parcel.value("guaranteeValue").toString(), QString(insured ? "1" : "0"));
    QCOMPARE(parcel.value("guaranteeValueAmount").toString(), QString(insured ? "250.00" : "0.00"));
    // The decision is also written back to the order, so database and parcel must agree.
    QCOMPARE(m_env.Db().Scalar(QString("SELECT guaranteeValue FROM order_data WHERE order_id=%1").arg(kFirst)).toBool(),
             insured);
}

void tst_ExpressPrintRun::platformExpressNumbersSendsAndPrints()
{
    ExpressPrintRun *run = Make(3, 0, WaybillTemplateFixture::PlatformName());
    // Stores the second order again as cash on delivery. Its parcel must ask for 123.45, while the
    // third order keeps the defaults and asks for 0.00.
    Store(kFirst + 1, 1, 12345);
    QList<ORDER_LIST_STRUCT> rows = run->Orders();
    m_run.reset(new ExpressPrintRun);
    // The first order already has a number of this express, so it is printed with that one. Only
    // the other two ask for numbers, which gives two calls and two announcements below.
    rows[0].awb_no = QStringLiteral("LG0000000001");
    rows[0].logisticsid = ExpressPrintRun::PlatformExpressId;
    m_run->TakeOrders(rows, 0);
    EXPRESS_PRINT_PARAM param;
    param.printerName = PrintTarget::PdfName();
    param.templateName = WaybillTemplateFixture::PlatformName();
    m_run->CreatePrinter(param, true, ExpressPrintRun::PlatformExpressId);
    // The label printer's own paper, not the template's 100 × 180 mm.
    m_run->Printer()->GetPrinter()->setPageSize(QPageSize(QSizeF(102, 203), QPageSize::Millimeter));
    QSignalSpy waybills(m_run.data(), &ExpressPrintRun::UpdateWaybillSignals);
    QSignalSpy errors(m_run.data(), &ExpressPrintRun::UpdateErrorMessageSignals);
    // Read before printing, as this is the number the service will hand to the first order that
    // asks. The third order's number is taken afterwards from the parcel it was sent with.
    const QString second = m_env.Orders().Logistics().NextWaybill();
    m_run->PrintPlatformExpress(Sender(), false, InsuredLimits());
    const QString third = m_env.Orders().Logistics().Parcels().value(QString::number(kFirst + 2)).value("deliveryId").toString();
    QCOMPARE(Heard(waybills), QStringList({QString("%1 2087 %2").arg(kFirst + 1).arg(second),
                                           QString("%1 2087 %2").arg(kFirst + 2).arg(third)}));
    QCOMPARE(m_env.Gateway().CallsOf(FakeOrderService::WaybillCodesMethod).size(), 2);
    const QJsonObject cod = m_env.Orders().Logistics().Parcels().value(QString::number(kFirst + 1));
    QCOMPARE(cod.value("collectionValue").toString(), QString("1"));
    QCOMPARE(cod.value("collectionMoney").toString(), QString("123.45"));
    QCOMPARE(cod.value("senderAddress").toString(), QString("浙江 杭州 西湖区 文新街道 文一路1号"));
    QCOMPARE(cod.value("customerCode").toString(), FakeLogisticsService::ContractCode);
    const QJsonObject other = m_env.Orders().Logistics().Parcels().value(QString::number(kFirst + 2));
    QCOMPARE(other.value("collectionValue").toString(), QString("0"));
    QCOMPARE(other.value("collectionMoney").toString(), QString("0.00"));
    // The signal also comes for orders that succeed, then with an empty text, so the count alone
    // says nothing about errors.
    QCOMPARE(errors.size(), 3);
    for (const QList<QVariant> &args : errors)
        QVERIFY(args.at(1).toString().isEmpty());
    QCOMPARE(m_run->Succeeded(), 3);
    QStringList codes;
    const int pages = PdfPages::Count(File());
    for (int page = 1; page <= pages; ++page)
        codes << PdfWords::Barcodes(File(), page, 300);
    // Checks that the barcodes are somewhere in the file; it does not fix the page on which each
    // one stands.
    QVERIFY2(codes.contains("LG0000000001") && codes.contains(second) && codes.contains(third), qPrintable(codes.join(' ')));
    // The paper set above in points: 102 / 25.4 × 72 is about 289 and 203 / 25.4 × 72 about 575.
    // The template's size must not replace it.
    QCOMPARE(PdfPages::Size(File()), QString("289 x 575 pts"));
}

void tst_ExpressPrintRun::amountMismatchIsCorrectedOnce()
{
    ExpressPrintRun *run = Make(1, 0, WaybillTemplateFixture::PlatformName());
    Store(kFirst, 1, 10000);
    // The first parcel, with 100.00 to collect, is refused. The run then asks for the amount due,
    // gets 88.5, stores it as 8850 and sends the parcel again with 88.50, so the order ends as a
    // success.
    m_env.Orders().Logistics().RefuseAmountOnce(QString::number(kFirst));
    m_env.Orders().SetAmountPayable(kFirst, 88.5);
    run->PrintPlatformExpress(Sender(), false, InsuredLimits());
    QCOMPARE(m_env.ServiceServer().CallsOf(FakeOrderService::ShouldPayMethod).size(), 1);
    QCOMPARE(m_env.Db().Scalar(QString("SELECT should_pay FROM order_data WHERE order_id=%1").arg(kFirst)).toLongLong(),
             8850);
    QCOMPARE(m_env.Orders().Logistics().Parcels().value(QString::number(kFirst)).value("collectionMoney").toString(),
             QString("88.50"));
    QCOMPARE(run->Succeeded(), 1);
    QCOMPARE(run->Failed(), 0);
}

void tst_ExpressPrintRun::secondMismatchFailsTheOrder()
{
    ExpressPrintRun *run = Make(2, 0, WaybillTemplateFixture::PlatformName());
    // This refusal lasts, unlike the single one in the test before, so the corrected parcel is
    // turned down too.
    m_env.Orders().Failures().Fail(FakeOrderService::SendParcelMethod, "103", FakeLogisticsService::AmountMismatch);
    QSignalSpy errors(run, &ExpressPrintRun::UpdateErrorMessageSignals);
    run->PrintPlatformExpress(Sender(), false, InsuredLimits());
    // Two orders with two attempts each. The count shows both that an order is retried only once
    // and that a failed order does not end this kind of run.
    QCOMPARE(m_env.Gateway().CallsOf(FakeOrderService::SendParcelMethod).size(), 4);
    QCOMPARE(errors.size(), 2);
    QVERIFY2(errors.at(0).at(1).toString().startsWith(QString("订单%1发送订单信息到玄枢系统失败：").arg(kFirst)),
             qPrintable(errors.at(0).at(1).toString()));
    QVERIFY(errors.at(0).at(1).toString().contains(FakeLogisticsService::AmountMismatch));
    QCOMPARE(run->Failed(), 2);
    QCOMPARE(run->Succeeded(), 0);
    QVERIFY(run->ResultText(2).contains("存在打印失败的快递单"));
}

void tst_ExpressPrintRun::numberRefusedFailsTheOrder()
{
    ExpressPrintRun *run = Make(1, 0, WaybillTemplateFixture::PlatformName());
    QSignalSpy errors(run, &ExpressPrintRun::UpdateErrorMessageSignals);
    SENDER_INFO sender = Sender();
    // Without the customer code the service gives no number. The order fails at that step with the
    // service's reason in the message, and no parcel may be sent for it.
    sender.CustomerCode.clear();
    run->PrintPlatformExpress(sender, false, InsuredLimits());
    QCOMPARE(errors.size(), 1);
    QCOMPARE(errors.at(0).at(1).toString(), QString("订单%1获取岚港快递单号失败：商家编码不正确").arg(kFirst));
    QVERIFY(m_env.Gateway().CallsOf(FakeOrderService::SendParcelMethod).isEmpty());
    QCOMPARE(run->Failed(), 1);
}

// Supplies main() with the application object. The moc file is included after it because the
// Q_OBJECT class is defined in this source file, and the generated code needs to see that
// definition.
QTEST_MAIN(tst_ExpressPrintRun)
#include "tst_ExpressPrintRun.moc"
