/*
 * Checks where the program keeps its configuration files, which addresses and proxy values it
 * takes from them, and how it switches between .com and .net hosts. Each case runs with the
 * application folder redirected to a fresh temporary directory, set up in init and given up in
 * cleanup. NetworkConfig is made on the first call to Config(), so a case that needs an ini file
 * writes it before that call. Destroying the instance plays the part of a restart: the next call
 * reads the files anew.
 */
#include "common/network/config/AppPaths.h"
#include "common/network/config/NetworkConfig.h"
#include "common/utils/IniSetting.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>
#include <QUrlQuery>
#include <QtTest>

using Zentrova::network::config::NetworkConfig;
using Zentrova::utils::IniSetting;
namespace paths = Zentrova::network::config;

// Points to one of the getters, so that a data row can name the method it tests.
typedef QString (NetworkConfig::*Getter)() const;
// Lets a QVariant carry the pointer, which a column of this type and QFETCH depend on.
Q_DECLARE_METATYPE(Getter)

namespace {

// ServiceHost is the host of the login address, ServiceNetHost the same name with .net for .com,
// and OtherComHost a different host ending in .com.
enum HostKind { ServiceHost, ServiceNetHost, OtherComHost };

QString Host(const QString &url)
{
    return QUrl(url).host();
}

} // namespace

class tst_NetworkConfig : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void pathsFollowApplicationFolder();
    void missingConfigFolderGivesEmptyPaths();
    void wareIniPathMakesTheUsersGoodsFolder();
    void wareIniPathRefusesWhatIsNoFolderName_data();
    void wareIniPathRefusesWhatIsNoFolderName();

    void defaultsWithoutNetworkIni_data();
    void defaultsWithoutNetworkIni();
    void defaultsDoNotCreateTheFile();
    void fileOverridesDefaultsEvenWhenEmpty();
    void proxyFileIsRead();
    void inflationCap_data();
    void inflationCap();

    void switchFromDefaultsAndBack();
    void switchRewritesFileAndSurvivesRestart();

    void loginFreeUrlCarriesTokenAndTargetWhole_data();
    void loginFreeUrlCarriesTokenAndTargetWhole();
    void loginFreeUrlFollowsTheConfiguredTemplate();

private:
    // Asks for the instance on each call, because a pointer kept across DestroyInstance would
    // dangle.
    NetworkConfig *Config() { return NetworkConfig::Instance(); }
    // Only puts the name together; neither the file nor the config folder is created by it.
    QString NetworkIni() const { return m_dir->filePath(QStringLiteral("config/network.ini")); }

    // Replacing or destroying the object removes the directory with all that a case wrote into it.
    QScopedPointer<QTemporaryDir> m_dir;
};

void tst_NetworkConfig::init()
{
    // A directory of its own for each case, since an ini file left by one would change the
    // defaults another expects.
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
    paths::OverrideAppDirPath(m_dir->path());
}

void tst_NetworkConfig::cleanup()
{
    // Without this the next case would be given addresses loaded from the previous folder.
    NetworkConfig::DestroyInstance();
    paths::OverrideAppDirPath(QString());
}

void tst_NetworkConfig::pathsFollowApplicationFolder()
{
    const QString appDir = paths::GetAppDirPath();
    // The path ends in a separator, so file names can be appended to it directly.
    QCOMPARE(appDir, m_dir->path() + QDir::separator());
    // Asking for the application folder has no side effect. It is GetConfigDir that creates
    // config, as the next check shows.
    QVERIFY(!QFileInfo::exists(m_dir->filePath(QStringLiteral("config"))));

    QCOMPARE(paths::GetConfigDir(), appDir + QStringLiteral("config") + QDir::separator());
    QVERIFY(QFileInfo(m_dir->filePath(QStringLiteral("config"))).isDir());

    QCOMPARE(QFileInfo(NetworkConfig::GetConfigFilePath()).absoluteFilePath(),
             QFileInfo(NetworkIni()).absoluteFilePath());
    QCOMPARE(QFileInfo(paths::GetNetworkProxyIniPath()).absoluteFilePath(),
             QFileInfo(m_dir->filePath(QStringLiteral("config/networkproxy.ini"))).absoluteFilePath());
    // Asking for the path creates the folder at most, never the ini file.
    QVERIFY(!QFile::exists(paths::GetNetworkProxyIniPath()));
}

