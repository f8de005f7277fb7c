/*
 * Checks what the trade requests have in common: which user they act for, how they sign, what
 * error state they leave behind, how parameters are written as JSON and what reaches the log. Most
 * tests send a real synchronous request to a fake gateway or service server and then inspect the
 * call it recorded; signing order and JSON writing are tested by direct calls. The user is global
 * state that several tests change, so it is restored before each test, and it has to be set before
 * a request is constructed.
 */
#include "TradePlugin/request/ZekOrderIncrementSearch.h"
#include "TradePlugin/request/ZekOrderPrintDataGet.h"
#include "support/FakeApiCall.h"
#include "support/LogCapture.h"
#include "trade/TradeRequestEnv.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QtTest>

using Zentrova::test::FakeApiCall;
using Zentrova::test::FakeApiReply;
using Zentrova::test::FakeApiServer;
using Zentrova::test::FakeOrderService;
using Zentrova::test::TradeRequestEnv;
using namespace Zentrova::trade;

class tst_TradeRequestBase : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void credentialsAndUserTypeComeFromPluginRecord();
    void emptySecretSignsKeysAndValuesAlone();
    void signatureIgnoresInsertionOrder();
    void fakeAcceptsOrderSecretAndRefusesGoodsSecret_data();
    void fakeAcceptsOrderSecretAndRefusesGoodsSecret();
    void restartClearsErrorTextAndKeepsErrorCode();
    void emptyReplyIsNoAnswer();
    void keyMapWritesKeysInOrder_data();
    void keyMapWritesKeysInOrder();
    void logsMaskTheToken();

private:
    TradeRequestEnv m_env;
};

void tst_TradeRequestBase::initTestCase()
{
    QVERIFY(m_env.Start());
}

void tst_TradeRequestBase::init()
{
    // SetUser is static and its effect outlives the test that called it. Without this call, a test
    // that chose the goods secret or an empty one would make later requests fail their signature
    // check.
    TradeRequestEnv::SetUser();
    QVERIFY(m_env.Reset());
}

void tst_TradeRequestBase::credentialsAndUserTypeComeFromPluginRecord()
{
    TradeRequestEnv::SetUser(TradeRequestEnv::OrderSecret, 911);
    ZekOrderPrintDataGet request;
    // The user changes after construction but before the start. The request must still report 911,
    // which shows that the user type is taken when the object is built.
    TradeRequestEnv::SetUser(TradeRequestEnv::OrderSecret, 2);

    QVERIFY(request.StartSyncRequest(5000));

    QCOMPARE(request.GetUserType(), 911);
    const FakeApiCall call = m_env.Gateway().LastCall();
    QCOMPARE(call.Param("access_token"), TradeRequestEnv::Token);
    QCOMPARE(call.Param("app_key"), TradeRequestEnv::AppKey);
    QCOMPARE(call.Param("v"), QByteArray("2.0"));
    QCOMPARE(call.Param("method"), QByteArray("zeltro.order.print.data.get"));
    QVERIFY(call.signatureValid);
}

// The signature written out here as the platform documents it.
void tst_TradeRequestBase::emptySecretSignsKeysAndValuesAlone()
{
    TradeRequestEnv::SetUser(QByteArray());
    ZekOrderPrintDataGet request;
    request.SetOrderId(42);

    // The fake refuses a signature made without the order secret, so the request fails. The call
    // is recorded all the same, and its signature can be examined.
    QVERIFY(!request.StartSyncRequest(5000));

    const FakeApiCall call = m_env.Gateway().LastCall();
    QByteArray pairs;
    for (auto it = call.params.cbegin(); it != call.params.cend(); ++it) {
        // The signature can't cover itself, so "sign" is left out. Keys and values are joined
        // without separators: a=1 followed by b=2 adds a1b2. With an empty secret nothing else
        // goes into the hash.
        if (it.key() != "sign")
            pairs += it.key() + it.value();
    }
    QCOMPARE(call.Param("sign"), QCryptographicHash::hash(pairs, QCryptographicHash::Md5).toHex().toUpper());
}

void tst_TradeRequestBase::signatureIgnoresInsertionOrder()
{
    ZekOrderPrintDataGet request;
    ZekOrderPrintDataGet::ParamMap forward;
    ZekOrderPrintDataGet::ParamMap backward;
    const QList<QByteArray> keys{"v", "access_token", "method", "app_key", "timestamp", "zeltro_param_json"};
    for (int i = 0; i < keys.size(); ++i) {
        forward.insert(keys.at(i), "value" + QByteArray::number(i));
        // The value follows the key's index, not the step of the loop, so both maps end up with
        // the same pairs (v is always value0). Only the order of insertion differs.
        backward.insert(keys.at(keys.size() - 1 - i), "value" + QByteArray::number(keys.size() - 1 - i));
    }

    QCOMPARE(request.Sign(forward), request.Sign(backward));
    // Two equal signatures could both be wrong, so the result is also compared with the one the
    // fake server computes by itself.
    QCOMPARE(request.Sign(forward), FakeApiServer::SignatureOf(forward, TradeRequestEnv::OrderSecret));
}

void tst_TradeRequestBase::fakeAcceptsOrderSecretAndRefusesGoodsSecret_data()
{
    QTest::addColumn<bool>("serviceServer");
    QTest::addColumn<QByteArray>("secret");
    QTest::addColumn<bool>("ok");
    QTest::newRow("gateway, order secret") << false << TradeRequestEnv::OrderSecret << true;
    QTest::newRow("gateway, goods secret") << false << TradeRequestEnv::GoodsSecret << false;
    QTest::newRow("service server, order secret") << true << TradeRequestEnv::OrderSecret << true;
    QTest::newRow("service server, goods secret") << true << TradeRequestEnv::GoodsSecret << false;
}

