/*
 * Tests the helpers behind the home page without a window: the guide flag, the new-features mark,
 * login-free links, the messaging client and the addresses of web pages. Settings go through real
 * files and the token comes from a fake service, so cases check stored text, finished addresses
 * and the number of token calls. The stores, the network environment and the settings folder are
 * set up once for all cases. init() resets only the guide flag's file, the recorded calls and the
 * token reply; values written to the configuration files stay for later cases and rows.
 */
#include "shell/mainframe/GuideFlag.h"
#include "shell/mainframe/HomePageAddresses.h"
#include "shell/mainframe/HomePageSettings.h"
#include "shell/mainframe/InstantMessagingClient.h"
#include "shell/mainframe/LoginFreeLink.h"
#include "shell/mainframe/NewFeaturesMark.h"
#include "shell/settings/SettingsStores.h"
#include "support/FakeNetworkEnvironment.h"
#include "support/FakeServiceServer.h"

#include "common/network/config/NetworkConfig.h"
#include "common/utils/IniSetting.h"
#include "settings/CAppSettings.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <QtTest>

using Zentrova::mainframe::GuideFlag;
using Zentrova::mainframe::HomePageAddresses;
using Zentrova::mainframe::HomePageSettings;
using Zentrova::mainframe::InstantMessagingClient;
using Zentrova::mainframe::LoginFreeLink;
using Zentrova::mainframe::NewFeaturesMark;
using Zentrova::test::FakeApiReply;
using Zentrova::test::FakeNetworkEnvironment;
using Zentrova::test::SettingsFixture;
using Zentrova::test::SettingsStores;

// Needed for the reply column of failedTokenGivesNoAddress_data(), whose values are kept in a
// QVariant.
Q_DECLARE_METATYPE(FakeApiReply)

namespace {

const QByteArray kTokenMethod = "zentrova.nptoken.get";

FakeApiReply TokenReply(const QByteArray &members)
{
    // The reply is named after the method, here "zentrova.nptoken.get_response"; members is the
    // JSON text placed in it.
    return FakeApiReply::Response(kTokenMethod + "_response", members);
}

void SetHomePageValue(const QString &group, const QString &key, const QString &value)
{
    // The value stays in the file after the case. Callers build a new HomePageSettings afterwards
    // to read it.
    Zentrova::utils::IniSetting(HomePageSettings::GetConfigFilePath()).SetValue(group, key, value);
}

void SetNetworkValue(const QString &key, const QString &value)
{
    Zentrova::utils::IniSetting(Zentrova::network::config::NetworkConfig::GetConfigFilePath())
        .SetValue(QStringLiteral("zeltrourl"), key, value);
    // The shared configuration may have been created with the old value. Dropping it makes the
    // next use build it again from the file just written.
    Zentrova::network::config::NetworkConfig::DestroyInstance();
}

// A stand-in client that writes its folder and arguments next to itself.
QString WriteClientScript(const QTemporaryDir &dir)
{
    const QString path = dir.filePath(QStringLiteral("chengxin"));
    QFile script(path);
    if (!script.open(QIODevice::WriteOnly))
        return QString();
    // The script prints its working folder and then each argument on a line of its own. It writes
    // to args.part and renames that at the end, so once args.txt exists it is complete.
    script.write("#!/bin/sh\nprintf '%s\\n' \"$PWD\" \"$@\" > \"$(dirname \"$0\")/args.part\"\n"
                 "mv \"$(dirname \"$0\")/args.part\" \"$(dirname \"$0\")/args.txt\"\n");
    // Closing writes the buffered text out before anyone can start the script.
    script.close();
    // A newly created file is not executable, so the owner's right is added to those it has.
    script.setPermissions(script.permissions() | QFile::ExeOwner);
    return path;
}

} // namespace

