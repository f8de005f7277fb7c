/*
 * Runs the request classes against a fake gateway and a fake service server and checks signing,
 * body layout, reply checks, encryption and logging. A Probe derived from each request base
 * supplies the method and JSON, then records how the reply was judged. A request goes out either
 * with StartSyncRequest, which blocks and returns the verdict, or with StartRequest, whose verdict
 * arrives later through the event loop. Credentials live in the HubnestHelp singleton and must
 * agree with the secret given to the gateway. Tests that change shared settings or replies put
 * them back, partly themselves and partly through init.
 */
#include "support/LogCapture.h"
#include "common/network/request/ZekEncryptRequestImpl.h"
#include "common/network/request/ZekISVTestImpl.h"
#include "common/network/request/ZekRequestBase.h"
#include "common/network/request/ZekServerRequestImpl.h"
#include "common/utils/HubnestHelp.h"
#include "common/utils/IniSetting.h"
#include "common/utils/KeySettings.h"
#include "common/utils/ZLog.h"
#include "support/FakeNetworkEnvironment.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <type_traits>

using namespace Zentrova::network::request;
using Zentrova::network::http::HTTP_RETURN_RESULT;
using Zentrova::network::http::HTTP_RETURN_STATE;
using Zentrova::test::FakeApiCall;
using Zentrova::test::FakeApiReply;
using Zentrova::test::FakeApiServer;
using Zentrova::test::FakeHttpResponse;
using Zentrova::test::FakeNetworkEnvironment;
using Zentrova::test::FakeServiceServer;
using Zentrova::utils::HubnestHelp;

// Needed for the reply column in replyCheck_data, and placed outside the unnamed namespace because
// the macro must be at global scope.
Q_DECLARE_METATYPE(FakeApiReply)

namespace {

const QByteArray kToken = "tok-1";
const QByteArray kAppKey = "key-1";
const QByteArray kSecret = "S3CR3T";
const QString kSentence = QStringLiteral("请求失败");

// Counts results outside the request objects, so it can still be read after a request has been
// deleted.
int g_results = 0;

// A request of each base that asks for "<method>_response" in the reply.
template <typename Base>
class Probe : public Base
{
public:
    // The reply must hold an object named after this, so zentrova.test.echo expects
    // zentrova.test.echo_response. A test that changes the method has to register a matching
    // reply.
    QByteArray method = "zentrova.test.echo";
    QByteArray paramJson = "{}";
    // Separates the two ways of starting: a queued start raises it, a blocking one does not.
    int beforeCalls = 0;
    int results = 0;
    // Holds the verdict on the latest reply only, while results counts them.
    bool ok = false;
    QString failure;

    QByteArray GetMethod() const override { return method; }
    QByteArray GetParamJson() const override { return paramJson; }
    void BeforeRequest() override { ++beforeCalls; }

    // Judges one reply in three steps: decrypt if the base needs it, run the common check, then
    // fetch the response object. The steps stop at the first failure, which decides the code in
    // the failure text. In a blocking start the returned value becomes the result of
    // StartSyncRequest.
    bool RequstResult(HTTP_RETURN_STATE, const HTTP_RETURN_RESULT &result) override
    {
        ++g_results;
        ++results;
        // Decryption replaces the body in place, and the parameter is const, so the work is done
        // on a copy.
        HTTP_RETURN_RESULT reply = result;
        QVariant json;
        QVariantMap response;
        ok = Decrypted(reply.body) && this->CheckResultError(reply, json)
             && Base::GetResponseObject(json, QString::fromLatin1(method + "_response"), response);
        // Gives the sentence with a code in brackets, for example 601 for a reply that is not JSON
        // and 602 for a missing response object.
        failure = ok ? QString() : this->FailureText(kSentence, json);
        return ok;
    }

private:
    // Only a base derived from ZekEncryptRequestImpl has the decrypting call. With if constexpr
    // that branch is dropped for the other bases, where it would not compile; their bodies pass
    // unchanged.
    bool Decrypted(QByteArray &body)
    {
        if constexpr (std::is_base_of<ZekEncryptRequestImpl, Base>::value)
            return this->DecryptResultAndCheck(body);
        return true;
    }
};

enum Kind { OpenPlatform, Server, Encrypted, IsvTest };

// Lets a data row choose the request base at run time. The result is handled through the common
// ZekRequestImpl interface, so the members that Probe adds are out of reach.
std::unique_ptr<ZekRequestImpl> MakeProbe(Kind kind)
{
    switch (kind) {
    case OpenPlatform:
        return std::make_unique<Probe<ZekRequestBase>>();
    case Server:
        return std::make_unique<Probe<ZekServerRequestImpl>>();
    case Encrypted:
        return std::make_unique<Probe<ZekEncryptRequestImpl>>();
    case IsvTest:
        return std::make_unique<Probe<ZekISVTestImpl>>();
    }
    // Reached only with a value outside the enumeration.
    return nullptr;
}

// Fits the default method of Probe. Tests that replace the echo reply use this to put it back.
FakeApiReply EchoResponse()
{
    return FakeApiReply::Response("zentrova.test.echo_response", "{\"code\":0}");
}

} // namespace