void tst_NetworkConfig::missingConfigFolderGivesEmptyPaths()
{
    // Several levels are missing here. GetConfigDir makes only the config folder itself, not its
    // parents, so it answers an empty path.
    paths::OverrideAppDirPath(m_dir->filePath(QStringLiteral("no/such/app")));
    QVERIFY(paths::GetConfigDir().isEmpty());
    QVERIFY(NetworkConfig::GetConfigFilePath().isEmpty());
    QVERIFY(paths::GetNetworkProxyIniPath().isEmpty());

    // With no file to read the getters still answer their defaults, in which login and messages
    // share one host.
    QCOMPARE(Host(Config()->GetLoginUrl()), Host(Config()->GetMsgUrl()));
    // The switch has to work in memory even where there is no place to store it.
    Config()->ChangeEnvironment();
    QVERIFY(Config()->GetLoginUrl().contains(QStringLiteral(".net")));
    QVERIFY(!QFileInfo::exists(m_dir->filePath(QStringLiteral("no"))));
}

void tst_NetworkConfig::wareIniPathMakesTheUsersGoodsFolder()
{
    // Unlike GetConfigDir, this path function creates the whole chain of folders, from users down
    // to the last one.
    const QString folder = m_dir->filePath(QStringLiteral("users/u1/plugin/商品管理"));
    QVERIFY(!QFileInfo::exists(folder));
    const QString path = paths::GetWareIniPath(QStringLiteral("u1"));
    QCOMPARE(QFileInfo(path).absoluteFilePath(), QFileInfo(folder + QStringLiteral("/ware.ini")).absoluteFilePath());
    QVERIFY(QFileInfo(folder).isDir());
    // Only the folder is made; the ini file appears when something is written to it.
    QVERIFY(!QFile::exists(path));
    const QString trade = m_dir->filePath(QStringLiteral("users/u1/plugin/订单管理"));
    QCOMPARE(QFileInfo(paths::GetTradeIniPath(QStringLiteral("u1"))).absoluteFilePath(),
             QFileInfo(trade + QStringLiteral("/trade.ini")).absoluteFilePath());
    QVERIFY(QFileInfo(trade).isDir());

    // A file where the user's folder belongs: nothing can be made there.
    QFile blocker(m_dir->filePath(QStringLiteral("users/u2")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QVERIFY(paths::GetWareIniPath(QStringLiteral("u2")).isEmpty());
}

void tst_NetworkConfig::wareIniPathRefusesWhatIsNoFolderName_data()
{
    QTest::addColumn<QString>("uid");
    QTest::newRow("empty") << QString();
    QTest::newRow("parent") << QStringLiteral("..");
    QTest::newRow("slash") << QStringLiteral("../../etc");
    // A backslash is an ordinary character in Unix file names but separates folders on Windows; it
    // is refused here all the same.
    QTest::newRow("backslash") << QStringLiteral("a\\b");
}

void tst_NetworkConfig::wareIniPathRefusesWhatIsNoFolderName()
{
    QFETCH(QString, uid);
    QVERIFY(paths::GetWareIniPath(uid).isEmpty());
    QVERIFY(paths::GetTradeIniPath(uid).isEmpty());
    // These are the folders a refused id would have led to: with .. the path users/../plugin is
    // plugin, and with an empty id users//plugin is users/plugin.
    QVERIFY(!QFileInfo::exists(m_dir->filePath(QStringLiteral("plugin"))));
    QVERIFY(!QFileInfo::exists(m_dir->filePath(QStringLiteral("users/plugin"))));
}

void tst_NetworkConfig::defaultsWithoutNetworkIni_data()
{
    QTest::addColumn<Getter>("getter");
    QTest::addColumn<QString>("pathAndQuery");
    QTest::addColumn<int>("hostKind");
    const auto row = [](const char *name, Getter getter, const char *path, HostKind kind) {
        // The kind travels as an int, which a QVariant holds without the enum being declared as a
        // meta type.
        QTest::newRow(name) << getter << QString::fromLatin1(path) << int(kind);
    };
    row("loginurl", &NetworkConfig::GetLoginUrl, "/zentrova/loginjson", ServiceHost);
    row("url", &NetworkConfig::GetApiServerUrl, "/routerjson", OtherComHost);
    row("serverurl", &NetworkConfig::GetServerUrl, "/zentrova/apijson", ServiceHost);
    row("klserverurl", &NetworkConfig::GetKlServerUrl, "/async", ServiceHost);
    row("templateurl", &NetworkConfig::GetTemplateUrl, "/template/index.html", ServiceHost);
    // An empty path means that the address consists of scheme and host alone.
    row("helpurl", &NetworkConfig::GetHelpUrl, "", OtherComHost);
    row("imagesurl", &NetworkConfig::GetImagesUrl, "/images/", ServiceHost);
    row("feedbackurl", &NetworkConfig::GetFeedbackUrl, "/feedback/add.action?sysName=venderZentrova", OtherComHost);
    row("orderinfo", &NetworkConfig::GetOrderInfo, "/order/order_orderInfoPage.action", OtherComHost);
    row("notificationurl", &NetworkConfig::GetNotificationUrl, "/zentrova/appjson", ServiceHost);
    row("categoryattriburl", &NetworkConfig::GetCategoryAttribUrl, "/attrValue/attrValue_redirectVenderAttr.action", OtherComHost);
    row("wareurl", &NetworkConfig::GetWareUrl, "/onSaleWare/onSaleWare_viewProduct.action?wareId=", OtherComHost);
    row("wareitemurl", &NetworkConfig::GetWareItemUrl, "/%1.html", OtherComHost);
    row("webportalurl", &NetworkConfig::GetWebPortalUrl, "/appstore/index.html", ServiceHost);
    row("msgserverurl", &NetworkConfig::GetMsgServerUrl, "/message", ServiceHost);
    row("dotlogurl", &NetworkConfig::GetDotLogUrl, "", OtherComHost);
    row("zvserverurl", &NetworkConfig::GetZvServerUrl, "/zentrova/pluginjson", ServiceHost);
    row("isvtesturl", &NetworkConfig::GetIsvTestUrl, "/zentrova/nappjson", ServiceHost);
    row("shopinfourl", &NetworkConfig::GetShopInfoUrl, "/zentrova/shopinfosafjso", ServiceHost);
    row("kdlogurl", &NetworkConfig::GetKDLogUrl, "/zentrova/loggerjson", ServiceHost);
    row("timeserverurl", &NetworkConfig::GetTimeServerUrl, "/zentrova/timejson", ServiceHost);
    row("policyurl", &NetworkConfig::GetPolicyUrl, "/roleSubpin/queryRoleSubpinInfo.action?token=", OtherComHost);
    row("msgsubscribeurl", &NetworkConfig::GetMsgSubscribeUrl, "/message/messageSubPage.action?token=%1&platform=pc", OtherComHost);
    row("msgurl", &NetworkConfig::GetMsgUrl, "/zentrova/messagejson", ServiceHost);
    row("opserverurl", &NetworkConfig::GetOpServerUrl, "/zentrova/platform", ServiceHost);
    row("platformurl", &NetworkConfig::GetPlatformUrl, "/zentrova/platform", ServiceHost);
    // %1 takes the token and %2 the target address when GetLoginFreeUrl fills this template.
    row("redirecturl", &NetworkConfig::GetRedirectUrl, "/uc/nplogin?t=%1&ReturnUrl=%2", OtherComHost);
    row("pfapiserverurl", &NetworkConfig::GetPfApiServerUrl, "/zentrova/allapijson", ServiceHost);
    row("phoneverification", &NetworkConfig::GetPhoneVerificationUrl, "/zentrova/verifycode/login", ServiceHost);
    row("certurl", &NetworkConfig::GetCertUrl, "/zentrova/parameterhandle", ServiceHost);
    // The one default whose host ends in .net; switchFromDefaultsAndBack relies on it when it
    // expects the first switch to leave this address alone.
    row("skinurl", &NetworkConfig::GetSkinUrl, "/skin/pc/", ServiceNetHost);
    row("imgzoneurl", &NetworkConfig::GetImgZoneUrl, "/imgzone/", OtherComHost);
}

void tst_NetworkConfig::defaultsWithoutNetworkIni()
{
    QFETCH(Getter, getter);
    QFETCH(QString, pathAndQuery);
    QFETCH(int, hostKind);
    const QString value = (Config()->*getter)();
    const QString serviceHost = Host(Config()->GetLoginUrl());
    // Builds the expected address around the host found in it, so scheme, path and query are
    // checked here, and a stray port would show. The host itself is judged in the switch below.
    QCOMPARE(value, QStringLiteral("http://") + Host(value) + pathAndQuery);
    switch (hostKind) {
    case ServiceHost:
        QCOMPARE(Host(value), serviceHost);
        break;
    case ServiceNetHost:
        // chopped(4) takes off .com, so a login host a.com makes a.net the expected one.
        QCOMPARE(Host(value), serviceHost.chopped(4) + QStringLiteral(".net"));
        break;
    default:
        // Reached for OtherComHost, which must also differ from the service host, so that a row
        // filed under the wrong kind fails.
        QVERIFY(Host(value).endsWith(QStringLiteral(".com")));
        QVERIFY(Host(value) != serviceHost);
    }
    // The .net expectation above rests on this, since four characters are cut off without looking
    // at them.
    QVERIFY(serviceHost.endsWith(QStringLiteral(".com")));
}

void tst_NetworkConfig::defaultsDoNotCreateTheFile()
{
    NetworkConfig *config = Config();
    QVERIFY(config->GetType().isEmpty());
    QVERIFY(config->GetServerAddress().isEmpty());
    QVERIFY(config->GetPort().isEmpty());
    QVERIFY(config->GetUserName().isEmpty());
    QVERIFY(config->GetPassword().isEmpty());
    // A folder that does not exist gives an empty list as well; either way, reading the values has
    // written no file.
    QCOMPARE(QDir(m_dir->filePath(QStringLiteral("config"))).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
             QStringList());
}

void tst_NetworkConfig::fileOverridesDefaultsEvenWhenEmpty()
{
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("config")));
    {
        // The inner block destroys the writer before Config() reads the file for the first time.
        IniSetting ini(NetworkIni());
        ini.SetValue(QStringLiteral("login"), QStringLiteral("loginurl"), QStringLiteral("http://127.0.0.1:4000/login"));
        // A key that is present with an empty value still counts as set and hides the default.
        ini.SetValue(QStringLiteral("apiserver"), QStringLiteral("url"), QString());
        ini.SetValue(QStringLiteral("zeltrourl"), QStringLiteral("helpurl"), QStringLiteral("http://帮助.example/页"));
    }
    NetworkConfig *config = Config();
    QCOMPARE(config->GetLoginUrl(), QStringLiteral("http://127.0.0.1:4000/login"));
    QCOMPARE(config->GetApiServerUrl(), QString());
    QCOMPARE(config->GetHelpUrl(), QStringLiteral("http://帮助.example/页"));
    // msgurl is not in the file and keeps its default, so the file overrides key by key and not as
    // a whole.
    QVERIFY(config->GetMsgUrl().endsWith(QStringLiteral(".com/zentrova/messagejson")));
}