class tst_HomePageFlows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void guideIsDueUntilTheFlagIsOne_data();
    void guideIsDueUntilTheFlagIsOne();
    void guideDoneWritesOne();
    void newFeaturesMarkStoresVersionAndAnswer_data();
    void newFeaturesMarkStoresVersionAndAnswer();
    void storedNoReminderSuppressesOnlyThatVersion_data();
    void storedNoReminderSuppressesOnlyThatVersion();
    void webLinkOpensThroughTheLoginFreeAddress_data();
    void webLinkOpensThroughTheLoginFreeAddress();
    void otherSchemesNeverAskForAToken_data();
    void otherSchemesNeverAskForAToken();
    void failedTokenGivesNoAddress_data();
    void failedTokenGivesNoAddress();
    void imTipIsADeploymentValue();
    void imClientStartsDetachedWithTheUidOnly();
    void imClientMissingStartsNothing_data();
    void imClientMissingStartsNothing();
    void webChatOpensOnlyAsWebAddress_data();
    void webChatOpensOnlyAsWebAddress();
    void policyPageCarriesTheToken_data();
    void policyPageCarriesTheToken();
    void feedbackPageJoinsTokenAndPlatformToItsQuery();

private:
    // On Unix, Qt keeps native user settings that have an organisation but no application name in
    // a .conf file directly below the path set in initTestCase().
    QString RegistryFile() const { return m_registry.filePath(QStringLiteral("zeltroZentrova.conf")); }

    SettingsStores m_stores;
    FakeNetworkEnvironment m_env;
    QTemporaryDir m_registry;
};

void tst_HomePageFlows::initTestCase()
{
    QVERIFY(m_stores.Start());
    QVERIFY(m_env.Start());
    QVERIFY(m_registry.isValid());
    // Affects only QSettings objects created later, so it has to run before any case touches the
    // guide flag. Qt ignores it for native settings on Windows and macOS.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_registry.path());
}

void tst_HomePageFlows::init()
{
    // Each case and data row starts with no guide flag stored.
    QFile::remove(RegistryFile());
    // Lets cases compare absolute call counts, such as 1 or 0.
    m_env.ServiceServer().ClearCalls();
    // The token contains & and = on purpose. Put into a query unencoded, t=np&t=1 would read as
    // two items, the first with the value "np".
    m_env.ServiceServer().On(kTokenMethod, TokenReply("{\"code\":0,\"nptoken\":\"np&t=1\"}"));
}

void tst_HomePageFlows::guideIsDueUntilTheFlagIsOne_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("due");
    // A null text stands for a key that is not written at all, unlike an empty one.
    QTest::newRow("absent") << QString() << true;
    QTest::newRow("one") << QStringLiteral("1") << false;
    QTest::newRow("zero") << QStringLiteral("0") << true;
    QTest::newRow("other text") << QStringLiteral("yes") << true;
}

void tst_HomePageFlows::guideIsDueUntilTheFlagIsOne()
{
    QFETCH(QString, stored);
    QFETCH(bool, due);
    // The block ends the life of the QSettings object, which writes the value to the file before
    // IsDue() reads it.
    if (!stored.isNull()) {
        QSettings file(RegistryFile(), QSettings::IniFormat);
        file.setValue(QStringLiteral("NoNeedGuider"), stored);
    }
    QCOMPARE(GuideFlag::IsDue(), due);
}

void tst_HomePageFlows::guideDoneWritesOne()
{
    QVERIFY(GuideFlag::IsDue());
    QVERIFY(GuideFlag::SetDone());
    QVERIFY(!GuideFlag::IsDue());
    // Reads the key directly, so the check does not depend on GuideFlag reading back its own
    // format.
    const QSettings file(RegistryFile(), QSettings::IniFormat);
    QCOMPARE(file.value(QStringLiteral("NoNeedGuider")).toString(), QStringLiteral("1"));
}

void tst_HomePageFlows::newFeaturesMarkStoresVersionAndAnswer_data()
{
    QTest::addColumn<bool>("dontPrompt");
    QTest::addColumn<QString>("stored");
    // The suffix is the reverse of the flag: "don't prompt" is stored as _0 and "prompt again" as
    // _1.
    QTest::newRow("checked") << true << QStringLiteral("3.0.1_0");
    QTest::newRow("unchecked") << false << QStringLiteral("3.0.1_1");
}

void tst_HomePageFlows::newFeaturesMarkStoresVersionAndAnswer()
{
    QFETCH(bool, dontPrompt);
    QFETCH(QString, stored);
    QVERIFY(NewFeaturesMark::Store(12, QStringLiteral("3.0.1"), dontPrompt));
    // The entry lies in the group Plugin under the plug-in's number as text.
    QCOMPARE(SettingsFixture::StoredValue(m_stores.DbPath(SettingsStores::AppSettings), QStringLiteral("Plugin"),
                                          QStringLiteral("12"))
                 .toString(),
             stored);
}