// Allows Kind as a column type in the test data.
Q_DECLARE_METATYPE(Kind)

class tst_ZekRequest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void signature_data();
    void signature();
    void bodyKeysInOrder_data();
    void bodyKeysInOrder();
    void paramJsonIsEncodedOnlyInBody();
    void gatewayChecksSignature_data();
    void gatewayChecksSignature();
    void replyCheck_data();
    void replyCheck();
    void blockingTimeOutIsFailure();
    void hostileReplyIsLoggedQuickly_data();
    void hostileReplyIsLoggedQuickly();
    void beforeRequestOnlyOnQueuedStart();
    void destroyedRequestHearsNothing();

    void encryptedParamJsonDecryptsOnServer();
    void encryptedReplyEcho_data();
    void encryptedReplyEcho();
    void decryptedReplyIsCutAtFirstSeparator();
    void refilledRequestAcceptsOnlyLatestEcho();
    void undecryptableReplyFails_data();
    void undecryptableReplyFails();

    void keysComeFromConfigFile();
    void requestLogHidesSecrets();

private:
    FakeNetworkEnvironment *Env() { return m_env.data(); }

    // Created in initTestCase after the credentials are set, and shared by the tests that follow.
    QScopedPointer<FakeNetworkEnvironment> m_env;
};

// Client and gateway get the same secret, since the gateway computes the signature itself and
// compares. The echo method is registered on both servers because the kinds of request go to
// different ones.
void tst_ZekRequest::initTestCase()
{
    HubnestHelp *hubnest = HubnestHelp::Instance();
    QVERIFY(hubnest->GetCurrentUser());
    hubnest->GetCurrentUser()->SetAccessToken(kToken);
    hubnest->SetAppKey(kAppKey);
    hubnest->SetAppSecret(kSecret);

    m_env.reset(new FakeNetworkEnvironment);
    QVERIFY(m_env->Start());
    m_env->Gateway().SetAppSecret(kSecret);
    m_env->Gateway().On("zentrova.test.echo", EchoResponse());
    m_env->ServiceServer().On("zentrova.test.echo", EchoResponse());
}

// Undoes per-test changes to the recorded calls, the encryption mode and the client's secret. It
// does not restore the gateway's secret or the registered replies, so tests that change those must
// do it themselves.
void tst_ZekRequest::init()
{
    Env()->Gateway().ClearCalls();
    Env()->ServiceServer().ClearCalls();
    Env()->ServiceServer().SetEncryption("zentrova.test.echo", FakeServiceServer::Plain);
    HubnestHelp::Instance()->SetAppSecret(kSecret);
}

// The expected digests belong to the fixed time stamp used in the test and to the token, app key,
// method and JSON of a default probe. Changing one of these calls for new digests.
void tst_ZekRequest::signature_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QByteArray>("secret");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("open platform, no secret") << OpenPlatform << QByteArray() << QByteArray("cc8f8530503811f25e861b6567fc50a9");
    QTest::newRow("open platform, secret") << OpenPlatform << kSecret << QByteArray("a47934652a951edb52b8533a8af1fc58");
    QTest::newRow("service server") << Server << kSecret << QByteArray("e0331835038209bdd0a15d677cbd9253");
}