void tst_NetworkConfig::proxyFileIsRead()
{
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("config")));
    {
        IniSetting ini(m_dir->filePath(QStringLiteral("config/networkproxy.ini")));
        ini.SetValue(QStringLiteral("Proxy"), QStringLiteral("Type"), 3);
        ini.SetValue(QStringLiteral("Proxy"), QStringLiteral("ServerAddress"), QStringLiteral("10.0.0.8"));
        ini.SetValue(QStringLiteral("Proxy"), QStringLiteral("Port"), 3128);
        ini.SetValue(QStringLiteral("Proxy"), QStringLiteral("UserName"), QStringLiteral("代理用户"));
    }
    NetworkConfig *config = Config();
    // Type and Port were written as numbers and come back as text.
    QCOMPARE(config->GetType(), QStringLiteral("3"));
    QCOMPARE(config->GetServerAddress(), QStringLiteral("10.0.0.8"));
    QCOMPARE(config->GetPort(), QStringLiteral("3128"));
    QCOMPARE(config->GetUserName(), QStringLiteral("代理用户"));
    // The file has no Password, which gives an empty string and no error.
    QCOMPARE(config->GetPassword(), QString());
}

void tst_NetworkConfig::switchFromDefaultsAndBack()
{
    NetworkConfig *config = Config();
    const QString login = config->GetLoginUrl();
    const QString skin = config->GetSkinUrl();
    const QString redirect = config->GetRedirectUrl();

    config->ChangeEnvironment();
    QCOMPARE(config->GetLoginUrl(), QString(login).replace(QStringLiteral(".com"), QStringLiteral(".net")));
    QCOMPARE(config->GetRedirectUrl(), QString(redirect).replace(QStringLiteral(".com"), QStringLiteral(".net")));
    // The first switch goes towards .net as a whole. The skin address is there already, so it
    // stays as it is.
    QCOMPARE(config->GetSkinUrl(), skin);
    // With no network.ini to rewrite, the switch stays in memory and must not create the file.
    QVERIFY(!QFile::exists(NetworkIni()));

    config->ChangeEnvironment();
    QCOMPARE(config->GetLoginUrl(), login);
    QCOMPARE(config->GetRedirectUrl(), redirect);
    // The second switch is no undo: it turns every address towards .com, so the skin address ends
    // up different from where it started.
    QCOMPARE(config->GetSkinUrl(), QString(skin).replace(QStringLiteral(".net"), QStringLiteral(".com")));
    QVERIFY(!QFile::exists(NetworkIni()));
}

