/*
 * Drives the login requests against a fake service and checks both directions: the path, keys,
 * signature and body that arrive there, and the values or error texts that the caller gets back. A
 * login takes two steps, fetching the public key as PEM and then sending the login text encrypted
 * with it; the reply comes back encrypted with the AES key named in that text. HubnestHelp holds
 * that key and the UUID for the whole run, while init gives each case a new service. Cases change
 * the outcome by replacing the reply of one method or by editing the fake account.
 */
#include "support/LogCapture.h"
#include "common/utils/HubnestHelp.h"
#include "common/utils/ZLog.h"
#include "shell/login/LoginRequet.h"
#include "shell/login/NeedVerificationRequest.h"
#include "shell/login/RedShopQueryRequest.h"
#include "shell/login/VasRequestPubKey.h"
#include "support/FakeLoginService.h"
#include "support/FakeNetworkEnvironment.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace Zentrova::network::request;
using Zentrova::test::FakeApiCall;
using Zentrova::test::FakeApiReply;
using Zentrova::test::FakeLoginService;
using Zentrova::test::FakeNetworkEnvironment;
using Zentrova::test::FakeServiceServer;
using Zentrova::utils::HubnestHelp;

// Lets a reply be stored as a test data column and fetched again with QFETCH.
Q_DECLARE_METATYPE(FakeApiReply)

namespace {

// Set in HubnestHelp, expected in the login text as its aes field, and used by the data rows to
// encrypt their own replies.
const QByteArray kAesKey = "0f302ba7fce5c04c";
const QString kUuid = QStringLiteral("uuid-login-1");
// MD5 of the GB18030 bytes of the account's password "密码pass", worked out apart.
const QString kPasswordDigest = QStringLiteral("c2fdc79cc209bda87edd6c293cbc831b");

// What one login gave. If finished is false, the response and the error text keep their initial
// values, so a case should check finished before it trusts an empty error text.
struct LoginOutcome
{
    LOGIN_RESPONSE response;
    QString errorMsg;
    bool finished = false;
};

// Turns literals into the list type of FakeApiCall's keys; the comparison includes the order, and
// the lists in the cases are alphabetical.
QList<QByteArray> Keys(std::initializer_list<const char *> names)
{
    QList<QByteArray> keys;
    for (const char *name : names)
        keys.append(name);
    return keys;
}

} // namespace

class tst_LoginProtocol : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void publicKeyBecomesPem();
    void publicKeyFailures_data();
    void publicKeyFailures();
    void loginSendsRsaBodyAndReadsAesReply();
    void loginBodyFillsWholeBlocks();
    void venderIdAndModel_data();
    void venderIdAndModel();
    void refusal_data();
    void refusal();
    void unreadableReply_data();
    void unreadableReply();
    void keyWithoutFinalLineFeedSendsEmptyBody();
    void flashSale_data();
    void flashSale();
    void secretsStayOutOfTheLog();

private:
    FakeServiceServer &Server() { return m_env->ServiceServer(); }
    QByteArray FetchPublicKey();
    LoginOutcome Login(const QString &name, const QString &password);
    LoginOutcome Login(const QString &name, const QString &password, const QByteArray &pem);

    // Declared before the service, which refers to this environment's server, so the service is
    // destroyed first.
    QScopedPointer<FakeNetworkEnvironment> m_env;
    QScopedPointer<FakeLoginService> m_service;
};

void tst_LoginProtocol::initTestCase()
{
    HubnestHelp *hubnest = HubnestHelp::Instance();
    QVERIFY(hubnest->GetCurrentUser());
    // Fixed values make the login text predictable, so that it can be compared as a whole.
    hubnest->SetUUID(kUuid);
    hubnest->SetAesKey(kAesKey);
    m_env.reset(new FakeNetworkEnvironment);
    QVERIFY(m_env->Start());
}

void tst_LoginProtocol::init()
{
    // A fresh key pair and account for every case.
    m_service.reset(new FakeLoginService(Server()));
    QVERIFY(m_service->Start());
    // Drops earlier calls, so that LastCall cannot return one from the case before.
    Server().ClearCalls();
}

// Returns the PEM, or an empty array if the request timed out or reported an error text. The wait
// counts signals that come after it begins, so it relies on the request finishing through the
// event loop and not inside StartRequest.
QByteArray tst_LoginProtocol::FetchPublicKey()
{
    VasRequestPubKey request;
    QSignalSpy finished(&request, &VasRequestPubKey::GetPubKeyFinish);
    request.StartRequest();
    if (!finished.wait() || !finished.first().at(1).toString().isEmpty())
        return QByteArray();
    return finished.first().first().toByteArray();
}

