/*
 * Runs the shipping and waybill-update requests against a fake shipping service and checks both
 * sides of each exchange. A request is usually obtained from a user type, given a company and
 * first waybill, and optionally a numbering rule. The helpers then start it and wait for its
 * finished signal, whose arguments carry the order id, the outcome and a text. The tests compare
 * those arguments with the calls the service recorded and, for failures, with the captured log.
 * The environment must be started once before any test and is reset before each data row, so
 * recorded calls belong to the current row alone.
 */
#include "TradePlugin/request/IZekOrderWaybillUpdate.h"
#include "TradePlugin/request/IZekOutStorage.h"
#include "TradePlugin/request/ZekOverseasOutStorage.h"
#include "support/LogCapture.h"
#include "support/AwbTemplateEnv.h"
#include "trade/TradeRequestEnv.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

using Zentrova::test::AwbTemplateEnv;
using Zentrova::test::FakeApiReply;
using Zentrova::test::FakeShippingService;
using Zentrova::test::LogCapture;
using Zentrova::test::TradeRequestEnv;
using namespace Zentrova::trade;

namespace {

const QString kFirst = QStringLiteral("DEMO000100");
const QString kTemplate = QStringLiteral("演示快递");
const int kWaitMs = 10000;

// Builds an order row with only the fields these tests vary. With the defaults (no waybill,
// company -1) the row brings nothing of its own, so the request ships it with the company and
// waybill from SetLogistics.
ORDER_LIST_STRUCT Row(qint64 orderId, const QString &awbNo = QString(), int logisticsId = -1, int packageNum = 1)
{
    ORDER_LIST_STRUCT row;
    row.order_id = orderId;
    row.awb_no = awbNo;
    row.logisticsid = logisticsId;
    row.package_num = packageNum;
    return row;
}

// Ships one row and answers the finished signal's arguments; empty on a time-out.
QList<QVariant> Ship(IZekOutStorage &request, const ORDER_LIST_STRUCT &row)
{
    // The spy must exist before SetOrder, because SetOrder itself sets the shipment going and the
    // signal would otherwise be missed.
    QSignalSpy finished(&request, &IZekOutStorage::OutStorageFinished);
    request.SetOrder(row);
    // A second signal counts as a failure just like a time-out. The empty list then makes
    // value(1).toInt() give 0, which matches none of the states the tests expect.
    if (!finished.wait(kWaitMs) || finished.count() != 1)
        return QList<QVariant>();
    return finished.first();
}

// Sends one waybill update and answers the finished signal's arguments, or an empty list on a
// time-out or a repeated signal. Unlike Ship it fills the request's public fields itself, so all
// three must be set before StartRequest. The company is fixed at 5 because no test here varies it.
QList<QVariant> Update(IZekOrderWaybillUpdate &request, qint64 orderId, const QString &waybill)
{
    QSignalSpy finished(&request, &IZekOrderWaybillUpdate::WaybillUpdateFinished);
    request.m_orderId = orderId;
    request.m_logisticsId = 5;
    request.m_waybill = waybill;
    request.StartRequest();
    if (!finished.wait(kWaitMs) || finished.count() != 1)
        return QList<QVariant>();
    return finished.first();
}

} // namespace

class tst_OutStorageRequests : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void classOfEveryUserType_data();
    void classOfEveryUserType();
    void batchWaybills_data();
    void batchWaybills();
    void answers_data();
    void answers();
    void receiverReadsTheNumberTheOrderShippedWith();
    void qsbSendsSendTypeAndParcels();
    void waybillRuleOnlyOnceAndNotWithoutName();
    void waybillWithQuoteReachesTheServiceIntact();
    void overseasOutStorageAnswers_data();
    void overseasOutStorageAnswers();
    void waybillUpdateAnswers_data();
    void waybillUpdateAnswers();
    void everyStartHasItsOwnTradeNumber();

private:
    // The waybills of the calls taken, oldest first.
    QStringList SentWaybills();

    TradeRequestEnv m_env;
    // Held by pointer so that it is created after m_env has started. Being declared after m_env,
    // it is also destroyed first.
    std::unique_ptr<AwbTemplateEnv> m_templates;
};

