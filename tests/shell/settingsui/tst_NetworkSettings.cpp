/*
 * Tests the network settings page, alone and inside its dialog, against the real CAppSettings
 * singleton and a local fake proxy. Fill() plays the user by writing into the page's named
 * controls, while StoreProxy() writes the settings directly; the tests then compare page,
 * settings, target proxy and messages. For the connection test, the page's request travels through
 * the fake proxy to the fixture's gateway, whose answer is set per case. Settings and application
 * proxy are shared by the whole process, so init() puts both back to no proxy before each test.
 */
#include "LoginFixture.h"
#include "common/network/config/NetworkConfig.h"
#include "common/utils/IniSetting.h"
#include "settings/CAppSettings.h"
#include "shell/settingsui/NetworkSettingsDlg.h"
#include "shell/settingsui/SettingsNetworkPage.h"
#include "support/FakeHttpProxy.h"
#include "support/NamedChild.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkProxy>
#include <QPushButton>
#include <QtTest>

using Zentrova::mainframe::NetworkSettingsDlg;
using Zentrova::mainframe::SettingsNetworkPage;
using zentrova::settings::CAppSettings;
using Zentrova::test::FakeHttpProxy;
using Zentrova::test::FakeHttpResponse;
using Zentrova::test::LoginFixture;
using Zentrova::test::NamedChild;

namespace {

struct ProxyFields
{
    // Kept as int because the combo box looks its entries up by int data and the test tables use
    // an int column; StoreProxy() casts it back.
    int type;
    QString address;
    QString port;
    QString user;
    QString password;
};

// Fills the page's controls as the merchant would and marks them edited.
void Fill(SettingsNetworkPage *page, const ProxyFields &fields)
{
    auto *types = NamedChild<QComboBox>(page, "proxytype_ComBox");
    // The type is chosen before the texts are set because a switch to NoProxy empties the line
    // edits. findData() returns -1 for a type the box does not hold, which would leave nothing
    // selected.
    types->setCurrentIndex(types->findData(fields.type));
    NamedChild<QLineEdit>(page, "address_lineEdit")->setText(fields.address);
    NamedChild<QLineEdit>(page, "port_lineEdit")->setText(fields.port);
    NamedChild<QLineEdit>(page, "username_lineEdit")->setText(fields.user);
    NamedChild<QLineEdit>(page, "password_lineEdit")->setText(fields.password);
    // setText() and setCurrentIndex() do not emit Qt's signals for user input, such as textEdited
    // and activated, so the page is told about the edit directly.
    page->OnOptionChanged();
}

// Writes through the singleton and past any page, which serves both as a reset between tests and
// as a change made elsewhere while a page is open.
void StoreProxy(const ProxyFields &fields)
{
    CAppSettings &settings = CAppSettings::Instance();
    settings.SetNetworkProxyType(QNetworkProxy::ProxyType(fields.type));
    settings.SetProxyServerAddress(fields.address);
    settings.SetProxyServerPort(fields.port);
    settings.SetProxyUserName(fields.user);
    settings.SetProxyPassword(fields.password);
}

} // namespace

class tst_NetworkSettings : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void validation_data();
    void validation();
    void noProxyStoresEmptyFields();
    void showsValuesStoredElsewhere();
    void applyPutsTheProxyIntoTarget();
    void applyWithoutTarget();
    void invalidFieldsChangeNothing();
    void proxyTest_data();
    void proxyTest();
    void testLeavesTheApplicationProxyAlone();

private:
    // Members are destroyed in reverse order, so the proxy goes away before the gateway whose port
    // it forwards to.
    LoginFixture m_fixture;
    FakeHttpProxy m_proxy;
};

void tst_NetworkSettings::initTestCase()
{
    // The fixture has to start first: its gateway's port goes into both the proxy's upstream and
    // the configured url below.
    QVERIFY(m_fixture.Start());
    QVERIFY(m_proxy.Listen());
    // The test exchange goes to the gateway's host; a made-up name reaches it only through our proxy.
    m_proxy.SetUpstreamPort(m_fixture.Network().Gateway().Http().Port());
    Zentrova::utils::IniSetting(Zentrova::network::config::NetworkConfig::GetConfigFilePath())
        .SetValue(QStringLiteral("apiserver"), QStringLiteral("url"),
                  QStringLiteral("http://gw.zentrova.test:%1/url").arg(m_fixture.Network().Gateway().Http().Port()));
    // An instance created earlier could still hold the former url, so it is dropped after the file
    // has been written.
    Zentrova::network::config::NetworkConfig::DestroyInstance();
}

