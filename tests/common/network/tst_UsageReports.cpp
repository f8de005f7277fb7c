/*
 * Checks what three usage reporters send to a fake service server and how the last of them judges
 * the reply. The reporters are singletons that take user, keys and token from HubnestHelp, so
 * initTestCase fills that in before the fake environment starts. The operation log and the
 * statistics return no verdict here, and their tests wait for the call to arrive at the server. A
 * buried point with a time limit blocks and returns a verdict, while a limit of 0 returns without
 * waiting for the reply. Recorded calls and the buried point reply are reset before each test.
 */
#include "common/utils/HubnestHelp.h"
#include "common/utils/KDLogOperateSingleton.h"
#include "common/utils/ZVBuriedPointAddSingleton.h"
#include "common/utils/ZVLogStatisticsSingleton.h"
#include "support/FakeNetworkEnvironment.h"

#include <QElapsedTimer>
#include <QtTest>

using Zentrova::test::FakeApiCall;
using Zentrova::test::FakeApiReply;
using Zentrova::test::FakeNetworkEnvironment;
using Zentrova::utils::HubnestHelp;
using Zentrova::utils::KDLogOperateSingleton;
using Zentrova::utils::ZVBuriedPointAddSingleton;
using Zentrova::utils::ZVLogStatisticsSingleton;

// Lets a fake reply be stored as a column of test data. The macro has to stand outside any
// namespace.
Q_DECLARE_METATYPE(FakeApiReply)

namespace {

const QByteArray kBuriedPoint = "zentrova.buried.point.add";

// Fixes the other arguments, so tests vary just the account kind and the limit. The distinct
// numbers show up in the JSON as op_type 5, op_object 6 and biz_type 4, which would expose swapped
// arguments.
bool AddPoint(int accountKind, int timeOut)
{
    return ZVBuriedPointAddSingleton::Instance()->AddPoint(QStringLiteral("user-1"), 1234, accountKind,
                                                           QStringLiteral("登录 ok"), 5, 6,
                                                           QStringLiteral("pc-login"), 4, timeOut);
}

} // namespace

class tst_UsageReports : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void operationLogSendsTwelveFields();
    void statisticsAreSentAtOnce();
    void buriedPointFields_data();
    void buriedPointFields();
    void buriedPointEscapesTexts();
    void buriedPointVerdict_data();
    void buriedPointVerdict();
    void buriedPointWithoutTimeOutDoesNotWait();

private:
    // Usable once initTestCase has created the environment; before that the pointer is null.
    Zentrova::test::FakeServiceServer &Server() { return m_env->ServiceServer(); }

    // Held by pointer because it is created only after HubnestHelp has its values.
    QScopedPointer<FakeNetworkEnvironment> m_env;
};

// Sets distinctive values for UUID, app key and token so that the tests can recognise them in the
// sent calls.
void tst_UsageReports::initTestCase()
{
    HubnestHelp *hubnest = HubnestHelp::Instance();
    QVERIFY(hubnest->GetCurrentUser());
    hubnest->SetUUID(QStringLiteral("uuid-7"));
    hubnest->SetAppKey("key-7");
    hubnest->GetCurrentUser()->SetAccessToken("tok-7");
    m_env.reset(new FakeNetworkEnvironment);
    QVERIFY(m_env->Start());
    Server().On("zentrova.log.operate", FakeApiReply::Json("{}"));
    Server().On("zentrova.log.statistics", FakeApiReply::Json("{}"));
}

// QtTest runs this before each test function and each data row. Clearing the calls lets
// WaitForCalls(1) count from zero, and the plain reply replaces whatever a verdict test left
// behind.
void tst_UsageReports::init()
{
    Server().ClearCalls();
    Server().On(kBuriedPoint, FakeApiReply::Json("{}"));
}