void tst_OutStorageRequests::initTestCase()
{
    QVERIFY(m_env.Start());
    m_templates = std::make_unique<AwbTemplateEnv>();
    // Two rules are installed: the demo one counts up (DEMO000100 is followed by DEMO000101),
    // while "other" answers OTHER for whatever number it gets. A request that picked the wrong
    // rule therefore shows it in its next waybill.
    QVERIFY(AwbTemplateEnv::WriteScript(m_templates->UserTemplatesDir(), kTemplate, AwbTemplateEnv::DemoScript));
    QVERIFY(AwbTemplateEnv::WriteScript(m_templates->UserTemplatesDir(), QStringLiteral("other"),
                                        "function CreateAwb(n) { return 'OTHER'; }"));
}

void tst_OutStorageRequests::init()
{
    // Qt Test calls this before each data row too, not just before each test function. Lookups
    // such as Shipments().value(0) depend on that to find the current row's first call.
    QVERIFY(m_env.Reset());
}

// Waybill updates are recorded in the same list as shipments, so both kinds appear here. A call
// without a waybill parameter yields an empty string, the same as one that sent an empty waybill.
QStringList tst_OutStorageRequests::SentWaybills()
{
    QStringList waybills;
    for (const FakeShippingService::Shipment &shipment : m_env.Orders().Shipping().Shipments())
        waybills << shipment.params.value(QStringLiteral("waybill")).toString();
    return waybills;
}

void tst_OutStorageRequests::classOfEveryUserType_data()
{
    QTest::addColumn<int>("userType");
    QTest::addColumn<QByteArray>("outStorage");
    QTest::addColumn<QByteArray>("update");
    QTest::newRow("QSA") << 0 << FakeShippingService::QsaOutStorageMethod << FakeShippingService::QsaWaybillUpdateMethod;
    QTest::newRow("QSB") << 2 << FakeShippingService::QsbOutStorageMethod << FakeShippingService::QsbWaybillUpdateMethod;
    QTest::newRow("QSAL") << 5 << FakeShippingService::QsalOutStorageMethod
                          << FakeShippingService::QsalWaybillUpdateMethod;
    // User type 911 ships through its own delivery method but shares the waybill update of user
    // type 0, so the two factories don't split the user types the same way.
    QTest::newRow("overseas") << 911 << FakeShippingService::OverseasDeliveryMethod
                              << FakeShippingService::QsaWaybillUpdateMethod;
}

void tst_OutStorageRequests::classOfEveryUserType()
{
    QFETCH(int, userType);
    QFETCH(QByteArray, outStorage);
    QFETCH(QByteArray, update);
    auto request = IZekOutStorage::ForUserType(userType);
    QVERIFY(request);
    QCOMPARE(request->GetMethod(), outStorage);
    QCOMPARE(request->ResponseKey().toLatin1(), FakeShippingService::AnswerKey(outStorage));
    request->SetLogistics(5, kFirst);
    QCOMPARE(Ship(*request, Row(41)).value(1).toInt(), int(IZekOutStorage::Shipped));
    // GetMethod only tells what the request claims; this checks the method that actually arrived
    // at the service.
    QCOMPARE(m_env.Orders().Shipping().Shipments().value(0).method, outStorage);
    QCOMPARE(IZekOrderWaybillUpdate::ForUserType(userType)->GetMethod(), update);
    // User type 3 has no request class and both factories answer null, so callers have to test the
    // pointer before using it.
    QVERIFY(!IZekOutStorage::ForUserType(3));
    QVERIFY(!IZekOrderWaybillUpdate::ForUserType(3));
}

void tst_OutStorageRequests::batchWaybills_data()
{
    QTest::addColumn<int>("logisticsId");
    QTest::addColumn<QString>("ownWaybill");
    QTest::addColumn<QStringList>("sent");
    QTest::addColumn<QStringList>("sentCompanies");
    // The second row of each batch names company 9 but, in these first three cases, no waybill.
    // The expected companies show that a row's company is ignored unless the row brings a waybill
    // as well.
    QTest::newRow("rule moves on") << 5 << QString() << QStringList{kFirst, "DEMO000101", "DEMO000102"}
                                   << QStringList{"5", "5", "5"};
    // With company 1274 the first waybill is used once and then dropped: the later rows go out
    // with an empty number even though a rule was prepared.
    QTest::newRow("maker's delivery") << 1274 << QString() << QStringList{kFirst, "", ""}
                                      << QStringList{"1274", "1274", "1274"};
    // Company 2087 keeps the same number for the whole batch; the prepared rule does not move it
    // on.
    QTest::newRow("platform express, no rule") << 2087 << QString() << QStringList{kFirst, kFirst, kFirst}
                                               << QStringList{"2087", "2087", "2087"};
    // A row's own waybill and company replace those of the request for the rest of the batch. Row
    // 2 ships as DEMO000500 with company 9, so row 3, which brings nothing, continues with
    // DEMO000501 and company 9 instead of returning to DEMO000101 and 5.
    QTest::newRow("row of its own") << 5 << QStringLiteral("DEMO000500")
                                    << QStringList{kFirst, "DEMO000500", "DEMO000501"} << QStringList{"5", "9", "9"};
}