void tst_NetworkSettings::init()
{
    // Qt Test calls init() before each data row too, so a row that stored a proxy does not affect
    // the next. The checks for a refused Apply() rely on NoProxy being the stored type beforehand.
    StoreProxy({QNetworkProxy::NoProxy, QString(), QString(), QString(), QString()});
    QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::NoProxy));
}

void tst_NetworkSettings::validation_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("error");
    const int http = QNetworkProxy::HttpProxy;
    const int socks = QNetworkProxy::Socks5Proxy;
    // The port rows sit on both edges of the range: 0 and 65536 are refused, 65535 is accepted. An
    // empty error column means that Apply() is expected to succeed.
    QTest::newRow("port 0") << http << "10.0.0.8" << "0" << "" << "" << "服务器端口号错误！";
    QTest::newRow("port 65536") << http << "10.0.0.8" << "65536" << "" << "" << "服务器端口号错误！";
    QTest::newRow("port 65535") << http << "10.0.0.8" << "65535" << "" << "" << "";
    // Three spaces count as an empty address, so a check for zero length alone would not pass this
    // row.
    QTest::newRow("blank address") << socks << "   " << "1080" << "" << "" << "服务器地址为空！";
    // The credentials are not symmetric: a password needs a user name, but a user name may stand
    // without a password.
    QTest::newRow("password without user") << http << "proxy.lan" << "3128" << "" << "pw" << "用户名不能为空！";
    QTest::newRow("user without password") << socks << "proxy.lan" << "1080" << "zhang" << "" << "";
}

void tst_NetworkSettings::validation()
{
    QFETCH(int, type);
    QFETCH(QString, address);
    QFETCH(QString, port);
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(QString, error);
    SettingsNetworkPage page;
    QSignalSpy errors(&page, &SettingsNetworkPage::ErrorMsg);
    Fill(&page, {type, address, port, user, password});
    // The error column decides both outcomes: Apply() must return true exactly when the row names
    // no error.
    QCOMPARE(page.Apply(), error.isEmpty());
    if (!error.isEmpty()) {
        QCOMPARE(errors.count(), 1);
        QCOMPARE(errors.first().first().toString(), error);
        // The type is still the one set by init(), which shows that a refused Apply() did not
        // store the type the row had filled in.
        QCOMPARE(CAppSettings::Instance().GetNetworkProxyType(), QNetworkProxy::NoProxy);
        return;
    }
    QCOMPARE(int(CAppSettings::Instance().GetNetworkProxyType()), type);
    QCOMPARE(CAppSettings::Instance().GetProxyServerPort(), port);
    QCOMPARE(CAppSettings::Instance().GetProxyUserName(), user);
}

void tst_NetworkSettings::noProxyStoresEmptyFields()
{
    // Stored before the page is constructed, so the address found below shows that a new page
    // loads the current settings.
    StoreProxy({QNetworkProxy::HttpProxy, QStringLiteral("proxy.lan"), QStringLiteral("3128"),
                QStringLiteral("zhang"), QStringLiteral("pw")});
    SettingsNetworkPage page;
    QCOMPARE(NamedChild<QLineEdit>(&page, "address_lineEdit")->text(), QStringLiteral("proxy.lan"));
    auto *types = NamedChild<QComboBox>(&page, "proxytype_ComBox");
    // Selecting NoProxy has an immediate effect: the four line edits are emptied and disabled and
    // the test button is disabled, all before Apply() is called. Apply() then stores the emptied
    // fields, replacing the values stored above.
    types->setCurrentIndex(types->findData(int(QNetworkProxy::NoProxy)));
    for (const char *name : {"address_lineEdit", "port_lineEdit", "username_lineEdit", "password_lineEdit"}) {
        QVERIFY(NamedChild<QLineEdit>(&page, name)->text().isEmpty());
        QVERIFY(!NamedChild<QLineEdit>(&page, name)->isEnabled());
    }
    QVERIFY(!NamedChild<QPushButton>(&page, "testnetsetting_Btn")->isEnabled());
    QVERIFY(page.Apply());
    QCOMPARE(CAppSettings::Instance().GetProxyType(), CAppSettings::PROXY_NONE);
    QVERIFY(CAppSettings::Instance().GetProxyServerAddress().isEmpty());
    QVERIFY(CAppSettings::Instance().GetProxyPassword().isEmpty());
}