LoginOutcome tst_LoginProtocol::Login(const QString &name, const QString &password)
{
    // A failed key fetch is not reported here: the login then goes on with an empty key and the
    // case sees the login's own outcome.
    return Login(name, password, FetchPublicKey());
}

LoginOutcome tst_LoginProtocol::Login(const QString &name, const QString &password, const QByteArray &pem)
{
    LoginRequet request;
    request.SetLoginInfo(name, password);
    request.SetPubKey(pem);
    QSignalSpy finished(&request, &LoginRequet::LoginRequestFinish);
    request.StartRequest();
    LoginOutcome outcome;
    // More than one finish signal counts as not finished, so a request that reports twice fails
    // the case.
    outcome.finished = finished.wait() && finished.count() == 1;
    if (outcome.finished) {
        outcome.response = finished.first().at(0).value<LOGIN_RESPONSE>();
        outcome.errorMsg = finished.first().at(1).toString();
    }
    return outcome;
}

void tst_LoginProtocol::publicKeyBecomesPem()
{
    const QByteArray pem = FetchPublicKey();

    // The request delivers the PEM without the line feed that ends the service's own copy.
    QCOMPARE(pem + '\n', m_service->PublicKeyPem());
    const FakeApiCall call = Server().LastCall();
    QCOMPARE(call.path, FakeNetworkEnvironment::PathOf(QStringLiteral("loginurl")));
    QVERIFY(call.signatureValid);
    // Unlike the login, this call carries no platform parameter.
    QCOMPARE(call.keys, Keys({"method", "sign", "timestamp", "v", "zeltro_param_json"}));
    QCOMPARE(call.Param("v"), QByteArray("2.0"));
    QCOMPARE(call.paramJson, QByteArray("{}"));
}

void tst_LoginProtocol::publicKeyFailures_data()
{
    QTest::addColumn<FakeApiReply>("reply");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("errorMsg");

    // An HTTP error reaches the request as the exchange's error object.
    QTest::newRow("http 500") << FakeApiReply::Raw("MIIBIjAN\n", 500) << QByteArray("{\"error_response\":")
                              << QStringLiteral("登录失败，请稍后重试！ (500)");
    const QByteArray error = "{\"error_response\":{\"code\":\"7\",\"zh_desc\":\"busy\"}}";
    // The number in the message is the HTTP status, 200 here, and not the code 7 inside the error
    // object.
    QTest::newRow("error object") << FakeApiReply::Json(error) << error
                                  << QStringLiteral("登录失败，请稍后重试！ (200)");
    QTest::newRow("empty") << FakeApiReply::Empty() << QByteArray() << QStringLiteral("登录失败，请稍后重试！ (200)");
}

void tst_LoginProtocol::publicKeyFailures()
{
    QFETCH(FakeApiReply, reply);
    QFETCH(QByteArray, body);
    QFETCH(QString, errorMsg);
    Server().On(FakeLoginService::PublicKeyMethod, reply);
    VasRequestPubKey request;
    QSignalSpy finished(&request, &VasRequestPubKey::GetPubKeyFinish);

    request.StartRequest();

    QVERIFY(finished.wait());
    QCOMPARE(finished.first().at(1).toString(), errorMsg);
    QCOMPARE(request.GetErrorMsg(), errorMsg);
    // Compared as a prefix, since the HTTP 500 row names just the start of the error object; for
    // the empty row any body would pass.
    QVERIFY(finished.first().at(0).toByteArray().startsWith(body));
}