void tst_OutStorageRequests::batchWaybills()
{
    QFETCH(int, logisticsId);
    QFETCH(QString, ownWaybill);
    QFETCH(QStringList, sent);
    QFETCH(QStringList, sentCompanies);
    auto request = IZekOutStorage::ForUserType(0);
    request->SetLogistics(logisticsId, kFirst);
    request->PrepareWaybillRule(kTemplate);
    // All three rows go through one request object, one after another, since the waybill carried
    // from row to row is what is being tested.
    const QList<ORDER_LIST_STRUCT> rows{Row(1), Row(2, ownWaybill, 9), Row(3)};
    for (const ORDER_LIST_STRUCT &row : rows)
        QCOMPARE(Ship(*request, row).value(1).toInt(), int(IZekOutStorage::Shipped));
    QCOMPARE(SentWaybills(), sent);
    QStringList companies;
    for (const FakeShippingService::Shipment &shipment : m_env.Orders().Shipping().Shipments())
        companies << shipment.params.value(QStringLiteral("logistics_id")).toString();
    QCOMPARE(companies, sentCompanies);
}

void tst_OutStorageRequests::answers_data()
{
    QTest::addColumn<int>("userType");
    QTest::addColumn<QByteArray>("code");
    QTest::addColumn<bool>("emptyReply");
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("nextWaybill");
    const QString reason = QStringLiteral("平台说明");
    // Code 70 is reported as state 1 with no text, although the service sent an explanation, and
    // the number counts as used: the next waybill is DEMO000101. In the failing rows below the
    // number stays DEMO000100, so it is still free for the next order.
    QTest::newRow("70 still shipping") << 0 << QByteArray("70") << false << 1 << QString() << "DEMO000101";
    QTest::newRow("shipped before") << 0 << QByteArray("10400001") << false << 2 << reason << kFirst;
    QTest::newRow("deleted 07") << 2 << QByteArray("10400007") << false << 3 << reason << kFirst;
    QTest::newRow("deleted 08") << 5 << QByteArray("10400008") << false << 3 << reason << kFirst;
    QTest::newRow("other code") << 0 << QByteArray("10400099") << false << 4 << reason << kFirst;
    QTest::newRow("empty reply") << 0 << QByteArray() << true << 4 << QStringLiteral("出库失败") << kFirst;
    // User type 911 reads codes its own way. Its "shipped before" code is 10400010 with state 14,
    // and 70, which counts as shipping for user type 0, is a plain failure with state 13.
    QTest::newRow("overseas shipped before") << 911 << QByteArray("10400010") << false << 14 << reason << kFirst;
    QTest::newRow("overseas 70 fails") << 911 << QByteArray("70") << false << 13 << reason << kFirst;
    QTest::newRow("overseas empty") << 911 << QByteArray() << true << 13 << QStringLiteral("发货失败") << kFirst;
    QTest::newRow("overseas success") << 911 << QByteArray() << false << 1 << QString() << "DEMO000101";
}

void tst_OutStorageRequests::answers()
{
    QFETCH(int, userType);
    QFETCH(QByteArray, code);
    QFETCH(bool, emptyReply);
    QFETCH(int, state);
    QFETCH(QString, text);
    QFETCH(QString, nextWaybill);
    // Three set-ups come from two columns: an empty reply, a refusal with the given code, or, when
    // both are unset, the service's normal success answer.
    if (emptyReply)
        m_env.Orders().Shipping().AnswerOrder(7, FakeApiReply::Empty());
    else if (!code.isEmpty())
        m_env.Orders().Shipping().FailOrder(7, code, QStringLiteral("平台说明"));
    auto request = IZekOutStorage::ForUserType(userType);
    request->SetLogistics(5, kFirst);
    request->PrepareWaybillRule(kTemplate);
    LogCapture log;
    const QList<QVariant> finished = Ship(*request, Row(7));
    QCOMPARE(finished.value(0).toLongLong(), 7);
    QCOMPARE(finished.value(1).toInt(), state);
    QCOMPARE(finished.value(2).toString(), text);
    QCOMPARE(request->GetWaybill(), nextWaybill);
    // Code 70 also writes an error line, but worded as still shipping (库中) rather than failed
    // (库失败), except for user type 911. Rows without a code skip the log check.
    if (!code.isEmpty())
        QVERIFY(log.Has("ERROR", "trade", QStringLiteral("订单7出") + (code == "70" && userType != 911 ? "库中" : "库失败")));
}

