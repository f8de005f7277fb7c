/*
 * Exercises the application settings singleton against a real database inside a fixture directory.
 * Values are set through the public setters, then checked through the getters, the change signal
 * and the row actually stored. The singleton and its store are shared by every test here, so state
 * carries over: the first two tests need it unbound and then fresh, and later ones set the values
 * they depend on. A failed write is provoked with a database trigger, and the stored password is
 * inspected both as a field and as raw file bytes.
 */
#include "support/SettingsFixture.h"

#include "common/utils/SecretBox.h"
#include "settings/CAppSettings.h"

#include <QFile>
#include <QSignalSpy>
#include <QtTest>

#include <functional>
#include <sys/stat.h>

using zentrova::settings::CAppSettings;
using zentrova::settings::CAppSettingsBase;
using Zentrova::test::SettingsFixture;
using Zentrova::utils::SecretBox;

// Lets the enum travel through QVariant, which addColumn and QFETCH need for the proxy type
// columns.
Q_DECLARE_METATYPE(QNetworkProxy::ProxyType)

namespace {

CAppSettings &Settings()
{
    return CAppSettings::Instance();
}

// Maps a row's name to a call with a fixed sample value, because test data can carry a string more
// easily than a callable. An unknown name yields an empty function, and calling that throws, so
// each name in the data rows must match a key here.
std::function<bool()> Setter(const QString &name)
{
    const QMap<QString, std::function<bool()>> setters = {
        {QStringLiteral("auto run"), [] { return Settings().SetAutoRun(false); }},
        {QStringLiteral("type"), [] { return Settings().SetProxyType(CAppSettings::PROXY_SOCKS5); }},
        {QStringLiteral("network type"), [] { return Settings().SetNetworkProxyType(QNetworkProxy::HttpProxy); }},
        {QStringLiteral("address"), [] { return Settings().SetProxyServerAddress(QStringLiteral("proxy.lan")); }},
        {QStringLiteral("port"), [] { return Settings().SetProxyServerPort(QStringLiteral("3128")); }},
        {QStringLiteral("user"), [] { return Settings().SetProxyUserName(QStringLiteral("bob")); }},
        {QStringLiteral("password"), [] { return Settings().SetProxyPassword(QStringLiteral("pw")); }},
        {QStringLiteral("shop infos"), [] { return Settings().SetShowShopInfos(QStringLiteral("sales,orders")); }},
        {QStringLiteral("plugin"),
         [] { return Settings().SetPluginNewFeaturesShow(QStringLiteral("shown"), QStringLiteral("ware")); }},
    };
    return setters.value(name);
}

} // namespace

class tst_CAppSettings : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // The store is bound once per process: these two run before the others.
    void uninitialisedStoreRefusesWrites();
    void freshStoreGivesDefaults();
    void secondInitChangesNothing();
    void networkProxyType_data();
    void networkProxyType();
    void setNetworkProxyType_data();
    void setNetworkProxyType();
    void createNetworkProxy_data();
    void createNetworkProxy();
    void pluginFeaturesByKey();
    void successfulSetterAnnouncesOnce_data();
    void successfulSetterAnnouncesOnce();
    void failedWriteAnnouncesNothing();
    void proxyPasswordIsSealedInStore();

private:
    QString SettingsDbPath() const { return m_fixture.FilePath(QStringLiteral("system/settings.db")); }

    SettingsFixture m_fixture;
};

void tst_CAppSettings::initTestCase()
{
    QVERIFY(m_fixture.IsValid());
}

// Must run while the singleton has no store. The rejected provider value 7 has to leave it
// unbound, otherwise the next test could not bind the database and see defaults.
void tst_CAppSettings::uninitialisedStoreRefusesWrites()
{
    QSignalSpy spy(&Settings(), &CAppSettingsBase::signalSettingsChanged);
    QVERIFY(!Settings().InitAppSettings(static_cast<CAppSettingsBase::enumProviderType>(7)));
    QVERIFY(!Settings().SetProxyServerPort(QStringLiteral("8080")));
    // With no store to ask, the caller's fallback comes back.
    QCOMPARE(Settings().GetStrItem(QStringLiteral("Proxy"), QStringLiteral("Port"), QStringLiteral("none")),
             QStringLiteral("none"));
    QCOMPARE(spy.count(), 0);
    // Auto run is false before initialisation but true after binding a fresh store, so this also
    // shows that defaults are applied by the initialisation.
    QVERIFY(!Settings().GetAutoRun());
}