void tst_LoginProtocol::loginSendsRsaBodyAndReadsAesReply()
{
    const LoginOutcome outcome = Login(m_service->GetAccount().name, kPasswordDigest);

    QVERIFY(outcome.finished);
    QCOMPARE(outcome.errorMsg, QString());
    // The name is percent-encoded UTF-8, and its %99 looks like a marker for arg as well. The four
    // values go to the lowest-numbered markers, %1 to %4, so %99 stays as it is.
    const QString expectedText = QStringLiteral("pin=%E6%A9%99%E5%B2%ADshop01&pwd=%1&assistant_id=%2&version=%3&aes=%4")
                                     .arg(kPasswordDigest, kUuid, HubnestHelp::Instance()->GetZentrovaVersion(),
                                          QString::fromLatin1(kAesKey));
    QCOMPARE(QString::fromUtf8(m_service->LastLoginText()), expectedText);
    // The login is the second of the two calls, after the key fetch, so it is the last one
    // recorded.
    const FakeApiCall call = Server().LastCall();
    QCOMPARE(call.path, FakeNetworkEnvironment::PathOf(QStringLiteral("loginurl")));
    QVERIFY(call.signatureValid);
    QCOMPARE(call.keys, Keys({"method", "platform", "sign", "timestamp", "v", "zeltro_param_json"}));
    QCOMPARE(call.Param("platform"), QByteArray("pc"));
    QCOMPARE(call.Param("v"), QByteArray("2.0"));

    // The expected values belong to the fake account as it stands by default.
    const LOGIN_RESPONSE &r = outcome.response;
    QCOMPARE(r.timestamp, quint32(1700000000));
    QCOMPARE(r.token, QByteArray("tok-5b1e09"));
    QCOMPARE(r.appsecret, QByteArray("secret-77"));
    QCOMPARE(r.appkey, QByteArray("appkey-77"));
    QCOMPARE(r.venderId, qint64(10000001));
    QCOMPARE(r.model, 2);
    QCOMPARE(r.subPin, 0);
    QCOMPARE(r.shopName, QStringLiteral("橙岭小店"));
    QCOMPARE(r.shopId, qint64(880001));
}

void tst_LoginProtocol::loginBodyFillsWholeBlocks()
{
    // 1024-bit key: blocks of 117 plain bytes, 128 cipher bytes each; a text of
    // two blocks' length fills the second with zero bytes.
    Login(QStringLiteral("shop-%1").arg(QString(33, QLatin1Char('a'))), kPasswordDigest);

    // Without the version the text has 135 characters: 42 for pin and the 38-character name, 37
    // for pwd, 26 for assistant_id, 9 for the version label and 21 for aes. A version of up to 98
    // characters therefore keeps it strictly between one block and two.
    const int textLength = m_service->LastLoginText().size();
    QVERIFY(textLength > 117 && textLength < 2 * 117);
    QCOMPARE(m_service->LastLoginCipherLength(), 256);
    const QByteArray body = Server().LastCall().ParamJsonObject().value(QStringLiteral("body")).toString().toLatin1();
    // Base64 turns each started group of 3 bytes into 4 characters: 256 bytes make 86 groups, so
    // 344 characters.
    QCOMPARE(body.size(), 344);
}

void tst_LoginProtocol::venderIdAndModel_data()
{
    QTest::addColumn<QByteArray>("venderId");
    QTest::addColumn<QByteArray>("model");
    QTest::addColumn<qint64>("expectedVenderId");
    QTest::addColumn<int>("expectedModel");

    // A vender id of 7 digits gives model 911 whatever the reply says, while with 8 digits the
    // reply's model 5 stays. Both fields may arrive as a number or as text.
    QTest::newRow("7 digits") << QByteArray("1234567") << QByteArray("5") << qint64(1234567) << 911;
    QTest::newRow("7 digits as text") << QByteArray("\"1234567\"") << QByteArray("5") << qint64(1234567) << 911;
    QTest::newRow("8 digits") << QByteArray("12345678") << QByteArray("5") << qint64(12345678) << 5;
    QTest::newRow("model as text") << QByteArray("12345678") << QByteArray("\"6\"") << qint64(12345678) << 6;
    // These ids do not fit a signed 32-bit integer; 4294967297 is 2^32+1 and would shrink to 1 if
    // it were cut to 32 bits on the way.
    QTest::newRow("above 2^31-1") << QByteArray("3000000001") << QByteArray("5") << qint64(3000000001LL) << 5;
    QTest::newRow("above 2^31-1 as text") << QByteArray("\"4294967297\"") << QByteArray("5")
                                          << qint64(4294967297LL) << 5;
}

void tst_LoginProtocol::venderIdAndModel()
{
    QFETCH(QByteArray, venderId);
    QFETCH(QByteArray, model);
    QFETCH(qint64, expectedVenderId);
    QFETCH(int, expectedModel);
    // The account keeps raw JSON text, so the quotes in a row decide whether the reply carries a
    // string or a number.
    m_service->GetAccount().venderId = venderId;
    m_service->GetAccount().model = model;

    const LoginOutcome outcome = Login(m_service->GetAccount().name, kPasswordDigest);

    QCOMPARE(outcome.errorMsg, QString());
    QCOMPARE(outcome.response.venderId, expectedVenderId);
    QCOMPARE(outcome.response.model, expectedModel);
}