void tst_OutStorageRequests::receiverReadsTheNumberTheOrderShippedWith()
{
    auto request = IZekOutStorage::ForUserType(0);
    request->SetLogistics(5, kFirst);
    request->PrepareWaybillRule(kTemplate);
    QString read;
    QDateTime time;
    // The direct connection runs the lambda inside the emit, before the request moves on to its
    // next number. A receiver reading GetWaybill later would get DEMO000101 for an order that
    // shipped with DEMO000100.
    connect(request.get(), &IZekOutStorage::OutStorageFinished, this,
            [&] { read = request->GetWaybill(); time = request->GetOutStorageTime(); }, Qt::DirectConnection);
    QCOMPARE(Ship(*request, Row(8)).value(1).toInt(), 1);
    QCOMPARE(read, kFirst);
    QVERIFY(time.isValid());
    QCOMPARE(request->GetWaybill(), QStringLiteral("DEMO000101"));
}

void tst_OutStorageRequests::qsbSendsSendTypeAndParcels()
{
    auto request = IZekOutStorage::ForUserType(2);
    request->SetLogistics(5, kFirst);
    QCOMPARE(Ship(*request, Row(9, QString(), -1, 3)).value(1).toInt(), 1);
    // The raw parameter text is compared rather than parsed values, because the order of the keys
    // and the quoting of numbers as strings are part of the expectation.
    const QByteArray json = m_env.Gateway().CallsOf(FakeShippingService::QsbOutStorageMethod).value(0).paramJson;
    QVERIFY2(json.contains("\"send_type\":\"1\",\"package_num\":\"3\""), json.constData());
    // The comparison stops at the name of trade_no, since its value differs from one build to the
    // next.
    QVERIFY2(json.startsWith("{\"order_id\":\"9\",\"logistics_id\":\"5\",\"waybill\":\"DEMO000100\",\"trade_no\":"),
             json.constData());
}

void tst_OutStorageRequests::waybillRuleOnlyOnceAndNotWithoutName()
{
    auto unnamed = IZekOutStorage::ForUserType(0);
    unnamed->SetLogistics(5, kFirst);
    // An empty template name sets up no rule, so the number stays at DEMO000100 after the order
    // has gone out.
    unnamed->PrepareWaybillRule(QString());
    Ship(*unnamed, Row(10));
    QCOMPARE(unnamed->GetWaybill(), kFirst);

    auto twice = IZekOutStorage::ForUserType(0);
    twice->SetLogistics(5, kFirst);
    twice->PrepareWaybillRule(kTemplate);
    // The first rule wins. Had this second call taken effect, the next waybill would be OTHER
    // instead of DEMO000101.
    twice->PrepareWaybillRule(QStringLiteral("other"));
    Ship(*twice, Row(11));
    QCOMPARE(twice->GetWaybill(), QStringLiteral("DEMO000101"));
}

void tst_OutStorageRequests::waybillWithQuoteReachesTheServiceIntact()
{
    const QString waybill = QStringLiteral("A\"1\\");
    auto request = IZekOutStorage::ForUserType(0);
    request->SetLogistics(5, waybill);
    QCOMPARE(Ship(*request, Row(12)).value(1).toInt(), 1);
    auto update = IZekOrderWaybillUpdate::ForUserType(0);
    QCOMPARE(Update(*update, 12, waybill).value(1).toBool(), true);
    QCOMPARE(SentWaybills(), (QStringList{waybill, waybill}));
}

void tst_OutStorageRequests::overseasOutStorageAnswers_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("logged");
    QTest::newRow("answered") << QByteArray() << 1 << QString() << QString();
    // A reply that is valid JSON but lacks the expected key still counts as shipped (state 1). The
    // only trace of it is the error line, which quotes the whole reply.
    QTest::newRow("without its key") << QByteArray("{\"other\":{}}") << 1 << QString()
                                     << QStringLiteral("服务器返回有误 : {\"other\":{}}");
    QTest::newRow("shipped before") << QByteArray("{\"error_response\":{\"code\":\"10400001\",\"zh_desc\":\"已出库\"}}")
                                    << 2 << QStringLiteral("已出库") << QStringLiteral("订单13出库失败，code:10400001");
    QTest::newRow("no JSON") << QByteArray("<html>") << 4 << QStringLiteral("出库失败")
                             << QStringLiteral("ZekOverseasOutStorage RequstResult json parse failed!");
}