void tst_NetworkConfig::switchRewritesFileAndSurvivesRestart()
{
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("config")));
    // Read by none of the getters, this value shows what the switch does to the rest of the file.
    const QString note = QStringLiteral("联系 ops@zentrova.com");
    {
        IniSetting ini(NetworkIni());
        ini.SetValue(QStringLiteral("login"), QStringLiteral("loginurl"), QStringLiteral("http://login.zentrova.com/in"));
        ini.SetValue(QStringLiteral("apiserver"), QStringLiteral("msgurl"), QStringLiteral("http://msg.zentrova.com/m"));
        ini.SetValue(QStringLiteral("other"), QStringLiteral("note"), note);
    }
    // This first call to Config() loads the file written above, so it must come after the block.
    const QString defaultTime = Config()->GetTimeServerUrl();

    Config()->ChangeEnvironment();
    QCOMPARE(Config()->GetLoginUrl(), QStringLiteral("http://login.zentrova.net/in"));
    QCOMPARE(Config()->GetMsgUrl(), QStringLiteral("http://msg.zentrova.net/m"));
    // timeserverurl is not in the file, so its default is switched in memory only.
    QVERIFY(Config()->GetTimeServerUrl().contains(QStringLiteral(".net/")));

    IniSetting file(NetworkIni());
    QCOMPARE(file.GetValue(QStringLiteral("login"), QStringLiteral("loginurl")).toString(),
             QStringLiteral("http://login.zentrova.net/in"));
    // The switch rewrites .com in the values of the file, even under a key it has no address for.
    QCOMPARE(file.GetValue(QStringLiteral("other"), QStringLiteral("note")).toString(),
             QStringLiteral("联系 ops@zentrova.net"));
    // Defaults switched in memory are not added to the file.
    QVERIFY(!file.GetValue(QStringLiteral("apiserver"), QStringLiteral("timeserverurl")).isValid());
    QFile raw(NetworkIni());
    QVERIFY(raw.open(QIODevice::ReadOnly));
    // Looks at the bytes themselves: the Chinese text has to be stored as plain UTF-8, and escape
    // sequences would go unnoticed when read through IniSetting.
    QVERIFY(raw.readAll().contains(QStringLiteral("联系 ops@zentrova.net").toUtf8()));

    // After this restart msgurl is still switched, because the file holds it, while the time
    // server is back at its default, as its switch was never stored.
    NetworkConfig::DestroyInstance();
    QCOMPARE(Config()->GetMsgUrl(), QStringLiteral("http://msg.zentrova.net/m"));
    QCOMPARE(Config()->GetTimeServerUrl(), defaultTime);
}