// Performs the one effective binding that the following tests rely on. It must come before any
// setter has written to the store, or the values would no longer be defaults.
void tst_CAppSettings::freshStoreGivesDefaults()
{
    QVERIFY(Settings().InitAppSettings(CAppSettingsBase::PROVIDER_DB));
    QVERIFY(QFile::exists(SettingsDbPath()));
    QVERIFY(Settings().GetAutoRun());
    QCOMPARE(Settings().GetProxyType(), CAppSettings::PROXY_NONE);
    QVERIFY(Settings().GetProxyServerAddress().isEmpty());
    QVERIFY(Settings().GetProxyServerPort().isEmpty());
    QVERIFY(Settings().GetProxyUserName().isEmpty());
    QVERIFY(Settings().GetProxyPassword().isEmpty());
    QCOMPARE(Settings().GetNetworkProxyType(), QNetworkProxy::NoProxy);
    QVERIFY(Settings().GetShowShopInfos().isEmpty());
}

void tst_CAppSettings::secondInitChangesNothing()
{
    // SetItem changes the stored value behind the cached one: the store now says 0 while the
    // getter still says true. If the second initialisation reloaded anything, GetAutoRun would
    // turn false below.
    QVERIFY(Settings().SetItem(QStringLiteral("General"), QStringLiteral("AutoRun"), 0));
    QVERIFY(Settings().InitAppSettings(CAppSettingsBase::PROVIDER_INI));
    QVERIFY(Settings().GetAutoRun());
    QVERIFY(!QFile::exists(m_fixture.FilePath(QStringLiteral("system/settings.ini"))));
    // Brings the stored value back in line with the cached one for the tests that follow.
    QVERIFY(Settings().SetAutoRun(true));
}

// A usable proxy needs a known type, an address and a port from 1 to 65535. Each failing row
// breaks just one of these: port 65536, for instance, has type 2 and a host, yet must give
// NoProxy.
void tst_CAppSettings::networkProxyType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("port");
    QTest::addColumn<QNetworkProxy::ProxyType>("expected");
    const QString host = QStringLiteral("10.1.2.3");
    QTest::newRow("http 8080") << 2 << host << "8080" << QNetworkProxy::HttpProxy;
    QTest::newRow("socks5 1080") << 1 << host << "1080" << QNetworkProxy::Socks5Proxy;
    QTest::newRow("lowest port") << 2 << host << "1" << QNetworkProxy::HttpProxy;
    QTest::newRow("highest port") << 2 << host << "65535" << QNetworkProxy::HttpProxy;
    QTest::newRow("port 0") << 2 << host << "0" << QNetworkProxy::NoProxy;
    QTest::newRow("port 65536") << 2 << host << "65536" << QNetworkProxy::NoProxy;
    QTest::newRow("port abc") << 2 << host << "abc" << QNetworkProxy::NoProxy;
    QTest::newRow("no address") << 2 << "" << "8080" << QNetworkProxy::NoProxy;
    QTest::newRow("no proxy type") << 0 << host << "8080" << QNetworkProxy::NoProxy;
    QTest::newRow("unknown type") << 7 << host << "8080" << QNetworkProxy::NoProxy;
}

void tst_CAppSettings::networkProxyType()
{
    QFETCH(int, type);
    QFETCH(QString, address);
    QFETCH(QString, port);
    QFETCH(QNetworkProxy::ProxyType, expected);
    // The cast lets the row with type 7 through the setter; the setter accepts it, and the value
    // is only turned into NoProxy when the Qt type is derived.
    QVERIFY(Settings().SetProxyType(static_cast<CAppSettings::enumProxyType>(type)));
    QVERIFY(Settings().SetProxyServerAddress(address));
    QVERIFY(Settings().SetProxyServerPort(port));
    QCOMPARE(Settings().GetNetworkProxyType(), expected);
    // The proxy object must follow the same decision as the type getter, so an unusable address or
    // port cannot end up in an active proxy.
    QCOMPARE(Settings().CreateNetworkProxy().type(), expected);
}