void tst_OutStorageRequests::overseasOutStorageAnswers()
{
    QFETCH(QByteArray, reply);
    QFETCH(int, state);
    QFETCH(QString, text);
    QFETCH(QString, logged);
    if (!reply.isEmpty())
        m_env.Orders().Shipping().AnswerOrder(13, FakeApiReply::Json(reply));
    ZekOverseasOutStorage request;
    // This class is started through StartOutStorage instead of SetOrder, so the Ship helper can't
    // be used and the spy is set up here, again before the start.
    QSignalSpy finished(&request, &ZekOverseasOutStorage::OutStorageFinished);
    LogCapture log;
    request.StartOutStorage(Row(13));
    QVERIFY(finished.wait(kWaitMs));
    QCOMPARE(finished.first().value(1).toInt(), state);
    QCOMPARE(finished.first().value(2).toString(), text);
    if (!logged.isEmpty())
        QVERIFY(log.Has("ERROR", "trade", logged));
    // The service records a call even when its answer was replaced, so the method can be checked
    // in the failing rows too.
    QCOMPARE(m_env.Orders().Shipping().Shipments().value(0).method, FakeShippingService::OverseasOutStorageMethod);
}

void tst_OutStorageRequests::waybillUpdateAnswers_data()
{
    QTest::addColumn<QByteArray>("code");
    QTest::addColumn<bool>("emptyReply");
    QTest::addColumn<bool>("succeeded");
    QTest::addColumn<QString>("text");
    QTest::newRow("success") << QByteArray() << false << true << QString();
    // Code 10400016 means the order already holds this waybill, so the update is reported as
    // succeeded with an empty text and the service's explanation is dropped.
    QTest::newRow("already holds it") << QByteArray("10400016") << false << true << QString();
    QTest::newRow("other code") << QByteArray("10400099") << false << false
                                << QStringLiteral("订单14 更新运单号失败，原因：运单不符");
    QTest::newRow("empty reply") << QByteArray() << true << false
                                 << QStringLiteral("订单14 更新运单号失败，原因：返回信息为空");
}

void tst_OutStorageRequests::waybillUpdateAnswers()
{
    QFETCH(QByteArray, code);
    QFETCH(bool, emptyReply);
    QFETCH(bool, succeeded);
    QFETCH(QString, text);
    if (emptyReply)
        m_env.Orders().Shipping().AnswerOrder(14, FakeApiReply::Empty());
    else if (!code.isEmpty())
        m_env.Orders().Shipping().FailOrder(14, code, QStringLiteral("运单不符"));
    auto request = IZekOrderWaybillUpdate::ForUserType(2);
    LogCapture log;
    const QList<QVariant> finished = Update(*request, 14, QStringLiteral("SF1"));
    QCOMPARE(finished.value(1).toBool(), succeeded);
    QCOMPARE(finished.value(2).toString(), text);
    // Checked in both directions: a failure has to be logged, and a success, including code
    // 10400016, must leave no failure line.
    QCOMPARE(log.Has("ERROR", "trade", QStringLiteral("更新运单号失败")), !succeeded);
}

void tst_OutStorageRequests::everyStartHasItsOwnTradeNumber()
{
    auto request = IZekOrderWaybillUpdate::ForUserType(0);
    // Both updates are identical in order, company and waybill, so their trade numbers have to
    // differ without help from the input.
    Update(*request, 15, QStringLiteral("SF1"));
    Update(*request, 15, QStringLiteral("SF1"));
    auto shipping = IZekOutStorage::ForUserType(0);
    shipping->SetLogistics(5, kFirst);
    // Built back to back, within one millisecond.
    const QByteArray first = shipping->GetParamJson();
    // Nothing is set between the two builds, so a trade number taken from a millisecond clock
    // alone could repeat here and make the texts equal.
    const QByteArray second = shipping->GetParamJson();
    QVERIFY(first != second);
    const auto shipments = m_env.Orders().Shipping().Shipments();
    // Building the parameters sends nothing, so only the two updates are recorded. This check also
    // returns early on a mismatch, which keeps the indexing below within bounds.
    QCOMPARE(shipments.size(), 2);
    QVERIFY(shipments[0].params.value(QStringLiteral("trade_no")) != shipments[1].params.value(QStringLiteral("trade_no")));
}

QTEST_GUILESS_MAIN(tst_OutStorageRequests)
#include "tst_OutStorageRequests.moc"