// The log entry is one string with tab-separated fields: the UUID, the three arguments, pc, the
// program version, 1, the time in milliseconds and four times NONE, which makes twelve.
void tst_UsageReports::operationLogSendsTwelveFields()
{
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    KDLogOperateSingleton::Instance()->LogOperate(7, 1, 0);

    // LogOperate gives back no result to wait on, so the test waits until the server has the call
    // before reading it.
    QVERIFY(Server().WaitForCalls(1));
    const FakeApiCall call = Server().LastCall();
    QCOMPARE(call.path, FakeNetworkEnvironment::PathOf(QStringLiteral("kdlogurl")));
    QCOMPARE(call.Method(), QByteArray("zentrova.log.operate"));
    QCOMPARE(call.Param("v"), QByteArray("1.0"));
    // This report goes out without the platform parameter that the statistics report carries.
    QVERIFY(!call.params.contains("platform"));
    QVERIFY(call.signatureValid);
    QCOMPARE(call.Param("access_token"), QByteArray("tok-7"));

    const QStringList fields = call.ParamJsonObject().value(QStringLiteral("logOperate")).toString().split(QLatin1Char('\t'));
    QCOMPARE(fields.size(), 12);
    QCOMPARE(fields.at(0), QStringLiteral("uuid-7"));
    QCOMPARE(fields.mid(1, 3), QStringList({"7", "1", "0"}));
    QCOMPARE(fields.at(4), QStringLiteral("pc"));
    QCOMPARE(fields.at(5), HubnestHelp::Instance()->GetZentrovaVersion());
    QCOMPARE(fields.at(6), QStringLiteral("1"));
    const qint64 millis = fields.at(7).toLongLong();
    // Leaves one second of slack on both sides of the measured interval.
    QVERIFY(millis >= before - 1000 && millis <= QDateTime::currentMSecsSinceEpoch() + 1000);
    QCOMPARE(fields.mid(8), QStringList({"NONE", "NONE", "NONE", "NONE"}));
}

// Each call must produce its own request. Waiting for the first before adding the second keeps the
// order in Calls() certain.
void tst_UsageReports::statisticsAreSentAtOnce()
{
    ZVLogStatisticsSingleton::Instance()->AddLogStatistics(1, 209006, 1);
    QVERIFY(Server().WaitForCalls(1));
    ZVLogStatisticsSingleton::Instance()->AddLogStatistics(2, 5, 3);
    QVERIFY(Server().WaitForCalls(2));

    const FakeApiCall first = Server().Calls().at(0);
    QCOMPARE(first.path, FakeNetworkEnvironment::PathOf(QStringLiteral("platformurl")));
    QCOMPARE(first.Param("platform"), QByteArray("pc"));
    QCOMPARE(first.Param("v"), QByteArray("2.0"));
    QVERIFY(first.signatureValid);
    // Comparing the whole text also pins the order of the keys and the absence of spaces.
    QCOMPARE(first.paramJson,
             QByteArray("{\"assistId\":\"uuid-7\",\"logStatistics\":[{\"categoryId\":1,\"operationId\":209006,\"times\":1}]}"));
    const QVariantList items = Server().Calls().at(1).ParamJsonObject().value(QStringLiteral("logStatistics")).toList();
    // One item means that the entry sent earlier is not sent again with the second.
    QCOMPARE(items.size(), 1);
    const QVariantMap item = items.first().toMap();
    QCOMPARE(item.value(QStringLiteral("categoryId")).toInt(), 2);
    QCOMPARE(item.value(QStringLiteral("operationId")).toInt(), 5);
    QCOMPARE(item.value(QStringLiteral("times")).toInt(), 3);
}

// Account kinds map to names. A kind without a name gives an empty string, and the key is still
// sent, since the test counts eight members for each row.
void tst_UsageReports::buriedPointFields_data()
{
    QTest::addColumn<int>("accountKind");
    QTest::addColumn<QString>("accountType");

    QTest::newRow("0") << 0 << QStringLiteral("QSA");
    QTest::newRow("3 unknown") << 3 << QString();
    QTest::newRow("911") << 911 << QStringLiteral("QSA_ABROAD");
}