void tst_TradeRequestBase::fakeAcceptsOrderSecretAndRefusesGoodsSecret()
{
    QFETCH(bool, serviceServer);
    QFETCH(QByteArray, secret);
    QFETCH(bool, ok);
    // Has to come before the two requests below are constructed, since a request keeps the user it
    // was built under.
    TradeRequestEnv::SetUser(secret);
    ZekOrderPrintDataGet printData;
    ZekOrderIncrementSearch search;
    // The two servers are reached through different request classes. The cast gives both branches
    // the same base type, so the reference binds to the chosen object itself and no copy is made.
    Zentrova::network::request::ZekRequestImpl &request =
        serviceServer ? static_cast<Zentrova::network::request::ZekRequestImpl &>(search) : printData;

    QCOMPARE(request.StartSyncRequest(5000), ok);

    const FakeApiCall call = serviceServer ? m_env.ServiceServer().LastCall() : m_env.Gateway().LastCall();
    QCOMPARE(call.signatureValid, ok);
    // A refused signature must arrive as the server's error code and not merely as a failed call;
    // on success the code stays empty because the request is new.
    QCOMPARE(request.GetErrorCode(), ok ? QString() : QString::fromLatin1(FakeApiServer::BadSignatureCode));
    if (serviceServer)
        QCOMPARE(call.path, m_env.Network().PathOf(QStringLiteral("serverurl")));
}

void tst_TradeRequestBase::restartClearsErrorTextAndKeepsErrorCode()
{
    m_env.Orders().Failures().Fail(FakeOrderService::PrintDataMethod, "19", QStringLiteral("订单不存在"));
    ZekOrderPrintDataGet request;
    QVERIFY(!request.StartSyncRequest(5000));
    QCOMPARE(request.GetErrorCode(), QStringLiteral("19"));
    QCOMPARE(request.GetErrorMsg(), QStringLiteral("订单不存在"));

    m_env.Orders().Failures().Clear();
    QVERIFY(request.StartSyncRequest(5000));

    QCOMPARE(request.GetErrorMsg(), QString());
    // The code 19 from the first run survives a successful restart, while the text is cleared.
    // Code that reuses a request must therefore judge success by the return value, not by
    // GetErrorCode.
    QCOMPARE(request.GetErrorCode(), QStringLiteral("19"));
}

void tst_TradeRequestBase::emptyReplyIsNoAnswer()
{
    // An empty body counts as a failure with a text of its own, so callers can tell it from an
    // error reported by the service.
    m_env.Gateway().On(FakeOrderService::PrintDataMethod, FakeApiReply::Empty());
    ZekOrderPrintDataGet request;

    QVERIFY(!request.StartSyncRequest(5000));

    QCOMPARE(request.GetErrorMsg(), QStringLiteral("返回信息为空"));
}

void tst_TradeRequestBase::keyMapWritesKeysInOrder_data()
{
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QByteArray>("json");
    // Inserted as b then a, the pairs come out as a then b, because QMap iterates in key order.
    // Numbers are written as quoted strings.
    QTest::newRow("b=2, a=1") << QStringList{"b", "a"} << QStringList{"2", "1"} << QByteArray("{\"a\":\"1\",\"b\":\"2\"}");
    QTest::newRow("one pair") << QStringList{"k"} << QStringList{"v"} << QByteArray("{\"k\":\"v\"}");
    QTest::newRow("none") << QStringList() << QStringList() << QByteArray("{}");
    // The value a"b\c must be written as a\"b\\c; the literals look longer because C++ escapes
    // them once more.
    QTest::newRow("quote and backslash") << QStringList{"remark"} << QStringList{"a\"b\\c"}
                                         << QByteArray("{\"remark\":\"a\\\"b\\\\c\"}");
}

void tst_TradeRequestBase::keyMapWritesKeysInOrder()
{
    QFETCH(QStringList, keys);
    QFETCH(QStringList, values);
    QFETCH(QByteArray, json);
    QMap<QString, QString> map;
    for (int i = 0; i < keys.size(); ++i)
        map.insert(keys.at(i), values.at(i));

    const QByteArray written = ZekRequestBase::KeyMapJson(map);

    QCOMPARE(written, json);
    QJsonParseError error;
    // Parsing the result guards against an expected text that was itself mistyped as invalid JSON.
    QJsonDocument::fromJson(written, &error);
    QCOMPARE(error.error, QJsonParseError::NoError);
}

void tst_TradeRequestBase::logsMaskTheToken()
{
    Zentrova::test::LogCapture log;
    QVERIFY(log.IsValid());
    m_env.Orders().AddWaitingOrders(1, 81000001);
    ZekOrderPrintDataGet request;
    request.SetOrderId(81000001);

    QVERIFY(request.StartSyncRequest(5000));
    // The first request covers the token on its way out. Now the server sends it back inside the
    // reply, so logging of replies has to mask it too.
    m_env.Gateway().On(FakeOrderService::PrintDataMethod,
                       FakeApiReply::Json("{\"access_token\":\"" + TradeRequestEnv::Token + "\"}"));
    QVERIFY(request.StartSyncRequest(5000));

    // Shows that the requests were logged at all; with an empty log the two checks below would
    // pass without proving anything.
    QVERIFY(log.Text().contains("zeltro.order.print.data.get"));
    QVERIFY(!log.Text().contains(TradeRequestEnv::Token));
    QVERIFY(!log.Text().contains(TradeRequestEnv::OrderSecret));
}

QTEST_GUILESS_MAIN(tst_TradeRequestBase)
#include "tst_TradeRequestBase.moc"