void tst_NetworkConfig::inflationCap_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<qint64>("mebibytes");
    // A null string marks the row in which the test writes no setting at all.
    QTest::newRow("not set") << QString() << qint64(256);
    QTest::newRow("set") << QStringLiteral("64") << qint64(64);
    // Zero and text that is no number fall back to the default of 256 instead of giving a cap of
    // nothing.
    QTest::newRow("zero") << QStringLiteral("0") << qint64(256);
    QTest::newRow("not a number") << QStringLiteral("lots") << qint64(256);
    // Larger than a 32-bit integer can hold; the result is limited to 1024 MiB, which is
    // 1073741824 bytes.
    QTest::newRow("more than a reply can hold") << QStringLiteral("99999999999") << qint64(1024);
}

void tst_NetworkConfig::inflationCap()
{
    QFETCH(QString, value);
    QFETCH(qint64, mebibytes);
    QVERIFY(QDir().mkpath(m_dir->filePath(QStringLiteral("config"))));
    // The temporary writer is destroyed at the end of this statement, ahead of the first call to
    // Config().
    if (!value.isNull())
        IniSetting(NetworkIni()).SetValue(QStringLiteral("http"), QStringLiteral("maxinflatedmib"), value);
    // The setting counts mebibytes and the getter answers bytes: 64 becomes 67108864.
    QCOMPARE(Config()->GetMaxInflatedBytes(), mebibytes * 1024 * 1024);
}