void tst_HomePageFlows::storedNoReminderSuppressesOnlyThatVersion_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("version");
    QTest::addColumn<bool>("suppressed");
    QTest::newRow("same version, no reminder") << QStringLiteral("2.1.0_0") << QStringLiteral("2.1.0") << true;
    // Versions are compared without regard to case.
    QTest::newRow("letters differ in case") << QStringLiteral("2.1.0-RC_0") << QStringLiteral("2.1.0-rc") << true;
    QTest::newRow("remind again") << QStringLiteral("2.1.0_1") << QStringLiteral("2.1.0") << false;
    QTest::newRow("other version") << QStringLiteral("2.0.9_0") << QStringLiteral("2.1.0") << false;
    QTest::newRow("nothing stored") << QString() << QStringLiteral("2.1.0") << false;
    // The part before _0 is empty and equals the empty version, yet it must not count as a match.
    QTest::newRow("too short") << QStringLiteral("_0") << QString() << false;
}

void tst_HomePageFlows::storedNoReminderSuppressesOnlyThatVersion()
{
    QFETCH(QString, stored);
    QFETCH(QString, version);
    QFETCH(bool, suppressed);
    QCOMPARE(NewFeaturesMark::Suppresses(stored, version), suppressed);
    // The setter takes the stored text first and the plug-in second. Each row overwrites the entry
    // of plug-in 31, so the last check sees this row's text, through the settings as well as
    // directly.
    QVERIFY(zentrova::settings::CAppSettings::Instance().SetPluginNewFeaturesShow(stored, QStringLiteral("31")));
    QCOMPARE(NewFeaturesMark::IsSuppressed(31, version), suppressed);
}

void tst_HomePageFlows::webLinkOpensThroughTheLoginFreeAddress_data()
{
    QTest::addColumn<QUrl>("link");
    QTest::newRow("http") << QUrl(QStringLiteral("http://shop.zentrova.com/plugin/12/news.html"));
    // Both & and # have to be encoded inside ReturnUrl; otherwise y=2 would become an item of the
    // outer address and #part its fragment.
    QTest::newRow("https with query") << QUrl(QStringLiteral("https://shop.zentrova.com/a?x=1&y=2#part"));
    // QUrl turns the scheme into lower case when parsing, so this link counts as http.
    QTest::newRow("upper-case scheme") << QUrl(QStringLiteral("HTTP://shop.zentrova.com/"));
}

void tst_HomePageFlows::webLinkOpensThroughTheLoginFreeAddress()
{
    QFETCH(QUrl, link);
    const QUrl address = LoginFreeLink::AddressFor(link, 5000);
    QVERIFY(address.isValid());
    QCOMPARE(address.host(), QStringLiteral("passport.zentrova.com"));
    const QUrlQuery query(address);
    QCOMPARE(query.queryItemValue(QStringLiteral("t"), QUrl::FullyDecoded), QStringLiteral("np&t=1"));
    // Decoding the item has to give back the whole link, with its query and fragment.
    QCOMPARE(QUrl(query.queryItemValue(QStringLiteral("ReturnUrl"), QUrl::FullyDecoded)), link);
    QCOMPARE(m_env.ServiceServer().CallsOf(kTokenMethod).size(), 1);
}

void tst_HomePageFlows::otherSchemesNeverAskForAToken_data()
{
    QTest::addColumn<QUrl>("link");
    QTest::newRow("file") << QUrl(QStringLiteral("file:///etc/passwd"));
    QTest::newRow("script") << QUrl(QStringLiteral("javascript:alert(1)"));
    QTest::newRow("ftp") << QUrl(QStringLiteral("ftp://shop.zentrova.com/x"));
    QTest::newRow("mail") << QUrl(QStringLiteral("mailto:a@zentrova.com"));
    // The scheme is right but there is no host, so the scheme alone is not enough.
    QTest::newRow("no host") << QUrl(QStringLiteral("http:relative"));
    QTest::newRow("empty") << QUrl();
}

