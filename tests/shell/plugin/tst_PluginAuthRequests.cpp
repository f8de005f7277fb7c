/*
 * Sends the plug-in authorisation requests to a fake service and checks what each request object
 * holds after good, partial and failing replies. The service carries the state: a check brings a
 * consent page until the plug-in is authorised, and a token from then on. Cases about odd replies
 * replace one method's answer through Server().On(), often with a table of replies run through one
 * body. Requests are synchronous and the same object can be sent again, which is how the cases
 * show what a failure leaves of earlier results.
 */
#include "PluginRequestFixture.h"

#include "common/utils/KeySettings.h"
#include "shell/plugin/request/ISVGetAuthPage.h"
#include "shell/plugin/request/ISVGetToken.h"
#include "shell/plugin/request/ZVAuth.h"
#include "shell/plugin/request/ZVAuthCheck.h"
#include "shell/plugin/request/ZVTradePrivilege.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QtTest>

using namespace Zentrova::Plugin::request;
using Zentrova::test::FakeApiReply;
using Zentrova::test::FakePluginService;
using Zentrova::test::FakeServiceServer;

// Lets replies be stored as columns of a data table. The macro has to stand at global scope,
// outside the unnamed namespace, and before the first addColumn<FakeApiReply>().
Q_DECLARE_METATYPE(FakeApiReply)

namespace {

const int kTimeOutMs = 5000;

// The check and the submission are both answered under this member name. One of the submission's
// failing rows uses the name one would expect of its own method and is refused.
FakeApiReply AuthReply(const QByteArray &members)
{
    return FakeApiReply::Response("plugin_authorize_get_response", members);
}

FakeApiReply TestTokenReply(const QByteArray &members)
{
    return FakeApiReply::Response("isv_test_token_get_response", members);
}

// The dots belong to the one member name and are not a path through nested objects.
FakeApiReply PrivilegeReply(const QByteArray &members)
{
    return FakeApiReply::Response("zentrova.handle.result.response", members);
}

QByteArray Get(const QString &url)
{
    QNetworkAccessManager manager;
    QNetworkReply *reply = manager.get(QNetworkRequest(QUrl(url)));
    // Connected before the event loop gets to run, so the signal can't be missed. After a time-out
    // the function returns what has arrived so far, possibly nothing.
    QSignalSpy finished(reply, &QNetworkReply::finished);
    finished.wait(kTimeOutMs);
    // The reply is a child of the local manager and is freed with it, so the body is read out
    // before returning.
    return reply->readAll();
}

} // namespace

class tst_PluginAuthRequests : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void checkTellsTokenFromConsentPage();
    void consentLinkAuthorisesThePlugin();
    void checkWithOnlyAPageHasAnEmptyToken();
    void checkFailureKeepsEarlierResults_data();
    void checkFailureKeepsEarlierResults();
    void submitAuthorisesAndReadsTheCheckKey();
    void submitFailures_data();
    void submitFailures();
    void testTokenForARegisteredApp();
    void testTokenReplies_data();
    void testTokenReplies();
    void testConsentPage();
    void tradePrivilege_data();
    void tradePrivilege();
    void tradePrivilegeRefusesForeignReplies_data();
    void tradePrivilegeRefusesForeignReplies();

private:
    FakeServiceServer &Server() { return m_fixture.Server(); }
    FakePluginService &Service() { return m_fixture.Service(); }

    Zentrova::test::PluginRequestFixture m_fixture;
};

void tst_PluginAuthRequests::initTestCase()
{
    QVERIFY(m_fixture.Start());
}

void tst_PluginAuthRequests::init()
{
    // Starts each case from a fresh service, so that authorisations and replaced answers don't
    // carry over from the case before.
    FakePluginService &service = m_fixture.ResetService();
    FakePluginService::Plugin plugin;
    // The ids 12 and 3 come back as SetPlugin(3, 12), category first.
    plugin.id = 12;
    plugin.categoryId = 3;
    plugin.name = QStringLiteral("网页插件");
    service.AddPlugin(plugin);
    service.SetAuthUser(QStringLiteral("uid-42"), QStringLiteral("掌柜"));
    service.AddTestApp(QStringLiteral("test-key"), QStringLiteral("test-secret"), QStringLiteral("isv-token-1"));
}