void tst_NetworkSettings::showsValuesStoredElsewhere()
{
    // The page exists before the settings change, so the values below can only have arrived by the
    // page following the settings while open. A page built after StoreProxy() would pass without
    // that link.
    SettingsNetworkPage page;
    QSignalSpy edited(&page, &SettingsNetworkPage::OptionsEdited);
    StoreProxy({QNetworkProxy::Socks5Proxy, QStringLiteral("socks.lan"), QStringLiteral("1080"), QString(),
                QString()});
    auto *types = NamedChild<QComboBox>(&page, "proxytype_ComBox");
    QCOMPARE(types->currentData().toInt(), int(QNetworkProxy::Socks5Proxy));
    QCOMPARE(NamedChild<QLineEdit>(&page, "address_lineEdit")->text(), QStringLiteral("socks.lan"));
    // The refresh must select an existing entry and not add another one to the list.
    QCOMPARE(types->count(), 3);
    // Showing stored values is no edit of the merchant's.
    QCOMPARE(edited.count(), 0);
}

void tst_NetworkSettings::applyPutsTheProxyIntoTarget()
{
    NetworkSettingsDlg dialog;
    QNetworkProxy target(QNetworkProxy::NoProxy);
    // The page gets a pointer to the caller's proxy and writes into that object when the settings
    // are applied, so the object has to exist at that moment.
    dialog.NetworkPage()->SetTargetProxy(&target);
    auto *ok = NamedChild<QPushButton>(&dialog, "m_pOKBtn");
    // OK starts disabled, becomes enabled through the edit made by Fill(), and is disabled again
    // after a successful save.
    QVERIFY(!ok->isEnabled());
    Fill(dialog.NetworkPage(), {QNetworkProxy::HttpProxy, QStringLiteral("10.1.2.3"), QStringLiteral("8080"),
                                QStringLiteral("li"), QStringLiteral("pw1")});
    QVERIFY(ok->isEnabled());
    ok->click();
    QCOMPARE(NamedChild<QLabel>(&dialog, "m_infoLabel")->text(), QStringLiteral("更改成功"));
    QVERIFY(!ok->isEnabled());
    QCOMPARE(target.type(), QNetworkProxy::HttpProxy);
    QCOMPARE(target.hostName(), QStringLiteral("10.1.2.3"));
    QCOMPARE(target.port(), quint16(8080));
    QCOMPARE(target.user(), QStringLiteral("li"));
    QCOMPARE(target.password(), QStringLiteral("pw1"));
    // QNetworkProxy's comparison covers type, host, port, user and password, so this one line
    // shows that the stored settings and the target agree.
    QCOMPARE(CAppSettings::Instance().CreateNetworkProxy(), target);
}

void tst_NetworkSettings::applyWithoutTarget()
{
    NetworkSettingsDlg dialog;
    Fill(dialog.NetworkPage(), {QNetworkProxy::HttpProxy, QStringLiteral("10.1.2.3"), QStringLiteral("8080"),
                                QString(), QString()});
    NamedChild<QPushButton>(&dialog, "m_pOKBtn")->click();
    // Without a target the values are still stored, but the success text seen in
    // applyPutsTheProxyIntoTarget() does not appear.
    QVERIFY(NamedChild<QLabel>(&dialog, "m_infoLabel")->text().isEmpty());
    QCOMPARE(CAppSettings::Instance().GetNetworkProxyType(), QNetworkProxy::HttpProxy);
}

void tst_NetworkSettings::invalidFieldsChangeNothing()
{
    NetworkSettingsDlg dialog;
    QNetworkProxy target(QNetworkProxy::NoProxy);
    dialog.NetworkPage()->SetTargetProxy(&target);
    // Type and port are valid and just the address is missing, so one bad field is enough to keep
    // both the target and the stored settings as they were.
    Fill(dialog.NetworkPage(), {QNetworkProxy::HttpProxy, QString(), QStringLiteral("8080"), QString(), QString()});
    NamedChild<QPushButton>(&dialog, "m_pOKBtn")->click();
    QCOMPARE(NamedChild<QLabel>(&dialog, "m_infoLabel")->text(),
             QStringLiteral("<font color=\"red\">服务器地址为空！</font>"));
    QCOMPARE(target.type(), QNetworkProxy::NoProxy);
    QCOMPARE(CAppSettings::Instance().GetProxyType(), CAppSettings::PROXY_NONE);
}