void tst_LoginProtocol::refusal_data()
{
    QTest::addColumn<QByteArray>("refusal");
    QTest::addColumn<QString>("errorMsg");

    // A description from the service is shown as it is. Without one, or with an empty one, the
    // general text with the code in brackets takes its place, and the code may be text or a
    // number.
    QTest::newRow("code and description") << QStringLiteral("{\"code\":\"3\",\"error_description\":\"账号或密码错误\"}").toUtf8()
                                          << QStringLiteral("账号或密码错误");
    QTest::newRow("code alone") << QByteArray("{\"code\":\"9\"}") << QStringLiteral("登录失败，请稍后再试！ (9)");
    QTest::newRow("empty description") << QByteArray("{\"code\":12,\"error_description\":\"\"}")
                                       << QStringLiteral("登录失败，请稍后再试！ (12)");
}

void tst_LoginProtocol::refusal()
{
    QFETCH(QByteArray, refusal);
    QFETCH(QString, errorMsg);
    m_service->SetRefusal(refusal);

    const LoginOutcome outcome = Login(m_service->GetAccount().name, QStringLiteral("0123456789abcdef0123456789abcdef"));

    QVERIFY(outcome.finished);
    QCOMPARE(outcome.errorMsg, errorMsg);
    QVERIFY(outcome.response.token.isEmpty());
    // A refused login leaves model at -1, which tells it apart from the models read from a reply.
    QCOMPARE(outcome.response.model, -1);
}

void tst_LoginProtocol::unreadableReply_data()
{
    QTest::addColumn<FakeApiReply>("reply");
    QTest::addColumn<QString>("errorMsg");

    // Code 601 stands for a reply that does not decrypt to a JSON object, and 602 further down for
    // an object without a token. An empty body is caught earlier and reports the HTTP status
    // instead.
    const QString noJson = QStringLiteral("登录失败，请稍后再试！ (601)");
    QTest::newRow("empty body") << FakeApiReply::Empty() << QStringLiteral("登录失败，请稍后重试！ (200)");
    QTest::newRow("error object") << FakeApiReply::Error("40", QStringLiteral("bad")) << noJson;
    QTest::newRow("no json inside") << FakeApiReply::Raw(FakeServiceServer::EncryptWithKey("token=1", kAesKey))
                                    << noJson;
    QTest::newRow("nothing inside") << FakeApiReply::Raw(FakeServiceServer::EncryptWithKey("", kAesKey)) << noJson;
    QTest::newRow("array inside") << FakeApiReply::Raw(FakeServiceServer::EncryptWithKey("[1]", kAesKey)) << noJson;
    // Valid JSON encrypted with a different key: decrypting it with ours yields bytes that do not
    // parse, so it ends like the rows without JSON.
    QTest::newRow("other key") << FakeApiReply::Raw(FakeServiceServer::EncryptWithKey("{\"token\":\"t\"}", "fedcba9876543210"))
                               << noJson;
    QTest::newRow("no token") << FakeApiReply::Raw(FakeServiceServer::EncryptWithKey("{\"venderId\":1}", kAesKey))
                              << QStringLiteral("登录失败，请稍后再试！ (602)");
}

void tst_LoginProtocol::unreadableReply()
{
    QFETCH(FakeApiReply, reply);
    QFETCH(QString, errorMsg);
    // Replaces the login reply alone; the key fetch before it still works, so the error comes from
    // reading this reply.
    Server().On(FakeLoginService::LoginMethod, reply);

    const LoginOutcome outcome = Login(m_service->GetAccount().name, kPasswordDigest);

    QVERIFY(outcome.finished);
    QCOMPARE(outcome.errorMsg, errorMsg);
    QVERIFY(outcome.response.token.isEmpty());
}

void tst_LoginProtocol::keyWithoutFinalLineFeedSendsEmptyBody()
{
    QByteArray lines = m_service->PublicKeyReplyBody();
    // Cuts the line feed that ends the last line of the key reply.
    lines.chop(1);
    Server().On(FakeLoginService::PublicKeyMethod, FakeApiReply::Raw(lines));

    const LoginOutcome outcome = Login(m_service->GetAccount().name, kPasswordDigest);

    QVERIFY(outcome.finished);
    QVERIFY(!outcome.errorMsg.isEmpty());
    // The login call still goes out, but with an empty body, and the failure reaches the caller
    // through the error text.
    QCOMPARE(Server().LastCall().paramJson, QByteArray("{\"body\":\"\"}"));
}