void tst_UsageReports::buriedPointFields()
{
    QFETCH(int, accountKind);
    QFETCH(QString, accountType);

    // With a limit the call returns after the reply, so the server has already recorded it and
    // LastCall needs no wait.
    QVERIFY(AddPoint(accountKind, 5000));

    const FakeApiCall call = Server().LastCall();
    QCOMPARE(call.path, FakeNetworkEnvironment::PathOf(QStringLiteral("zvserverurl")));
    QCOMPARE(call.Param("v"), QByteArray("1.0"));
    QVERIFY(call.signatureValid);
    const QVariantMap point = call.ParamJsonObject();
    QCOMPARE(point.value(QStringLiteral("biz_type")), QVariant(QStringLiteral("4")));
    QCOMPARE(point.value(QStringLiteral("op_object")), QVariant(QStringLiteral("6")));
    QCOMPARE(point.value(QStringLiteral("op_type")), QVariant(QStringLiteral("5")));
    QCOMPARE(point.value(QStringLiteral("biz_id")), QVariant(QStringLiteral("user-1")));
    QCOMPARE(point.value(QStringLiteral("op_time")).toInt(), 1234);
    // The content travels as the Base64 form of its UTF-8 bytes, which keeps Chinese text and
    // spaces out of the JSON.
    QCOMPARE(point.value(QStringLiteral("op_content")).toString(),
             QString::fromLatin1(QStringLiteral("登录 ok").toUtf8().toBase64()));
    QCOMPARE(point.value(QStringLiteral("visit_source")), QVariant(QStringLiteral("pc-login")));
    QCOMPARE(point.value(QStringLiteral("account_type")), QVariant(accountType));
    QCOMPARE(point.size(), 8);
}

// Quote, backslash, line break, tab and the control character U+0001 must be escaped in the JSON.
// Unescaped they would break the object or change the values read back.
void tst_UsageReports::buriedPointEscapesTexts()
{
    const QString bizId = QStringLiteral("a\"b\\c\n");
    const QString visitSource = QStringLiteral("x\ty\u0001");

    QVERIFY(ZVBuriedPointAddSingleton::Instance()->AddPoint(bizId, 1, 0, QString(), 1, 1, visitSource, 1, 5000));

    const QVariantMap point = Server().LastCall().ParamJsonObject();
    QCOMPARE(point.value(QStringLiteral("biz_id")).toString(), bizId);
    QCOMPARE(point.value(QStringLiteral("visit_source")).toString(), visitSource);
}

// A reply counts as success when it is a JSON object that reports neither an error nor a time-out
// and arrives within the limit. The slow row waits 300 ms for a reply delayed by 2000 ms.
void tst_UsageReports::buriedPointVerdict_data()
{
    QTest::addColumn<FakeApiReply>("reply");
    QTest::addColumn<int>("timeOut");
    QTest::addColumn<bool>("verdict");

    QTest::newRow("accepted") << FakeApiReply::Json("{\"zentrova.buried.point.add_response\":{}}") << 5000 << true;
    QTest::newRow("error object") << FakeApiReply::Error("7", QStringLiteral("拒绝")) << 5000 << false;
    QTest::newRow("time-out object") << FakeApiReply::Json("{\"timeout\":\"x\"}") << 5000 << false;
    QTest::newRow("not json") << FakeApiReply::Raw("busy") << 5000 << false;
    QTest::newRow("too slow") << FakeApiReply::Json("{}").Delay(2000) << 300 << false;
}

void tst_UsageReports::buriedPointVerdict()
{
    QFETCH(FakeApiReply, reply);
    QFETCH(int, timeOut);
    QFETCH(bool, verdict);
    Server().On(kBuriedPoint, reply);

    QCOMPARE(AddPoint(0, timeOut), verdict);
}

// With a limit of 0 the return value says nothing about the reply: the server answers with an
// error after 1000 ms, yet the call gives true in under 500 ms.
void tst_UsageReports::buriedPointWithoutTimeOutDoesNotWait()
{
    Server().On(kBuriedPoint, FakeApiReply::Error("7", QStringLiteral("拒绝")).Delay(1000));
    QElapsedTimer clock;
    clock.start();

    QVERIFY(AddPoint(1, 0));

    QVERIFY(clock.elapsed() < 500);
    // The request may still be on its way when AddPoint returns, so its content is read only after
    // it has arrived.
    QVERIFY(Server().WaitForCalls(1));
    QCOMPARE(Server().LastCall().ParamJsonObject().value(QStringLiteral("account_type")), QVariant(QStringLiteral("QSF")));
    // Let the late reply land before the next test changes the server.
    QTest::qWait(1200);
}

QTEST_GUILESS_MAIN(tst_UsageReports)

#include "tst_UsageReports.moc"