void tst_ZekRequest::signature()
{
    QFETCH(Kind, kind);
    QFETCH(QByteArray, secret);
    QFETCH(QByteArray, expected);
    // Set before FillParams, which already signs with the current secret. The next init restores
    // the usual one.
    HubnestHelp::Instance()->SetAppSecret(secret);
    std::unique_ptr<ZekRequestImpl> request = MakeProbe(kind);

    ZekRequestImpl::ParamMap params;
    request->FillParams(params);
    // The signature is removed before signing again, because it is computed over the other
    // parameters.
    const QByteArray sent = params.take("sign");
    QCOMPARE(sent, request->Sign(params));
    QCOMPARE(params.value("access_token"), kToken);
    QCOMPARE(params.value("app_key"), kAppKey);
    QVERIFY(QDateTime::fromString(QString::fromLatin1(params.value("timestamp")),
                                  QStringLiteral("yyyy-MM-dd hh:mm:ss")).isValid());

    // The real time stamp changes from run to run, so a fixed one makes the digest repeatable.
    params.insert("timestamp", "2014-05-06 07:08:09");
    // The table holds lower-case digits while Sign returns upper-case ones.
    QCOMPARE(request->Sign(params), expected.toUpper());
}

// Keys are listed in the order in which they stand in the body, which is alphabetical. Where
// platform is sent, it falls between method and sign.
void tst_ZekRequest::bodyKeysInOrder_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArrayList>("keys");

    const QByteArrayList common = {"access_token", "app_key", "method", "sign", "timestamp", "v", "zeltro_param_json"};
    const QByteArrayList server = {"access_token", "app_key", "method", "platform", "sign", "timestamp", "v",
                                   "zeltro_param_json"};
    QTest::newRow("open platform") << OpenPlatform << QStringLiteral("/url") << common;
    QTest::newRow("service server") << Server << QStringLiteral("/zvserverurl") << server;
    QTest::newRow("encrypted") << Encrypted << QStringLiteral("/zvserverurl") << common;
    QTest::newRow("isv test") << IsvTest << QStringLiteral("/isvtesturl") << server;
}

void tst_ZekRequest::bodyKeysInOrder()
{
    QFETCH(Kind, kind);
    QFETCH(QString, path);
    QFETCH(QByteArrayList, keys);
    // The encrypting request decrypts the reply before judging it, so the server has to encrypt
    // for this kind or the call would fail.
    if (kind == Encrypted)
        Env()->ServiceServer().SetEncryption("zentrova.test.echo", FakeServiceServer::EncryptedParamsAndReply);
    std::unique_ptr<ZekRequestImpl> request = MakeProbe(kind);

    QVERIFY(request->StartSyncRequest(5000));

    // The two servers have different types. The cast gives both branches the common base, which
    // the conditional expression needs.
    FakeApiServer &server = kind == OpenPlatform
        ? static_cast<FakeApiServer &>(Env()->Gateway())
        : Env()->ServiceServer();
    QCOMPARE(server.Calls().size(), 1);
    const FakeApiCall call = server.LastCall();
    QCOMPARE(call.path, path);
    QCOMPARE(call.keys, keys);
    QVERIFY(call.signatureValid);
    QCOMPARE(call.Param("v"), QByteArray("2.0"));
    // Holds the decrypted JSON for the encrypted kind, so the same comparison serves all four
    // rows.
    QCOMPARE(call.paramJson, QByteArray("{}"));
    if (keys.contains("platform"))
        QCOMPARE(call.Param("platform"), QByteArray("pc"));
}

// The name contains an ampersand, an equals sign and a plus, which would be read as form syntax if
// sent bare. The JSON is therefore percent-encoded in the body, while the signature covers the
// unencoded text.
void tst_ZekRequest::paramJsonIsEncodedOnlyInBody()
{
    const QByteArray json = QStringLiteral("{\"name\":\"王 \\\"q\\\" a&b=c+d\"}").toUtf8();
    Probe<ZekRequestBase> request;
    request.paramJson = json;

    QVERIFY(request.StartSyncRequest(5000));

    const FakeApiCall call = Env()->Gateway().LastCall();
    QVERIFY(call.body.contains("zeltro_param_json=" + json.toPercentEncoding()));
    // The character 王, a space, a backslash and a quote in encoded form: the space must become
    // %20, not a plus.
    QVERIFY(call.body.contains("%E7%8E%8B%20%5C%22q"));
    // The time stamp is the exception and goes into the body as it is, with the space between date
    // and time.
    QVERIFY(call.body.contains("timestamp=" + call.Timestamp() + '&'));
    QVERIFY(call.Timestamp().contains(' '));
    QCOMPARE(call.paramJson, json);
    // The gateway signs the decoded JSON: the signature only holds if we did too.
    QVERIFY(call.signatureValid);
}