void tst_LoginProtocol::flashSale_data()
{
    QTest::addColumn<FakeApiReply>("reply");
    QTest::addColumn<bool>("result");
    QTest::addColumn<int>("mark");
    QTest::addColumn<QString>("errorMsg");

    const QByteArray name = "zentrova.flashsales.get_response";
    // The result tells whether a usable response came, not whether the shop has flash sales: the
    // false row also returns true and differs in the mark, 0 instead of 8.
    QTest::newRow("flash sales") << FakeApiReply::Response(name, "{\"flashsales\":true}") << true << 8 << QString();
    QTest::newRow("not flash sales") << FakeApiReply::Response(name, "{\"flashsales\":false}") << true << 0
                                     << QString();
    // Valid JSON without the expected response object fails without an error text, so a caller has
    // to look at the return value.
    QTest::newRow("no response") << FakeApiReply::Json("{\"other\":1}") << false << 0 << QString();
    QTest::newRow("no json") << FakeApiReply::Raw("busy") << false << 0
                             << QStringLiteral("获取是否闪购商家请求返回数据错误！");
    QTest::newRow("empty") << FakeApiReply::Empty() << false << 0
                           << QStringLiteral("判断是否闪购商家请求失败，请稍后重试！ (200)");
}

void tst_LoginProtocol::flashSale()
{
    QFETCH(FakeApiReply, reply);
    QFETCH(bool, result);
    QFETCH(int, mark);
    QFETCH(QString, errorMsg);
    Server().On(FakeLoginService::FlashSaleMethod, reply);
    // The user object outlives the rows, so a mark of 8 from an earlier row would otherwise show
    // up in the rows that expect 0.
    HubnestHelp::Instance()->GetCurrentUser()->SetFlashSaleMark(0);
    RedShopQueryRequest request;
    request.SetAccessTokenAndAppKey("tok-5b1e09", "appkey-77");

    QCOMPARE(request.StartSyncRequest(5000), result);

    QCOMPARE(HubnestHelp::Instance()->GetCurrentUser()->GetFlashSaleMark(), mark);
    QCOMPARE(request.GetErrorMsg(), errorMsg);
    const FakeApiCall call = Server().LastCall();
    QCOMPARE(call.path, FakeNetworkEnvironment::PathOf(QStringLiteral("opserverurl")));
    QVERIFY(call.signatureValid);
    // This call carries the token and the app key, goes to another path than the login and uses
    // version 1.0.
    QCOMPARE(call.keys,
             Keys({"access_token", "app_key", "method", "platform", "sign", "timestamp", "v", "zeltro_param_json"}));
    QCOMPARE(call.Param("v"), QByteArray("1.0"));
}

void tst_LoginProtocol::secretsStayOutOfTheLog()
{
    Zentrova::test::LogCapture log;
    QVERIFY(log.IsValid());
    const FakeLoginService::Account &account = m_service->GetAccount();

    // A successful login comes first, so that the token and the app secret have really passed
    // through the code that logs.
    QCOMPARE(Login(account.name, kPasswordDigest).errorMsg, QString());
    // The failing paths are run as well, since error branches are where a whole reply or request
    // might be logged.
    Server().On(FakeLoginService::LoginMethod, FakeApiReply::Raw("garbage"));
    QVERIFY(!Login(account.name, kPasswordDigest).errorMsg.isEmpty());
    RedShopQueryRequest flashSale;
    // The wrong app key makes this request fail while it still carries the real token.
    flashSale.SetAccessTokenAndAppKey(account.token, "wrong-key");
    QVERIFY(!flashSale.StartSyncRequest(5000));
    NeedVerificationRequest checkWay;
    checkWay.SetAccessToken(QString::fromLatin1(account.token));
    bool checked = false;
    connect(&checkWay, &NeedVerificationRequest::NeedVerificationFinished, this,
            [&checked](bool, QString &, QString &, QString) { checked = true; });
    checkWay.StartRequest();
    // The outcome of the check does not matter; waiting for its end makes sure that its log lines
    // are written before the log is read.
    QTRY_VERIFY(checked);

    const QByteArray text = log.Text();
    // Proves that login messages were captured at all; with an empty log the checks below would
    // pass without meaning anything.
    QVERIFY(text.contains("zentrova.login"));
    QVERIFY(!text.contains(account.token));
    QVERIFY(!text.contains(account.appSecret));
    QVERIFY(!text.contains(kPasswordDigest.toLatin1()));
    QVERIFY(!text.contains(kAesKey));
}

QTEST_GUILESS_MAIN(tst_LoginProtocol)

#include "tst_LoginProtocol.moc"