// Only SOCKS5 and HTTP have a stored counterpart among these rows, 1 and 2. The caching proxy type
// falls back to 0, the same value as no proxy.
void tst_CAppSettings::setNetworkProxyType_data()
{
    QTest::addColumn<QNetworkProxy::ProxyType>("type");
    QTest::addColumn<int>("stored");
    QTest::newRow("socks5") << QNetworkProxy::Socks5Proxy << 1;
    QTest::newRow("http") << QNetworkProxy::HttpProxy << 2;
    QTest::newRow("caching") << QNetworkProxy::HttpCachingProxy << 0;
    QTest::newRow("none") << QNetworkProxy::NoProxy << 0;
}

void tst_CAppSettings::setNetworkProxyType()
{
    QFETCH(QNetworkProxy::ProxyType, type);
    QFETCH(int, stored);
    QVERIFY(Settings().SetNetworkProxyType(type));
    QCOMPARE(int(Settings().GetProxyType()), stored);
    // Reads the row from the database file, so a value that was merely cached would not pass.
    QCOMPARE(SettingsFixture::StoredValue(SettingsDbPath(), QStringLiteral("Proxy"), QStringLiteral("Type")).toInt(),
             stored);
}

// There is no password column, because the test sets the same password for both rows. The first
// row therefore shows that a stored password is left out of the proxy when the user name is empty.
void tst_CAppSettings::createNetworkProxy_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("expectedUser");
    QTest::addColumn<QString>("expectedPassword");
    QTest::newRow("no user, no credentials") << "" << "" << "";
    QTest::newRow("user with password") << "bob" << "bob" << "p@ss";
}

void tst_CAppSettings::createNetworkProxy()
{
    QFETCH(QString, user);
    QFETCH(QString, expectedUser);
    QFETCH(QString, expectedPassword);
    QVERIFY(Settings().SetNetworkProxyType(QNetworkProxy::Socks5Proxy));
    QVERIFY(Settings().SetProxyServerAddress(QStringLiteral("proxy.lan")));
    QVERIFY(Settings().SetProxyServerPort(QStringLiteral("1080")));
    QVERIFY(Settings().SetProxyUserName(user));
    QVERIFY(Settings().SetProxyPassword(QStringLiteral("p@ss")));

    const QNetworkProxy proxy = Settings().CreateNetworkProxy();
    QCOMPARE(proxy.type(), QNetworkProxy::Socks5Proxy);
    QCOMPARE(proxy.hostName(), QStringLiteral("proxy.lan"));
    QCOMPARE(proxy.port(), quint16(1080));
    QCOMPARE(proxy.user(), expectedUser);
    QCOMPARE(proxy.password(), expectedPassword);
}

void tst_CAppSettings::pluginFeaturesByKey()
{
    QVERIFY(Settings().SetPluginNewFeaturesShow(QStringLiteral("v"), QStringLiteral("k")));
    // The second argument of the setter is the field name and the first its value, so the pair
    // ("v", "k") is stored as field k with value v.
    QCOMPARE(SettingsFixture::StoredValue(SettingsDbPath(), QStringLiteral("Plugin"), QStringLiteral("k")).toString(),
             QStringLiteral("v"));
    QCOMPARE(Settings().GetPluginNewFeaturesShow(QStringLiteral("k")), QStringLiteral("v"));
    QVERIFY(Settings().GetPluginNewFeaturesShow(QStringLiteral("other")).isEmpty());
}

