#include "common/network/config/AppPaths.h"
#include "common/network/config/NetworkConfig.h"
#include "common/utils/HubnestHelp.h"
#include "platform/hubnest/CurrentUser.h"
#include "shell/plugin/request/ZVAuth.h"
#include "shell/plugin/request/ZVAuthCheck.h"
#include "shell/request/ZekServerTimeGet.h"
#include "support/TestPaths.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using Zentrova::Plugin::request::ZVAuth;
using Zentrova::Plugin::request::ZVAuthCheck;
using Zentrova::network::request::ZekServerTimeGet;

namespace {

const int kRequestMs = 5000;
// The sandbox's web plug-in 店铺装修 of its category 商品管理, not yet authorised.
const int kDecorateCategory = 2;
const int kDecoratePlugin = 201;

} // namespace

// The sandbox as make demo starts it, asked what the shell asks of it.
class tst_SandboxServices : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void answersTheServerTime();
    void sendsTheConsentPageThatAuthorises();

private:
    QTemporaryDir m_root;
    QProcess m_sandbox;
};

void tst_SandboxServices::initTestCase()
{
    QVERIFY(m_root.isValid());
    const QString appDir = m_root.filePath(QStringLiteral("app"));
    QVERIFY(QDir().mkpath(appDir));
    QCOMPARE(QProcess::execute(QStringLiteral("cp"),
                               {QStringLiteral("-a"), Zentrova::test::AppDir() + QStringLiteral("/config"), appDir}),
             0);
    m_sandbox.start(Zentrova::test::ToolDir() + QStringLiteral("/sandbox"), {QStringLiteral("--app"), appDir});
    QByteArray output;
    QVERIFY(QTest::qWaitFor(
        [&] {
            output += m_sandbox.readAllStandardOutput();
            return output.contains("\nready\n");
        },
        20000));
    // The shell's side reads the network.ini the sandbox wrote.
    Zentrova::network::config::OverrideAppDirPath(appDir);
    Zentrova::network::config::NetworkConfig::DestroyInstance();
    Zentrova::network::config::NetworkConfig::Instance();
    Zentrova::utils::HubnestHelp *hubnest = Zentrova::utils::HubnestHelp::Instance();
    hubnest->SetAppKey("sandbox-app");
    hubnest->GetCurrentUser()->SetAccessToken("sandbox-token");
}

void tst_SandboxServices::cleanupTestCase()
{
    m_sandbox.kill();
    m_sandbox.waitForFinished(5000);
}

// The main window's login-day check gets the time at the first attempt.
void tst_SandboxServices::answersTheServerTime()
{
    ZekServerTimeGet request;
    QVERIFY2(request.StartSyncRequest(kRequestMs), qPrintable(request.GetErrorMsg()));
    const QDateTime server = QDateTime::fromString(request.GetServerTime(), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    QVERIFY2(server.isValid(), qPrintable(request.GetServerTime()));
    QVERIFY(qAbs(server.secsTo(QDateTime::currentDateTime())) <= 5);
}

// The check of a plug-in not yet authorised carries the page the shell
// shows, with a link to consent; consenting gives the token.
void tst_SandboxServices::sendsTheConsentPageThatAuthorises()
{
    ZVAuthCheck check;
    check.SetPlugin(kDecorateCategory, kDecoratePlugin);
    QVERIFY2(check.StartSyncRequest(kRequestMs), qPrintable(check.GetErrorMsg()));
    QVERIFY(check.GetAccessToken().isEmpty());
    const QString page = check.GetAuthorizePage();
    QVERIFY2(page.startsWith(QStringLiteral("<html>")), qPrintable(page));
    QVERIFY(page.contains(QStringLiteral("店铺装修")));
    QVERIFY(page.contains(QStringLiteral("<a ")));

    ZVAuth consent;
    consent.SetPlugin(kDecorateCategory, kDecoratePlugin);
    QVERIFY2(consent.StartSyncRequest(kRequestMs), qPrintable(consent.GetErrorMsg()));
    QVERIFY(!consent.GetAccessToken().isEmpty());
    QVERIFY(check.StartSyncRequest(kRequestMs));
    QCOMPARE(check.GetAccessToken(), consent.GetAccessToken());
    QVERIFY(check.GetAuthorizePage().isEmpty());
}

QTEST_GUILESS_MAIN(tst_SandboxServices)
#include "tst_SandboxServices.moc"