void tst_PluginAuthRequests::checkTellsTokenFromConsentPage()
{
    ZVAuthCheck check;
    check.SetPlugin(3, 12);
    // A plug-in that isn't authorised yet is no error: the request succeeds, and the empty token
    // next to a filled page tells the caller what to do.
    QVERIFY(check.StartSyncRequest(kTimeOutMs));
    QString token;
    QString page;
    check.GetAuthInfo(token, page);
    QVERIFY(token.isEmpty());
    QCOMPARE(page, Service().ConsentPage(3, 12));
    QVERIFY2(page.startsWith(QStringLiteral("<html>")), qPrintable(page));

    Service().Authorise(12, QStringLiteral("plugin-tok-12"));
    // The same object is sent again, so the page of the first reply has to be cleared and not just
    // joined by a token.
    QVERIFY(check.StartSyncRequest(kTimeOutMs));

    check.GetAuthInfo(token, page);
    QCOMPARE(token, QStringLiteral("plugin-tok-12"));
    QVERIFY(page.isEmpty());
    QCOMPARE(check.GetUid(), QStringLiteral("uid-42"));
    QCOMPARE(check.GetNickName(), QStringLiteral("掌柜"));
}

void tst_PluginAuthRequests::consentLinkAuthorisesThePlugin()
{
    ZVAuthCheck check;
    check.SetPlugin(3, 12);
    QVERIFY(check.StartSyncRequest(kTimeOutMs));
    const QString page = check.GetAuthorizePage();
    // Picks the address out of the link marked "grant", up to its closing quote.
    const QRegularExpressionMatch link = QRegularExpression(QStringLiteral("id=\"grant\" href=\"([^\"]+)\"")).match(page);
    QVERIFY2(link.hasMatch(), qPrintable(page));

    // The page is HTML: its link's ampersands are written as entities.
    QVERIFY(Get(link.captured(1).replace(QStringLiteral("&amp;"), QStringLiteral("&"))).contains("授权成功"));

    QVERIFY(Service().IsAuthorised(12));
    QVERIFY(check.StartSyncRequest(kTimeOutMs));
    // The test never sets this token, so the comparison is with whatever the service made up when
    // the link was followed.
    QCOMPARE(check.GetAccessToken(), Service().TokenOf(12));
    QVERIFY(check.GetAuthorizePage().isEmpty());
}

void tst_PluginAuthRequests::checkWithOnlyAPageHasAnEmptyToken()
{
    // Code 0 with neither token nor uid in the reply: missing members read as empty and don't turn
    // the request into a failure.
    Server().On(FakePluginService::AuthCheckMethod,
                AuthReply("{\"code\":0,\"plugin_authorize\":{\"authorize_page\":\"http://consent\"}}"));
    ZVAuthCheck check;

    QVERIFY(check.StartSyncRequest(kTimeOutMs));

    QVERIFY(check.GetAccessToken().isEmpty());
    QVERIFY(check.GetUid().isEmpty());
    QCOMPARE(check.GetAuthorizePage(), QStringLiteral("http://consent"));
}

void tst_PluginAuthRequests::checkFailureKeepsEarlierResults_data()
{
    QTest::addColumn<FakeApiReply>("reply");
    QTest::addColumn<QString>("errorMsg");

    // Each message is this text followed by a code in brackets, such as " (3)" for a reply with
    // code 3 or " (19)" for an error object with code 19.
    const QString stem = QStringLiteral("获取授权信息失败，请稍后再试！");
    // Carries a token all the same, which must not be taken over from a reply whose code isn't 0.
    QTest::newRow("code 3") << AuthReply("{\"code\":3,\"plugin_authorize\":{\"access_token\":\"x\"}}")
                            << stem + " (3)";
    QTest::newRow("error object") << FakeApiReply::Error("19", QStringLiteral("未授权")) << stem + " (19)";
    // An empty reply and one without the expected response member have no code from the service.
    // They are reported as 601 and 602.
    QTest::newRow("empty") << FakeApiReply::Empty() << stem + " (601)";
    QTest::newRow("no response member") << FakeApiReply::Json("{\"plugin_authorize\":{\"access_token\":\"x\"}}")
                                        << stem + " (602)";
}

void tst_PluginAuthRequests::checkFailureKeepsEarlierResults()
{
    QFETCH(FakeApiReply, reply);
    QFETCH(QString, errorMsg);
    // A first, successful check fills the object, since otherwise there would be nothing for the
    // failure to keep.
    Service().Authorise(12, QStringLiteral("tok-before"));
    ZVAuthCheck check;
    check.SetPlugin(3, 12);
    QVERIFY(check.StartSyncRequest(kTimeOutMs));
    // Replaced only now, after the good request. From here on the authorised state of the service
    // no longer matters.
    Server().On(FakePluginService::AuthCheckMethod, reply);

    QVERIFY(!check.StartSyncRequest(kTimeOutMs));

    QCOMPARE(check.GetErrorMsg(), errorMsg);
    QCOMPARE(check.GetAccessToken(), QStringLiteral("tok-before"));
    QCOMPARE(check.GetUid(), QStringLiteral("uid-42"));
}