void tst_CAppSettings::successfulSetterAnnouncesOnce_data()
{
    QTest::addColumn<QString>("setter");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("field");
    QTest::newRow("auto run") << "auto run" << "General" << "AutoRun";
    QTest::newRow("type") << "type" << "Proxy" << "Type";
    QTest::newRow("network type") << "network type" << "Proxy" << "Type";
    QTest::newRow("address") << "address" << "Proxy" << "ServerAddress";
    QTest::newRow("port") << "port" << "Proxy" << "Port";
    QTest::newRow("user") << "user" << "Proxy" << "UserName";
    QTest::newRow("password") << "password" << "Proxy" << "Password";
    QTest::newRow("shop infos") << "shop infos" << "General" << "ShowShopInfos";
    // Here the field announced is the caller's key, not a fixed name: the setter passes "ware" as
    // key.
    QTest::newRow("plugin") << "plugin" << "Plugin" << "ware";
}

void tst_CAppSettings::successfulSetterAnnouncesOnce()
{
    QFETCH(QString, setter);
    QFETCH(QString, section);
    QFETCH(QString, field);
    // The spy is created after earlier rows have run, so it counts the signals of this one call
    // only.
    QSignalSpy spy(&Settings(), &CAppSettingsBase::signalSettingsChanged);
    QVERIFY(Setter(setter)());
    QCOMPARE(spy.count(), 1);
    // Arguments are compared in order, section first and field second. "type" and "network type"
    // must both announce Proxy/Type, as they write the same entry.
    QCOMPARE(spy.at(0), QVariantList({section, field}));
}

void tst_CAppSettings::failedWriteAnnouncesNothing()
{
    // Puts a known value in the store first, so that the refused write has something to leave
    // untouched.
    QVERIFY(Settings().SetProxyServerPort(QStringLiteral("8080")));
    // The trigger aborts each insert into the settings table, which makes a write fail inside the
    // database while the connection stays usable.
    QVERIFY(SettingsFixture::Exec(SettingsDbPath(),
                                  QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON settings "
                                                 "BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    QSignalSpy spy(&Settings(), &CAppSettingsBase::signalSettingsChanged);
    // The result is kept in a variable instead of being verified at once: a failing QVERIFY
    // returns from the function, and the trigger would then stay and break the later tests.
    const bool written = Settings().SetProxyServerPort(QStringLiteral("9090"));
    QVERIFY(SettingsFixture::Exec(SettingsDbPath(), QStringLiteral("DROP TRIGGER refuse")));

    QVERIFY(!written);
    QCOMPARE(spy.count(), 0);
    // After a failed write the two copies differ: the getter returns 9090 for this process, while
    // the store still holds 8080.
    QCOMPARE(Settings().GetProxyServerPort(), QStringLiteral("9090"));
    QCOMPARE(SettingsFixture::StoredValue(SettingsDbPath(), QStringLiteral("Proxy"), QStringLiteral("Port")).toString(),
             QStringLiteral("8080"));
}

void tst_CAppSettings::proxyPasswordIsSealedInStore()
{
    // Mixes ASCII with Chinese characters, so a lossy conversion on the way through sealing would
    // show in the comparisons.
    const QString typed = QStringLiteral("S3cret-代理");
    QVERIFY(Settings().SetProxyPassword(typed));
    QCOMPARE(Settings().GetProxyPassword(), typed);

    const QString stored =
        SettingsFixture::StoredValue(SettingsDbPath(), QStringLiteral("Proxy"), QStringLiteral("Password")).toString();
    QVERIFY(SecretBox::IsSealedText(stored));
    QFile file(SettingsDbPath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Scans the whole file, not just the field, so a clear copy elsewhere in it would be found
    // too. The ASCII part is enough to spot text kept as UTF-8.
    QVERIFY(!file.readAll().contains(QByteArrayLiteral("S3cret")));

    QString opened;
    // Opens the stored text independently of the settings class, proving that it is the typed
    // password and not merely something with the sealed form.
    QVERIFY(SecretBox::ForCurrentUser().OpenText(stored, opened));
    QCOMPARE(opened, typed);
    struct stat st;
    QCOMPARE(::stat(QFile::encodeName(m_fixture.KeyFilePath()).constData(), &st), 0);
    // The mask drops the file type bits from st_mode. 0600 leaves reading and writing to the owner
    // and nothing to group or others.
    QCOMPARE(int(st.st_mode & 0777), 0600);
}

QTEST_GUILESS_MAIN(tst_CAppSettings)
#include "tst_CAppSettings.moc"