// The client signs with its usual secret in both rows; only the gateway's secret changes.
void tst_ZekRequest::gatewayChecksSignature_data()
{
    QTest::addColumn<QByteArray>("gatewaySecret");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("same secret") << kSecret << true;
    QTest::newRow("other secret") << QByteArray("another") << false;
}

void tst_ZekRequest::gatewayChecksSignature()
{
    QFETCH(QByteArray, gatewaySecret);
    QFETCH(bool, accepted);
    Env()->Gateway().SetAppSecret(gatewaySecret);
    Probe<ZekRequestBase> request;

    const bool ok = request.StartSyncRequest(5000);
    // Restored before the comparisons. A failing QCOMPARE leaves the function at once, and init
    // would not put the gateway's secret back for later tests.
    Env()->Gateway().SetAppSecret(kSecret);

    QCOMPARE(ok, accepted);
    QCOMPARE(Env()->Gateway().LastCall().signatureValid, accepted);
    if (!accepted) {
        QCOMPARE(request.GetErrorCode(), QString::fromLatin1(FakeApiServer::BadSignatureCode));
        QCOMPARE(request.failure, kSentence + QStringLiteral(" (13)"));
    }
}

// The same replies are judged through a queued and a blocking start, and most results agree. They
// differ for a dropped connection: queued reports -1, while blocking sees an empty body and ends
// with 601.
void tst_ZekRequest::replyCheck_data()
{
    QTest::addColumn<bool>("blocking");
    QTest::addColumn<FakeApiReply>("reply");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("errorCode");
    QTest::addColumn<QString>("errorMsg");
    QTest::addColumn<QString>("failure");

    // The code sent by the server is carried into the text shown to the user, so this one ends
    // with (25).
    const FakeApiReply error = FakeApiReply::Error("25", QStringLiteral("店铺不存在"));
    const FakeApiReply notJson = FakeApiReply::Raw("<html>busy</html>");
    const FakeApiReply success = FakeApiReply::Response("zentrova.test.reply_response", "{\"code\":0}");
    for (bool blocking : {false, true}) {
        const char *mode = blocking ? "blocking" : "queued";
        QTest::addRow("success %s", mode) << blocking << success << true << QString() << QString() << QString();
        QTest::addRow("error object %s", mode) << blocking << error << false << QStringLiteral("25")
                                             << QStringLiteral("店铺不存在") << kSentence + QStringLiteral(" (25)");
        QTest::addRow("empty body %s", mode) << blocking << FakeApiReply::Empty() << false << QString()
                                           << QStringLiteral("返回信息为空") << kSentence + QStringLiteral(" (601)");
        QTest::addRow("not json %s", mode) << blocking << notJson << false << QString()
                                         << QStringLiteral("<html>busy</html>") << kSentence + QStringLiteral(" (601)");
        // Passes the common check, but the response object is missing.
        QTest::addRow("array %s", mode) << blocking << FakeApiReply::Json("[1,2]") << false << QString() << QString()
                                      << kSentence + QStringLiteral(" (602)");
    }
    QTest::newRow("dropped queued") << false << FakeApiReply::Transport(FakeHttpResponse::Drop()) << false
                                    << QStringLiteral("-1") << QString() << kSentence + QStringLiteral(" (-1)");
    QTest::newRow("dropped blocking") << true << FakeApiReply::Transport(FakeHttpResponse::Drop()) << false
                                      << QString() << QStringLiteral("返回信息为空")
                                      << kSentence + QStringLiteral(" (601)");
}

void tst_ZekRequest::replyCheck()
{
    QFETCH(bool, blocking);
    QFETCH(FakeApiReply, reply);
    QFETCH(bool, ok);
    QFETCH(QString, errorCode);
    QFETCH(QString, errorMsg);
    QFETCH(QString, failure);
    Probe<ZekRequestBase> request;
    request.method = "zentrova.test.reply";
    Env()->Gateway().On(request.method, reply);

    if (blocking) {
        QCOMPARE(request.StartSyncRequest(5000), ok);
    } else {
        request.StartRequest();
        // StartRequest returns before the reply is there. The macro keeps the event loop running
        // until the result arrives or its own limit passes.
        QTRY_COMPARE(request.results, 1);
    }

    QCOMPARE(request.ok, ok);
    QCOMPARE(request.GetErrorCode(), errorCode);
    // The rows with code -1 carry an empty message column, so the message is not compared for
    // them.
    if (errorCode != QLatin1String("-1"))
        QCOMPARE(request.GetErrorMsg(), errorMsg);
    QCOMPARE(request.failure, failure);
}