void tst_PluginAuthRequests::submitAuthorisesAndReadsTheCheckKey()
{
    ZVAuth auth;
    auth.SetPlugin(3, 12);

    QVERIFY(auth.StartSyncRequest(kTimeOutMs));

    // The submission changes the service's own state, so it is checked there as well as in the
    // reply that was read.
    QVERIFY(Service().IsAuthorised(12));
    QCOMPARE(auth.GetAccessToken(), Service().TokenOf(12));
    QCOMPARE(auth.GetUid(), QStringLiteral("uid-42"));
    QCOMPARE(auth.GetNickName(), QStringLiteral("掌柜"));
}

void tst_PluginAuthRequests::submitFailures_data()
{
    QTest::addColumn<FakeApiReply>("reply");
    QTest::addColumn<QString>("errorMsg");

    // The content is a complete success; only the member name around it is wrong, which counts as
    // a missing response and gives 602.
    QTest::newRow("under its own method's name")
        << FakeApiReply::Response("plugin_authorize_submit_response",
                                  "{\"code\":0,\"plugin_authorize\":{\"access_token\":\"x\"}}")
        << QStringLiteral("授权失败，请稍后再试！ (602)");
    // A code inside the response gets a wording of its own, while an error object uses the general
    // text with the code in brackets.
    QTest::newRow("code 4") << AuthReply("{\"code\":4}") << QStringLiteral("授权接口调用失败，错误码4");
    QTest::newRow("error object") << FakeApiReply::Error("12", QStringLiteral("x"))
                                  << QStringLiteral("授权失败，请稍后再试！ (12)");
}

void tst_PluginAuthRequests::submitFailures()
{
    QFETCH(FakeApiReply, reply);
    QFETCH(QString, errorMsg);
    Server().On(FakePluginService::AuthSubmitMethod, reply);
    ZVAuth auth;
    auth.SetPlugin(3, 12);

    QVERIFY(!auth.StartSyncRequest(kTimeOutMs));

    QCOMPARE(auth.GetErrorMsg(), errorMsg);
    // isNull() is stricter than isEmpty(): the token was never assigned, not even an empty value.
    QVERIFY(auth.GetAccessToken().isNull());
}

void tst_PluginAuthRequests::testTokenForARegisteredApp()
{
    ISVGetToken request;
    request.SetParams(QStringLiteral("test-key"), QStringLiteral("test-secret"), QStringLiteral("http://back"));

    QVERIFY(request.StartSyncRequest(kTimeOutMs));

    QCOMPARE(request.GetAccessToken(), QStringLiteral("isv-token-1"));
    QCOMPARE(request.GetUid(), QStringLiteral("uid-42"));
    QCOMPARE(request.GetNickName(), QStringLiteral("掌柜"));
    // Looks at what was sent, as nothing in the reply would tell whether the address went out
    // unchanged.
    QCOMPARE(Server().LastCall().ParamJsonObject().value(QStringLiteral("redirect_url")).toString(),
             QStringLiteral("http://back"));
}

void tst_PluginAuthRequests::testTokenReplies_data()
{
    QTest::addColumn<FakeApiReply>("reply");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("token");
    QTest::addColumn<QString>("errorMsg");

    // Only members directly in the response are read, so the nested token is ignored. The request
    // still succeeds, with an empty token and no message.
    QTest::newRow("token nested deeper is not found")
        << TestTokenReply("{\"code\":0,\"data\":{\"access_token\":\"deep\",\"uid\":\"u\"}}") << true << QString()
        << QString();
    QTest::newRow("code 9") << TestTokenReply("{\"code\":9,\"access_token\":\"t\"}") << false << QString()
                            << QStringLiteral("ISV测试接口调用失败，错误码9");
    // Here the service's own text is shown as it is. The other failing rows get a fixed text with
    // the code at its end.
    QTest::newRow("error object keeps its text")
        << FakeApiReply::Error("31", QStringLiteral("应用不存在")) << false << QString() << QStringLiteral("应用不存在");
    QTest::newRow("no response member") << FakeApiReply::Json("{\"access_token\":\"t\"}") << false << QString()
                                        << QStringLiteral("ISV测试接口调用失败，错误码602");
}

void tst_PluginAuthRequests::testTokenReplies()
{
    QFETCH(FakeApiReply, reply);
    QFETCH(bool, ok);
    QFETCH(QString, token);
    QFETCH(QString, errorMsg);
    // The request below is sent without SetParams(), as the reply no longer depends on what was
    // asked.
    Server().On(FakePluginService::TestTokenMethod, reply);
    ISVGetToken request;

    QCOMPARE(request.StartSyncRequest(kTimeOutMs), ok);

    QCOMPARE(request.GetAccessToken(), token);
    QCOMPARE(request.GetErrorMsg(), errorMsg);
}