void tst_HomePageFlows::otherSchemesNeverAskForAToken()
{
    QFETCH(QUrl, link);
    QVERIFY(!LoginFreeLink::IsOpenable(link));
    QVERIFY(LoginFreeLink::AddressFor(link, 5000).isEmpty());
    // The link has to be refused before the service is asked, not after a token was fetched.
    QCOMPARE(m_env.ServiceServer().CallsOf(kTokenMethod).size(), 0);
}

void tst_HomePageFlows::failedTokenGivesNoAddress_data()
{
    QTest::addColumn<FakeApiReply>("reply");
    QTest::newRow("error code") << TokenReply("{\"code\":7}");
    // A success code without a token is still a failure.
    QTest::newRow("no token") << TokenReply("{\"code\":0}");
    QTest::newRow("error object") << FakeApiReply::Error("27", QStringLiteral("令牌失效"));
    QTest::newRow("empty body") << FakeApiReply::Empty();
}

void tst_HomePageFlows::failedTokenGivesNoAddress()
{
    QFETCH(FakeApiReply, reply);
    m_env.ServiceServer().On(kTokenMethod, reply);
    QVERIFY(LoginFreeLink::AddressFor(QUrl(QStringLiteral("http://shop.zentrova.com/")), 5000).isEmpty());
    // One call only: a failed token request is not repeated.
    QCOMPARE(m_env.ServiceServer().CallsOf(kTokenMethod).size(), 1);
}

void tst_HomePageFlows::imTipIsADeploymentValue()
{
    // Holds only while no earlier case has written imtip, because init() does not reset this file.
    QCOMPARE(HomePageSettings().GetImTipText(), QStringLiteral("橙信客服"));
    Zentrova::utils::IniSetting(HomePageSettings::GetConfigFilePath())
        .SetValue(QStringLiteral("CommonFunction"), QStringLiteral("imtip"), QStringLiteral("联系在线客服"));
    QCOMPARE(HomePageSettings().GetImTipText(), QStringLiteral("联系在线客服"));
}