void tst_NetworkConfig::loginFreeUrlCarriesTokenAndTargetWhole_data()
{
    QTest::addColumn<QByteArray>("token");
    QTest::addColumn<QString>("target");
    QTest::newRow("plain") << QByteArray("np123") << QStringLiteral("http://shop.zentrova.com/index.action");
    // Left unencoded, &ReturnUrl=evil would become a parameter of the outer address and #top its
    // fragment.
    QTest::newRow("query target") << QByteArray("np123")
                                  << QStringLiteral("http://shop.zentrova.com/a?x=1&ReturnUrl=evil#top");
    // Holds characters with a meaning of their own in a query, and a percent sign that begins no
    // complete escape.
    QTest::newRow("token with delimiters") << QByteArray("a&t=2+b%2") << QStringLiteral("https://cert.zentrova.com/");
    QTest::newRow("chinese target") << QByteArray("np") << QStringLiteral("http://shop.zentrova.com/新版本?q=店 铺");
}

// Whatever the token and the target hold, the hand-over page reads back exactly them.
void tst_NetworkConfig::loginFreeUrlCarriesTokenAndTargetWhole()
{
    QFETCH(QByteArray, token);
    QFETCH(QString, target);
    // Strict parsing rejects what the tolerant mode would quietly repair, such as the blank in the
    // last row, so the address must come fully encoded.
    const QUrl address(Config()->GetLoginFreeUrl(token, target), QUrl::StrictMode);
    QVERIFY2(address.isValid(), qPrintable(address.errorString()));
    QCOMPARE(address.adjusted(QUrl::RemoveQuery).toString(), QStringLiteral("http://passport.zentrova.com/uc/nplogin"));
    const QUrlQuery query(address);
    // A third item would mean that a delimiter inside the token or the target had split it.
    QCOMPARE(query.queryItems().size(), 2);
    // The default decoding leaves some escapes in place, so the values are compared fully decoded.
    QCOMPARE(query.queryItemValue(QStringLiteral("t"), QUrl::FullyDecoded), QString::fromLatin1(token));
    QCOMPARE(query.queryItemValue(QStringLiteral("ReturnUrl"), QUrl::FullyDecoded), target);
}

void tst_NetworkConfig::loginFreeUrlFollowsTheConfiguredTemplate()
{
    {
        IniSetting ini(NetworkIni());
        ini.SetValue(QStringLiteral("apiserver"), QStringLiteral("redirecturl"),
                     QStringLiteral("https://sso.example.net/go?to=%2&tk=%1"));
    }
    // Here %2 stands before %1, so the values must go by number and not by position. The token k/1
    // is encoded as k%2F1, whose own %2 must not be taken for the second placeholder.
    QCOMPARE(Config()->GetLoginFreeUrl("k/1", QStringLiteral("http://a/b?c=d")),
             QStringLiteral("https://sso.example.net/go?to=http%3A%2F%2Fa%2Fb%3Fc%3Dd&tk=k%2F1"));
}

QTEST_GUILESS_MAIN(tst_NetworkConfig)
#include "tst_NetworkConfig.moc"