void tst_PluginAuthRequests::testConsentPage()
{
    ISVGetAuthPage request;
    request.SetCategoryId(3);
    QVERIFY(request.StartSyncRequest(kTimeOutMs));
    QCOMPARE(request.GetAuthorizePage(), Service().TestConsentPage(3));
    QVERIFY(request.GetAuthorizePage().contains(QStringLiteral("同意授权")));

    // An empty object lacks the response member, hence 602 in the message.
    Server().On(FakePluginService::TestAuthPageMethod, FakeApiReply::Json("{}"));
    QVERIFY(!request.StartSyncRequest(kTimeOutMs));
    QCOMPARE(request.GetErrorMsg(), QStringLiteral("ISV测试接口调用失败，错误码602"));
    // The page of the earlier success survives the failed request.
    QCOMPARE(request.GetAuthorizePage(), Service().TestConsentPage(3));
}

void tst_PluginAuthRequests::tradePrivilege_data()
{
    QTest::addColumn<QByteArray>("handleResult");
    QTest::addColumn<bool>("privilege");

    // The value is raw JSON, quotes included: the service sends the string "true", not a boolean.
    QTest::newRow("true") << QByteArray("\"true\"") << true;
    QTest::newRow("false") << QByteArray("\"false\"") << false;
    // No value at all means no privilege, yet the request itself succeeds without a message.
    QTest::newRow("absent") << QByteArray() << false;
}

void tst_PluginAuthRequests::tradePrivilege()
{
    QFETCH(QByteArray, handleResult);
    QFETCH(bool, privilege);
    Service().SetTradePrivilege(handleResult);
    ZVTradePrivilege request;

    QVERIFY(request.StartSyncRequest(kTimeOutMs));

    QCOMPARE(request.HasPrivilege(), privilege);
    QVERIFY(request.GetErrorMsg().isEmpty());
}

void tst_PluginAuthRequests::tradePrivilegeRefusesForeignReplies_data()
{
    QTest::addColumn<FakeApiReply>("reply");
    // Tells two kinds of refusal apart. In the first three rows the flag stays as the earlier
    // request set it. In the others the reply is read as a failure and the flag falls to false.
    QTest::addColumn<bool>("keepsFlag");
    QTest::addColumn<QString>("errorMsg");

    const QByteArray granted = "{\"zentrova.handle.result.response\":{\"code\":0,\"handleResult\":\"true\"}}";
    // The raw reply is encrypted with the proper key and grants the privilege, so the absent
    // suffix is the only thing wrong with it.
    const QByteArray key = Zentrova::utils::KeySettings::Instance()->GetReplyAesKey();
    QTest::newRow("no ## suffix") << FakeApiReply::Raw(FakeServiceServer::EncryptWithKey(granted, key)) << true
                                  << QString();
    // A granting reply that echoes a time other than the request's own. It is turned down without
    // a message.
    QTest::newRow("other time stamp") << PrivilegeReply("{\"code\":0,\"handleResult\":\"true\"}").Echo("2001-01-01 00:00:00")
                                      << true << QString();
    QTest::newRow("empty") << FakeApiReply::Empty() << true << QStringLiteral("解密失败");
    // The code outweighs the content: with code 2 the "true" beside it counts for nothing.
    QTest::newRow("code 2") << PrivilegeReply("{\"code\":2,\"handleResult\":\"true\"}") << false
                            << QStringLiteral("获取订单权限失败，错误码2");
    QTest::newRow("error object") << FakeApiReply::Error("70", QStringLiteral("x")) << false
                                  << QStringLiteral("获取订单权限失败，请稍后再试！ (70)");
    QTest::newRow("no response member") << FakeApiReply::Json("{\"code\":0}") << false
                                        << QStringLiteral("获取订单权限失败，请稍后再试！ (602)");
}

void tst_PluginAuthRequests::tradePrivilegeRefusesForeignReplies()
{
    QFETCH(FakeApiReply, reply);
    QFETCH(bool, keepsFlag);
    QFETCH(QString, errorMsg);
    ZVTradePrivilege request;
    // Relies on a freshly reset service granting the privilege. With the flag true beforehand, the
    // comparison below can tell a kept flag from a cleared one.
    QVERIFY(request.StartSyncRequest(kTimeOutMs));
    QVERIFY(request.HasPrivilege());
    Server().On(FakePluginService::TradePrivilegeMethod, reply);

    QVERIFY(!request.StartSyncRequest(kTimeOutMs));

    QCOMPARE(request.HasPrivilege(), keepsFlag);
    QCOMPARE(request.GetErrorMsg(), errorMsg);
}

QTEST_GUILESS_MAIN(tst_PluginAuthRequests)
#include "tst_PluginAuthRequests.moc"