// The login sign never reaches the command line; the client signs in itself.
void tst_HomePageFlows::imClientStartsDetachedWithTheUidOnly()
{
    // The folder has to live until the end of the case, since the started script writes its result
    // there.
    QTemporaryDir dir;
    const QString program = WriteClientScript(dir);
    QVERIFY(!program.isEmpty());
    SetHomePageValue(QStringLiteral("InstantMessaging"), QStringLiteral("program"), program);
    const InstantMessagingClient client{HomePageSettings()};
    QVERIFY(client.IsInstalled());
    QVERIFY(client.StartProgram(QStringLiteral("demo_uid")));

    QFile args(dir.filePath(QStringLiteral("args.txt")));
    // The client runs detached, so its result can only be waited for by watching for the file.
    QTRY_VERIFY_WITH_TIMEOUT(args.exists(), 5000);
    QVERIFY(args.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(args.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Two lines are expected, the working folder and one argument; a further argument would add a
    // third. The folder is compared in canonical form because the temporary path may contain a
    // symbolic link.
    QCOMPARE(lines, QStringList({QFileInfo(dir.path()).canonicalFilePath(), QStringLiteral("login?param=demo_uid")}));
}

void tst_HomePageFlows::imClientMissingStartsNothing_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("no path") << QString();
    QTest::newRow("missing file") << QStringLiteral("missing");
    QTest::newRow("not executable") << QStringLiteral("plain");
    // Folders usually carry the execute right too, so checking that right alone would accept this
    // row.
    QTest::newRow("folder") << QStringLiteral("folder");
}

void tst_HomePageFlows::imClientMissingStartsNothing()
{
    QFETCH(QString, kind);
    QTemporaryDir dir;
    QString path;
    if (!kind.isEmpty())
        path = kind == QLatin1String("folder") ? dir.path() : dir.filePath(QStringLiteral("chengxin"));
    if (kind == QLatin1String("plain")) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    // Also written when empty, which replaces the program left by the previous case.
    SetHomePageValue(QStringLiteral("InstantMessaging"), QStringLiteral("program"), path);
    const InstantMessagingClient client{HomePageSettings()};
    QVERIFY(!client.IsInstalled());
    QVERIFY(!client.StartProgram(QStringLiteral("demo_uid")));
}

void tst_HomePageFlows::webChatOpensOnlyAsWebAddress_data()
{
    QTest::addColumn<QString>("configured");
    QTest::addColumn<QUrl>("expected");
    // Has to stay the first row: it writes nothing and relies on webchaturl being unset, while the
    // rows after it store values that remain.
    QTest::newRow("none built in") << QString() << QUrl();
    QTest::newRow("http") << QStringLiteral("http://chat.example.com/c") << QUrl(QStringLiteral("http://chat.example.com/c"));
    QTest::newRow("file") << QStringLiteral("file:///etc/passwd") << QUrl();
    QTest::newRow("script") << QStringLiteral("javascript:alert(1)") << QUrl();
}

void tst_HomePageFlows::webChatOpensOnlyAsWebAddress()
{
    QFETCH(QString, configured);
    QFETCH(QUrl, expected);
    if (!configured.isEmpty())
        SetHomePageValue(QStringLiteral("InstantMessaging"), QStringLiteral("webchaturl"), configured);
    QCOMPARE(InstantMessagingClient(HomePageSettings()).WebChatAddress(), expected);
}

void tst_HomePageFlows::policyPageCarriesTheToken_data()
{
    QTest::addColumn<QString>("configured");
    QTest::addColumn<QString>("expected");
    // The token tok+1&x=y becomes tok%2B1%26x%3Dy: + turns into %2B, & into %26 and = into %3D.
    QTest::newRow("built in") << QString()
                              << QStringLiteral("http://assistant.zentrova.com/roleSubpin/queryRoleSubpinInfo.action"
                                                "?token=tok%2B1%26x%3Dy");
    // A configured address with %1 takes the token at that place, encoded in the same way, and
    // gets no token item in a query.
    QTest::newRow("place marker") << QStringLiteral("http://p.example.com/%1/roles")
                                  << QStringLiteral("http://p.example.com/tok%2B1%26x%3Dy/roles");
}

void tst_HomePageFlows::policyPageCarriesTheToken()
{
    QFETCH(QString, configured);
    QFETCH(QString, expected);
    const QString key = QStringLiteral("policyurl");
    if (configured.isEmpty()) {
        // Removes any stored address so that the built-in one applies, and then drops the shared
        // configuration for the same reason as SetNetworkValue().
        Zentrova::utils::IniSetting(Zentrova::network::config::NetworkConfig::GetConfigFilePath())
            .RemoveKey(QStringLiteral("zeltrourl"), key);
        Zentrova::network::config::NetworkConfig::DestroyInstance();
    } else {
        SetNetworkValue(key, configured);
    }
    // Compared as text, because comparing decoded values would hide a wrong encoding.
    QCOMPARE(HomePageAddresses::PolicyAddress("tok+1&x=y"), expected);
}

void tst_HomePageFlows::feedbackPageJoinsTokenAndPlatformToItsQuery()
{
    // The address already has a query, so the token has to be joined with & and not with a second
    // question mark.
    SetNetworkValue(QStringLiteral("feedbackurl"), QStringLiteral("http://shop.example.com/feedback/add.action?sysName=venderZentrova"));
    const QUrl address(HomePageAddresses::FeedbackAddress("tok+1&x=y"));
    QCOMPARE(address.host(), QStringLiteral("shop.example.com"));
    QCOMPARE(address.path(), QStringLiteral("/feedback/add.action"));
    const QUrlQuery query(address);
    QCOMPARE(query.queryItemValue(QStringLiteral("sysName")), QStringLiteral("venderZentrova"));
    QCOMPARE(query.queryItemValue(QStringLiteral("token"), QUrl::FullyDecoded), QStringLiteral("tok+1&x=y"));
    QCOMPARE(query.queryItemValue(QStringLiteral("platform")), QStringLiteral("pc"));
    // The three items are sysName, token and platform. With an unencoded token, x=y would show up
    // as a fourth.
    QCOMPARE(query.queryItems().size(), 3);
}

// No widgets are involved, so an application object without a GUI is enough.
QTEST_GUILESS_MAIN(tst_HomePageFlows)

#include "tst_HomePageFlows.moc"