// The reply would be a good one but comes after 3000 ms, ten times the limit. Staying under 2500
// ms shows that the call did not wait for it.
void tst_ZekRequest::blockingTimeOutIsFailure()
{
    Probe<ZekRequestBase> request;
    request.method = "zentrova.test.slow";
    Env()->Gateway().On(request.method,
                        FakeApiReply::Response("zentrova.test.slow_response", "{\"code\":0}").Delay(3000));
    QElapsedTimer clock;
    clock.start();

    QVERIFY(!request.StartSyncRequest(300));

    QVERIFY(clock.elapsed() < 2500);
    // A time-out ends with the same code as a reply that is not JSON; the message outtime tells
    // the two apart.
    QCOMPARE(request.failure, kSentence + QStringLiteral(" (601)"));
    QCOMPARE(request.GetErrorMsg(), QStringLiteral("outtime"));
}

// Every reply is logged with its secrets masked, on the caller's thread: a
// large reply built to be slow to mask is logged in bounded time.
void tst_ZekRequest::hostileReplyIsLoggedQuickly_data()
{
    // Each body is 320,000 to 384,000 bytes long and offers tens of thousands of places where a
    // secret might start. Searching on to the end from each of 32,000 places would take about
    // 32,000 times 160,000 steps, or five thousand million, so the masking must not rescan.
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("one quote, then tokens") << "\"" + QByteArray("token").repeated(64000);
    QTest::newRow("quoted tokens") << QByteArray("\"token").repeated(64000);
    QTest::newRow("unfinished secret values") << QByteArray("{\"token\":\"").repeated(32000);
    QTest::newRow("secret names without values") << QByteArray("\"token\" : ").repeated(32000);
}

void tst_ZekRequest::hostileReplyIsLoggedQuickly()
{
    QFETCH(QByteArray, body);
    Probe<ZekRequestBase> request;
    request.method = "zentrova.test.hostile";
    Env()->Gateway().On(request.method, FakeApiReply::Raw(body));
    QElapsedTimer clock;
    clock.start();

    // The limit of 30 seconds lies well above the 5 seconds allowed below, so slow masking fails
    // on the clock and is not mistaken for a time-out.
    QVERIFY(!request.StartSyncRequest(30000));

    QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
    // The bodies are not JSON, and 601 without an earlier abort shows that the reply went through
    // the ordinary check.
    QCOMPARE(request.failure, kSentence + QStringLiteral(" (601)"));
}

// BeforeRequest belongs to the queued start. The results reach 2 because the blocking call on the
// same object has already delivered one.
void tst_ZekRequest::beforeRequestOnlyOnQueuedStart()
{
    Probe<ZekRequestBase> request;

    QVERIFY(request.StartSyncRequest(5000));
    QCOMPARE(request.beforeCalls, 0);

    request.StartRequest();
    QCOMPARE(request.beforeCalls, 1);
    QTRY_COMPARE(request.results, 2);
    QVERIFY(request.ok);
}

// Deleting a request while its reply is pending must drop the result.
void tst_ZekRequest::destroyedRequestHearsNothing()
{
    Env()->Gateway().On("zentrova.test.late",
                        FakeApiReply::Response("zentrova.test.late_response", "{}").Delay(200));
    // Earlier tests have raised the counter, so it starts again from zero here.
    g_results = 0;
    auto *request = new Probe<ZekRequestBase>;
    request->method = "zentrova.test.late";
    request->StartRequest();
    // Deleting before the request has reached the server would test something else. The reply is
    // held back for 200 ms after this, and the wait of 600 ms below outlasts it.
    QVERIFY(Env()->Gateway().WaitForCalls(1));
    delete request;

    // The reply arrives after the object is gone; nobody may be called for it.
    QTest::qWait(600);
    QCOMPARE(g_results, 0);
}

