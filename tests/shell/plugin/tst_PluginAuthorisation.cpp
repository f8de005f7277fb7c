/*
 * Runs PluginManager against a scripted service and checks how it decides whether a plugin is
 * authorised, which token, consent page and user identity it keeps, and which text it reports on
 * failure. Before each test, init resets the service and loads plugin 12 of category 3. A test
 * then lets the fake service answer from its records or fixes the reply of one method with On().
 * Results are read from the getters, the authFinished signal and the recorded calls; the call
 * count tells an answer from a kept token apart from one that needed a request.
 */
#include "PluginManagerFixture.h"

#include "shell/plugin/PluginManager.h"
#include "support/LogCapture.h"

#include <QSignalSpy>
#include <QtTest>

using Zentrova::Plugin::PluginManager;
using Zentrova::test::FakeApiReply;
using Zentrova::test::FakePluginService;
using Zentrova::test::PluginManagerFixture;

namespace {

// The argument is raw JSON text without outer braces, because the braces of plugin_authorize are
// added here. One response name serves both the check and the submit replies.
FakeApiReply GrantReply(const QByteArray &members)
{
    return FakeApiReply::Response("plugin_authorize_get_response",
                                  "{\"code\":0,\"plugin_authorize\":{" + members + "}}");
}

} // namespace

class tst_PluginAuthorisation : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void keptTokenAnswersWithoutRequest();
    void consentPageIsAskedForAgain();
    void developerTestPluginAlwaysNeedsItsPage();
    void emptySubmittedTokenAuthorises();
    void emptyUidKeepsThePreviousOne();
    void failedCheckGivesZeroWithItsText();
    void failedSubmitReportsItsText();
    void failedTestTokenShowsSelectableText();

private:
    int CallsOf(const QByteArray &method) { return m_fixture.Server().CallsOf(method).size(); }

    PluginManagerFixture m_fixture;
    // Set anew by init and released through PluginManager::DestroyInstance, so it must not be
    // deleted here.
    PluginManager *m_manager = nullptr;
};

void tst_PluginAuthorisation::initTestCase()
{
    QVERIFY(m_fixture.Start());
}

void tst_PluginAuthorisation::init()
{
    m_fixture.ResetService();
    m_manager = m_fixture.NewManager();
    m_fixture.AddCategory(3, QStringLiteral("营销工具"));
    m_fixture.AddWebPlugin(12, 3, QStringLiteral("店铺装修"));
    // Comes last because the lookup asks the service for plugin 12, which must have been added by
    // then.
    QVERIFY(m_manager->GetPluginInfo(12));
}

void tst_PluginAuthorisation::cleanupTestCase()
{
    PluginManager::DestroyInstance();
}

void tst_PluginAuthorisation::keptTokenAnswersWithoutRequest()
{
    Zentrova::test::LogCapture log;
    m_fixture.Service().Authorise(12, QStringLiteral("tok-secret-12"));
    // Starts non-empty so that the check below proves IsAuth clears the text instead of leaving it
    // alone.
    QString error = QStringLiteral("stale");
    QCOMPARE(m_manager->IsAuth(12, error), int(PluginManager::Authorised));
    QVERIFY(error.isEmpty());
    QCOMPARE(m_manager->IsAuth(12, error), int(PluginManager::Authorised));
    // Two IsAuth calls but one request: the second answer came from the token kept by the first.
    QCOMPARE(CallsOf(FakePluginService::AuthCheckMethod), 1);
    // IsAuth is given only the plugin id, yet the request must carry the plugin's category as
    // well.
    QCOMPARE(m_fixture.Server().LastCall().ParamJsonObject().value(QStringLiteral("category_id")).toInt(), 3);
    QCOMPARE(m_manager->GetPluginToken(12), QStringLiteral("tok-secret-12"));
    QCOMPARE(m_manager->GetAuthUid(), QStringLiteral("uid-demo"));
    // Shows that the token line was logged at all; without it the next check would pass on an
    // empty log.
    QVERIFY(log.Text().contains("PluginId : 12 Token :"));
    QVERIFY(!log.Text().contains("tok-secret-12"));
}

void tst_PluginAuthorisation::consentPageIsAskedForAgain()
{
    QString error;
    QCOMPARE(m_manager->IsAuth(12, error), int(PluginManager::AuthNeeded));
    QCOMPARE(m_manager->GetAuthPage(12), m_fixture.Service().ConsentPage(3, 12));
    QVERIFY(m_manager->GetPluginToken(12).isEmpty());
    // An AuthNeeded answer is not kept. The service is asked again, so two calls are counted here
    // against one for a kept token.
    QCOMPARE(m_manager->IsAuth(12, error), int(PluginManager::AuthNeeded));
    QCOMPARE(CallsOf(FakePluginService::AuthCheckMethod), 2);
}