void tst_NetworkSettings::proxyTest_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("proxyAlive");
    QTest::addColumn<QString>("message");
    // Of the statuses listed, 204 alone means success. The 302 row shows that a redirect answer is
    // reported as a failure, with the same text as a 404 or a dead proxy.
    QTest::newRow("204") << 204 << true << "测试成功！";
    QTest::newRow("404") << 404 << true << "代理不可用或网络异常！";
    QTest::newRow("302") << 302 << true << "代理不可用或网络异常！";
    // The transport failure arrives as a finished exchange without an HTTP status.
    QTest::newRow("no proxy there") << 200 << false << "代理不可用或网络异常！";
}

void tst_NetworkSettings::proxyTest()
{
    QFETCH(int, status);
    QFETCH(bool, proxyAlive);
    QFETCH(QString, message);
    // The gateway is shared by all rows, so the route is set anew with the status of the current
    // one.
    m_fixture.Network().Gateway().Http().Route("POST", QStringLiteral("/"), FakeHttpResponse::Text("", status));
    const QNetworkProxy before(QNetworkProxy::NoProxy);
    SettingsNetworkPage page;
    QSignalSpy messages(&page, &SettingsNetworkPage::ErrorMsg);
    // A port where nobody listens stands for a proxy that is gone.
    const quint16 proxyPort = proxyAlive ? m_proxy.Port() : quint16(1);
    Fill(&page, {QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), QString::number(proxyPort), QString(),
                 QString()});
    // The proxy keeps its request list across rows, so the check is relative: with 2 requests seen
    // before, a live proxy must end at 3 and a dead one must stay at 2.
    const int seen = m_proxy.Requests().size();
    NamedChild<QPushButton>(&page, "testnetsetting_Btn")->click();
    // Checked right after the click, before the wait below lets the event loop run and deliver a
    // reply. The controls are locked during the exchange and released once the result message has
    // been sent.
    QVERIFY(!NamedChild<QComboBox>(&page, "proxytype_ComBox")->isEnabled());
    // The message arrives asynchronously, so this keeps processing events for up to 10 seconds
    // until the spy holds one message.
    QTRY_COMPARE_WITH_TIMEOUT(messages.count(), 1, 10000);
    QCOMPARE(messages.first().first().toString(), message);
    // Counting requests at the proxy shows that the exchange really took this way; a request sent
    // straight to the gateway would leave the count unchanged.
    QCOMPARE(m_proxy.Requests().size(), seen + (proxyAlive ? 1 : 0));
    QVERIFY(NamedChild<QComboBox>(&page, "proxytype_ComBox")->isEnabled());
    QCOMPARE(QNetworkProxy::applicationProxy(), before);
}

// Only the test's own exchange goes through the proxy under test.
void tst_NetworkSettings::testLeavesTheApplicationProxyAlone()
{
    m_fixture.Network().Gateway().Http().Route("POST", QStringLiteral("/"), FakeHttpResponse::Hold());
    {
        // The inner scope destroys the page once the proxy has seen the request, without waiting
        // for a result message. The second check after the scope therefore covers the page's
        // destruction as well as the running exchange.
        SettingsNetworkPage page;
        Fill(&page, {QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), QString::number(m_proxy.Port()), QString(),
                     QString()});
        const int seen = m_proxy.Requests().size();
        NamedChild<QPushButton>(&page, "testnetsetting_Btn")->click();
        // Without this wait the application proxy could be checked before the request had even
        // left the page.
        QVERIFY(m_proxy.WaitForRequests(seen + 1));
        QCOMPARE(QNetworkProxy::applicationProxy().type(), QNetworkProxy::NoProxy);
    }
    QCOMPARE(QNetworkProxy::applicationProxy().type(), QNetworkProxy::NoProxy);
}

// The pages are widgets and need a QApplication, which QTEST_MAIN creates in a program built with
// Qt Widgets.
QTEST_MAIN(tst_NetworkSettings)

#include "tst_NetworkSettings.moc"