// The JSON must not be readable in the body, yet the server has to get it back exactly and find
// the signature valid. The access token is still sent as an ordinary parameter.
void tst_ZekRequest::encryptedParamJsonDecryptsOnServer()
{
    Env()->ServiceServer().SetEncryption("zentrova.test.echo", FakeServiceServer::EncryptedParamsAndReply);
    const QByteArray json = QStringLiteral("{\"phone\":\"13800000000\",\"note\":\"短信\"}").toUtf8();
    Probe<ZekEncryptRequestImpl> request;
    request.paramJson = json;

    QVERIFY(request.StartSyncRequest(5000));

    const FakeApiCall call = Env()->ServiceServer().LastCall();
    QVERIFY(call.signatureValid);
    QVERIFY(!call.body.contains("13800000000"));
    QCOMPARE(call.paramJson, json);
    QCOMPARE(call.Param("access_token"), kToken);
}

// An encrypted reply carries the time stamp of its request, which ties the two together.
void tst_ZekRequest::encryptedReplyEcho_data()
{
    QTest::addColumn<bool>("ownEcho");
    QTest::newRow("own time stamp") << true;
    QTest::newRow("other time stamp") << false;
}

void tst_ZekRequest::encryptedReplyEcho()
{
    QFETCH(bool, ownEcho);
    // Only the reply is encrypted in this mode.
    Env()->ServiceServer().SetEncryption("zentrova.test.echo", FakeServiceServer::EncryptedReply);
    FakeApiReply reply = EchoResponse();
    if (!ownEcho)
        reply.Echo("2000-01-01 00:00:00");
    Env()->ServiceServer().On("zentrova.test.echo", reply);
    Probe<ZekEncryptRequestImpl> request;

    const bool ok = request.StartSyncRequest(5000);
    // Put back before the comparisons, since a registered reply stays for later tests and init
    // does not renew it.
    Env()->ServiceServer().On("zentrova.test.echo", EchoResponse());

    QCOMPARE(ok, ownEcho);
    QCOMPARE(request.ok, ownEcho);
}

// The decrypted text is cut at the first ## even when that stands inside a JSON string:
// {"a":"x##y"} comes out as {"a":"x. A reply containing this mark therefore loses the rest.
void tst_ZekRequest::decryptedReplyIsCutAtFirstSeparator()
{
    Probe<ZekEncryptRequestImpl> request;
    ZekRequestImpl::ParamMap params;
    // Gives the request the time stamp that DecryptResultAndCheck later looks for, without sending
    // anything.
    request.FillParams(params);
    QByteArray reply = FakeServiceServer::EncryptReply("{\"a\":\"x##y\"}", params.value("timestamp"));

    QVERIFY(request.DecryptResultAndCheck(reply));
    QCOMPARE(reply, QByteArray("{\"a\":\"x"));
}

// A request object remembers one time stamp, that of its latest FillParams. A reply to an earlier
// fill is refused once the object has been filled again.
void tst_ZekRequest::refilledRequestAcceptsOnlyLatestEcho()
{
    HubnestHelp *hubnest = HubnestHelp::Instance();
    Probe<ZekEncryptRequestImpl> request;
    ZekRequestImpl::ParamMap first;
    ZekRequestImpl::ParamMap second;
    // The two server times are 3600 seconds apart. Filling twice in quick succession could give
    // equal time stamps, and the stale reply would then be accepted.
    hubnest->SetServerTime(1399360089);
    request.FillParams(first);
    hubnest->SetServerTime(1399363689);
    request.FillParams(second);
    // The server time is shared through the singleton, so it returns to the present before a check
    // can leave the function.
    hubnest->SetServerTime(QDateTime::currentSecsSinceEpoch());
    QVERIFY(first.value("timestamp") != second.value("timestamp"));

    QByteArray stale = FakeServiceServer::EncryptReply("{}", first.value("timestamp"));
    QByteArray latest = FakeServiceServer::EncryptReply("{}", second.value("timestamp"));
    QVERIFY(!request.DecryptResultAndCheck(stale));
    QVERIFY(request.DecryptResultAndCheck(latest));
    QCOMPARE(latest, QByteArray("{}"));
}