void tst_PluginAuthorisation::developerTestPluginAlwaysNeedsItsPage()
{
    // The key matches the AppKey of the element below, and the token registered for it is the one
    // GetPluginToken(-1) must return after the chain.
    m_fixture.Service().AddTestApp(QStringLiteral("app-a"), QStringLiteral("s-a"), QStringLiteral("tok-a"));
    QVERIFY(m_fixture.WriteTestFile({{{QStringLiteral("Category"), QStringLiteral("营销工具")},
                                      {QStringLiteral("Name"), QStringLiteral("测试甲")},
                                      {QStringLiteral("DevType"), QStringLiteral("1")},
                                      {QStringLiteral("CallbackUrl"), QStringLiteral("http://127.0.0.1:1/a")},
                                      {QStringLiteral("AppKey"), QStringLiteral("app-a")},
                                      {QStringLiteral("AppSecret"), QStringLiteral("s-a")}}}));
    QVERIFY(m_fixture.RunChain());
    QCOMPARE(m_manager->GetPluginToken(-1), QStringLiteral("tok-a"));
    QString error;
    // Holding a token is not enough for a plugin from the test file: the answer stays AuthNeeded,
    // and no check request is sent.
    QCOMPARE(m_manager->IsAuth(-1, error), int(PluginManager::AuthNeeded));
    QCOMPARE(CallsOf(FakePluginService::AuthCheckMethod), 0);
    // The spy must exist before Auth, since the signal arrives before Auth returns and the count
    // is read without waiting.
    QSignalSpy finished(m_manager, &PluginManager::authFinished);
    QVERIFY(m_manager->Auth(3, -1));
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.first(), (QVariantList{-1, QString()}));
    QCOMPARE(CallsOf(FakePluginService::AuthSubmitMethod), 0);
}

void tst_PluginAuthorisation::emptySubmittedTokenAuthorises()
{
    m_fixture.Server().On(FakePluginService::AuthSubmitMethod,
                          GrantReply("\"access_token\":\"\",\"uid\":\"u-1\",\"nick_name\":\"小店\""));
    QSignalSpy finished(m_manager, &PluginManager::authFinished);
    QVERIFY(m_manager->Auth(3, 12));
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.first(), (QVariantList{12, QString()}));
    QString error;
    QCOMPARE(m_manager->IsAuth(12, error), int(PluginManager::Authorised));
    // The finished submit settles the state by itself, so the later IsAuth sends no check.
    QCOMPARE(CallsOf(FakePluginService::AuthCheckMethod), 0);
    QCOMPARE(m_manager->GetAuthUid(), QStringLiteral("u-1"));
    QCOMPARE(m_manager->GetAuthNickName(), QStringLiteral("小店"));
}

void tst_PluginAuthorisation::emptyUidKeepsThePreviousOne()
{
    m_fixture.Service().SetAuthUser(QStringLiteral("u-first"), QStringLiteral("甲"));
    QVERIFY(m_manager->Auth(3, 12));
    m_fixture.Server().On(FakePluginService::AuthCheckMethod,
                          GrantReply("\"access_token\":\"\",\"authorize_page\":\"<a href='x'>ok</a>\",\"uid\":\"\""));
    // Plugin 13 is not loaded with GetPluginInfo first, unlike 12; IsAuth is called on it
    // directly.
    m_fixture.AddWebPlugin(13, 3, QStringLiteral("另一个"));
    QString error;
    QCOMPARE(m_manager->IsAuth(13, error), int(PluginManager::AuthNeeded));
    QCOMPARE(m_manager->GetAuthPage(13), QStringLiteral("<a href='x'>ok</a>"));
    QCOMPARE(m_manager->GetAuthUid(), QStringLiteral("u-first"));
    // The check reply for 13 has no nick_name, and the name set by the submit for 12 stays.
    QCOMPARE(m_manager->GetAuthNickName(), QStringLiteral("甲"));
}

void tst_PluginAuthorisation::failedCheckGivesZeroWithItsText()
{
    m_fixture.Server().On(FakePluginService::AuthCheckMethod, FakeApiReply::Error("17", QStringLiteral("忙")));
    QString error;
    QCOMPARE(m_manager->IsAuth(12, error), int(PluginManager::AuthCheckFailed));
    // The code of the error reply, 17, ends the manager's own text; the service's text does not
    // appear.
    QCOMPARE(error, QStringLiteral("获取授权信息失败，请稍后再试！ (17)"));
    QVERIFY(m_manager->GetPluginToken(12).isEmpty());
    QVERIFY(m_manager->GetAuthPage(12).isEmpty());
}

void tst_PluginAuthorisation::failedSubmitReportsItsText()
{
    m_fixture.Server().On(FakePluginService::AuthSubmitMethod, FakeApiReply::Empty());
    QSignalSpy finished(m_manager, &PluginManager::authFinished);
    QVERIFY(!m_manager->Auth(3, 12));
    QCOMPARE(finished.count(), 1);
    // The failure is told twice: Auth returns false, and the signal carries the plugin id with the
    // text.
    QCOMPARE(finished.first(), (QVariantList{12, QStringLiteral("授权失败，请稍后再试！ (601)")}));
    QVERIFY(m_manager->GetPluginToken(12).isEmpty());
}

void tst_PluginAuthorisation::failedTestTokenShowsSelectableText()
{
    QVERIFY(m_manager->GetISVTestToken(QStringLiteral("nobody"), QStringLiteral("x"), QString()).isEmpty());
    QCOMPARE(m_fixture.Warnings().size(), 1);
    QVERIFY(m_fixture.Warnings().first().selectable);
    QCOMPARE(m_fixture.Warnings().first().text, QStringLiteral("ISV测试接口调用失败，错误码9"));
}

// The guiless main gives a QCoreApplication, enough for signals and timers without a display. The
// .moc include is needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(tst_PluginAuthorisation)
#include "tst_PluginAuthorisation.moc"