// The first two rows cannot be decrypted and set a message. The last one fails later, at the time
// stamp, and leaves the message empty.
void tst_ZekRequest::undecryptableReplyFails_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("errorMsg");

    QTest::newRow("empty") << QByteArray() << QStringLiteral("解密失败");
    QTest::newRow("outtime") << QByteArray("outtime") << QStringLiteral("解密失败");
    // Decrypts to bytes, but to no text with our time stamp.
    QTest::newRow("error object") << QByteArray("{\"error_response\":{\"code\":\"-1\",\"zh_desc\":\"refused\"}}")
                                  << QString();
}

void tst_ZekRequest::undecryptableReplyFails()
{
    QFETCH(QByteArray, reply);
    QFETCH(QString, errorMsg);
    Probe<ZekEncryptRequestImpl> request;
    ZekRequestImpl::ParamMap params;
    request.FillParams(params);

    QVERIFY(!request.DecryptResultAndCheck(reply));
    QCOMPARE(request.GetErrorMsg(), errorMsg);
}

// Keys written to the configuration file must replace the built-in ones for signing and for
// encryption, on the client as on the fake server.
void tst_ZekRequest::keysComeFromConfigFile()
{
    const QByteArray constant = "{00000000-1111-2222-3333-444444444444}";
    const QString keysIni = Zentrova::utils::KeySettings::GetConfigFilePath();
    {
        // The inner block ends this object before the settings are loaded again.
        Zentrova::utils::IniSetting ini(keysIni);
        ini.SetValue(QStringLiteral("service"), QStringLiteral("signconstant"), QString::fromLatin1(constant));
        ini.SetValue(QStringLiteral("service"), QStringLiteral("requestaeskey"), QStringLiteral("00112233445566ff"));
    }
    // The keys are held by a singleton, so it is dropped to make the next use read the file.
    Zentrova::utils::KeySettings::DestroyInstance();
    Env()->ServiceServer().SetEncryption("zentrova.test.echo", FakeServiceServer::EncryptedParamsAndReply);
    Probe<ZekEncryptRequestImpl> request;
    request.paramJson = "{\"k\":1}";

    const bool ok = request.StartSyncRequest(5000);
    // File and singleton are removed before the first check. Otherwise a failure would leave the
    // test keys in force for the tests that follow.
    QFile::remove(keysIni);
    Zentrova::utils::KeySettings::DestroyInstance();

    QVERIFY(ok);
    const FakeApiCall call = Env()->ServiceServer().LastCall();
    // Recomputes the signature with the constant from the file, which shows that this value was
    // used and not the built-in one.
    QCOMPARE(call.Param("sign"), FakeApiServer::SignatureOf(call.params, constant));
    QCOMPARE(call.paramJson, request.paramJson);
    // Back on the built-in key, the same text no longer decrypts.
    QVERIFY(FakeServiceServer::DecryptParamJson(call.Param("zeltro_param_json")) != request.paramJson);
}

// Readable parameter JSON may be logged, but for an encrypted request neither the JSON nor its
// encrypted form may appear. Token, secret and signatures are kept out in both cases.
void tst_ZekRequest::requestLogHidesSecrets()
{
    Zentrova::test::LogCapture log;
    QVERIFY(log.IsValid());
    Env()->ServiceServer().SetEncryption("zentrova.test.echo", FakeServiceServer::EncryptedParamsAndReply);

    Probe<ZekRequestBase> plain;
    plain.paramJson = "{\"shop\":\"visible-param\"}";
    plain.StartRequest();
    Probe<ZekEncryptRequestImpl> encrypted;
    encrypted.paramJson = "{\"code\":\"hidden-param\"}";
    encrypted.StartRequest();
    // Both requests are under way at once and may finish in either order, so the sum is awaited.
    QTRY_COMPARE(plain.results + encrypted.results, 2);
    QVERIFY(plain.ok && encrypted.ok);

    const QByteArray text = log.Text();
    // Proves that the requests were logged, without which the absence checks below would mean
    // nothing.
    QVERIFY(text.contains("visible-param"));
    QVERIFY(!text.contains("hidden-param"));
    QVERIFY(!text.contains(kToken));
    QVERIFY(!text.contains(kSecret));
    QVERIFY(!text.contains(Env()->Gateway().LastCall().Param("sign")));
    QVERIFY(!text.contains(Env()->ServiceServer().LastCall().Param("sign")));
    QVERIFY(!text.contains(Env()->ServiceServer().LastCall().Param("zeltro_param_json")));
}

QTEST_GUILESS_MAIN(tst_ZekRequest)

#include "tst_ZekRequest.moc"
