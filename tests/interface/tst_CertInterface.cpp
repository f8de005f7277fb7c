/*
 * Follows ZVCertInterface through a certificate check and pins down where each failure stops it.
 * The check asks the service for the switch, then for the certificate list, lets filterAndSign()
 * in the loaded page return a serial number and a signature, and sends these to the service for a
 * verdict. Tests count the calls per method to see how far a check went. init() starts each test
 * with the shipped page and an installed, enrolled certificate, and a test then spoils one part.
 * The page address has to be set before a view is built, because building it starts the load.
 */
#include "support/LogCapture.h"
#include "CertFixture.h"
#include "common/utils/ZLog.h"
#include "interface/ZVCertInterface.h"
#include "interface/control/CertStore.h"
#include "support/FakeApiCall.h"
#include "support/FakeServiceServer.h"

#include <QWebFrame>
#include <QWebPage>
#include <QtTest>

using Zentrova::Interface::CertStore;
using Zentrova::Plugin::request::ZVCertInterface;
using Zentrova::test::CertFixture;
using Zentrova::test::FakeCertService;

namespace {

// Test pages reach the real control as the shipped page does.
const char kPageUsingControl[] = "function checkInstall() { return zvCertControl.isInstalled(); }\n";

} // namespace

// The certificate check from the switch to the server's verdict, with the
// certificate page, its control and the merchant's key on this machine.
class tst_CertInterface : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void switchOffNeedsNoPage();
    void noCertificateInstalled();
    void emptyListFails();
    void goodSignaturePasses();
    void scriptResults_data();
    void scriptResults();
    void failedPageLoad_data();
    void failedPageLoad();
    void remotePageGetsNoControl();
    void destroyedWhileLoadingHearsNothing();
    void scriptValuesStayText();
    void secretsStayOutOfLog();

private:
    // Counts from the last ClearCalls(), so calls made by earlier tests or rows are not included.
    int CallsOf(const QByteArray &method) { return m_fixture.Server().CallsOf(method).size(); }

    CertFixture m_fixture;
};

void tst_CertInterface::initTestCase()
{
    QVERIFY(m_fixture.Start());
}

// Order matters: InstallAndEnrol() installs into the folder made by UseEmptyStore() and enrols
// with the service made by ResetCertService(). Resetting either one afterwards would lose its
// half.
void tst_CertInterface::init()
{
    m_fixture.Server().ClearCalls();
    m_fixture.ResetCertService();
    m_fixture.SetCertSetting(QStringLiteral("pageurl"), QStringLiteral("qrc:/page/cert/cert.html"));
    QVERIFY(m_fixture.UseEmptyStore());
    QVERIFY(m_fixture.InstallAndEnrol());
}

void tst_CertInterface::switchOffNeedsNoPage()
{
    // The value carries its own quotes here, while tst_CertExports.cpp sets a bare false; both
    // forms have to turn the protection off.
    m_fixture.Certs().SetSwitchValue("\"false\"");
    // A page that never loads: the check must not wait for it.
    m_fixture.Server().Http().Route("GET", QStringLiteral("/never.html"), Zentrova::test::FakeHttpResponse::Hold());
    m_fixture.SetCertSetting(QStringLiteral("pageurl"), m_fixture.Server().Http().Url(QStringLiteral("/never.html")));

    ZVCertInterface view;
    QVERIFY(view.CertCheck());
    QCOMPARE(CallsOf(FakeCertService::SwitchMethod), 1);
    // The switch query is the sole call, so neither the list nor a verdict was requested.
    QCOMPARE(m_fixture.Server().Calls().size(), 1);
}

void tst_CertInterface::noCertificateInstalled()
{
    // Drops the key installed by init() while the service still lists its certificate, so the
    // check has to stop on the local side.
    QVERIFY(m_fixture.UseEmptyStore());
    ZVCertInterface view;
    QVERIFY(!view.CheckInstalled());
    QVERIFY(!view.CertCheck());
    QCOMPARE(CallsOf(FakeCertService::ListMethod), 0);
}

// The reverse of noCertificateInstalled(): the key is on this machine but the service lists
// nothing. The list is fetched once, and with no certificate to sign for, no verdict is requested.
void tst_CertInterface::emptyListFails()
{
    m_fixture.Certs().ClearEnrolled();
    ZVCertInterface view;
    QVERIFY(!view.CertCheck());
    QCOMPARE(CallsOf(FakeCertService::ListMethod), 1);
    QCOMPARE(CallsOf(FakeCertService::CheckMethod), 0);
}

void tst_CertInterface::goodSignaturePasses()
{
    ZVCertInterface view;
    QVERIFY(view.CheckInstalled());
    QVERIFY(view.CertCheck());
    // Without a recorded call value(0) yields a default entry, and the comparisons below fail
    // instead of reading out of range.
    const QVariantMap sent = m_fixture.Server().CallsOf(FakeCertService::CheckMethod).value(0).ParamJsonObject();
    QCOMPARE(sent.value(QStringLiteral("oriToSign")).toString(), CertFixture::Challenge());
    QCOMPARE(sent.value(QStringLiteral("serialNumber")).toString(), CertStore().SerialNumber());
}

// A usable script result is an array of exactly two strings, serial number and signature. The
// checks column tells who rejects a result: 1 when its form is right and the service turns it
// down, 0 when it is dropped before being sent. For example, [serial, sign('other')] has two
// strings and reaches the service, while [1, 2] has the right length but the wrong types.
void tst_CertInterface::scriptResults_data()
{
    QTest::addColumn<QByteArray>("filterAndSign");
    QTest::addColumn<int>("checks");

    const QByteArray serial = "zvCertControl.serialNumber()";
    QTest::newRow("signature over other data")
        << "return [" + serial + ", zvCertControl.sign('other')];" << 1;
    QTest::newRow("garbage signature") << "return [" + serial + ", 'MEUCIQDn9wAAAA==' ];" << 1;
    QTest::newRow("one string") << "return [" + serial + "];" << 0;
    QTest::newRow("three strings") << "return [" + serial + ", zvCertControl.sign(challenge), 'x'];" << 0;
    QTest::newRow("numbers") << QByteArray("return [1, 2];") << 0;
    QTest::newRow("nothing") << QByteArray("return;") << 0;
    QTest::newRow("script error") << QByteArray("throw new Error('no control');") << 0;
}

void tst_CertInterface::scriptResults()
{
    QFETCH(QByteArray, filterAndSign);
    QFETCH(int, checks);
    // The row's text becomes the body of filterAndSign(), closed by the final brace. A page from
    // the application folder is given the control, so the rows can call zvCertControl.
    m_fixture.SetCertSetting(QStringLiteral("pageurl"),
                             m_fixture.WriteLocalPage(QStringLiteral("results.html"),
                                                      kPageUsingControl + QByteArray("function filterAndSign(challenge, list) {")
                                                          + filterAndSign + '}'));
    ZVCertInterface view;
    QVERIFY(!view.CertCheck());
    QCOMPARE(CallsOf(FakeCertService::CheckMethod), checks);
}

void tst_CertInterface::failedPageLoad_data()
{
    QTest::addColumn<QString>("pageUrl");
    QTest::newRow("refused connection") << QStringLiteral("http://127.0.0.1:1/page/cert/cert.html");
    QTest::newRow("missing file") << QStringLiteral("file:///nonexistent/zentrova/cert.html");
    QTest::newRow("missing resource") << QStringLiteral("qrc:/page/cert/missing.html");
}

void tst_CertInterface::failedPageLoad()
{
    QFETCH(QString, pageUrl);
    m_fixture.SetCertSetting(QStringLiteral("pageurl"), pageUrl);
    {
        // A view of its own, so that CheckInstalled() and CertCheck() each meet a failed load on a
        // fresh view and neither profits from the other's waiting.
        ZVCertInterface view;
        QVERIFY(!view.CheckInstalled());
    }
    ZVCertInterface view;
    QVERIFY(!view.CertCheck());
    QCOMPARE(CallsOf(FakeCertService::ListMethod), 0);
}

void tst_CertInterface::remotePageGetsNoControl()
{
    // typeof keeps a missing control from raising an error, so the function itself answers false.
    // A certificate is installed by init(), so an answer of true would mean that the remote page
    // had reached the control.
    const QByteArray page = "<html><head><script>function checkInstall() {"
                            " return typeof zvCertControl !== 'undefined' && zvCertControl.isInstalled(); }"
                            "</script></head><body></body></html>";
    m_fixture.SetCertSetting(QStringLiteral("pageurl"), m_fixture.ServePage(QStringLiteral("/remote.html"), page));
    ZVCertInterface view;
    QVERIFY(!view.CheckInstalled());
}

// A view dropped while its page still loads hears nothing of the load that
// its own destruction cuts off.
void tst_CertInterface::destroyedWhileLoadingHearsNothing()
{
    m_fixture.Server().Http().Route("GET", "/held.html", Zentrova::test::FakeHttpResponse::Hold());
    m_fixture.SetCertSetting(QStringLiteral("pageurl"), m_fixture.Server().Http().Url(QStringLiteral("/held.html")));
    auto *view = new ZVCertInterface;
    int finished = 0;
    // The counter is captured by reference and outlives the view, which is deleted within this
    // function.
    connect(view, &ZVCertInterface::initFinished, [&finished] { ++finished; });
    // Runs the event loop until the request reaches the server, so the view is deleted in the
    // middle of a load and not before it began.
    QTRY_COMPARE(m_fixture.Server().Http().RequestsTo(QStringLiteral("/held.html")).size(), 1);
    delete view;
    QCOMPARE(finished, 0);
}

// The challenge and list are passed into the page's script, so quotes, backslashes and line breaks
// must arrive as text and not end a literal early. U+2028 is included because older JavaScript
// engines treat it as a line end inside a string.
void tst_CertInterface::scriptValuesStayText()
{
    const QString list = QStringLiteral("A\"B'C\\D\nE\u2028F</script>");
    m_fixture.Server().On(FakeCertService::ListMethod,
                          FakeCertService::CarReply("\"code\":0,\"status\":\"01\",\"msg\":\"A\\\"B'C\\\\D\\nE\\u2028F</script>\""));
    m_fixture.SetCertSetting(QStringLiteral("pageurl"),
                             m_fixture.WriteLocalPage(QStringLiteral("echo.html"),
                                                      kPageUsingControl
                                                          + QByteArray("function filterAndSign(challenge, list) {"
                                                                       " window.seen = [challenge, list]; return []; }")));
    // The empty array returned by the page fails the check, but window.seen stays readable as long
    // as this view lives.
    ZVCertInterface view;
    QVERIFY(!view.CertCheck());
    const QVariantList seen = view.page()->mainFrame()->evaluateJavaScript(QStringLiteral("window.seen")).toList();
    QCOMPARE(seen.value(0).toString(), CertFixture::Challenge());
    QCOMPARE(seen.value(1).toString(), list);
}

void tst_CertInterface::secretsStayOutOfLog()
{
    Zentrova::test::LogCapture log;
    QVERIFY(log.IsValid());
    // Two certificates listed: the list as a whole must stay out of the log.
    QTemporaryDir otherHome;
    QString error;
    // Given an explicit folder, this store creates a second certificate without touching the
    // merchant's own under XDG_DATA_HOME.
    QVERIFY(CertStore(otherHome.path()).Install(error));
    QFile other(CertStore(otherHome.path()).CertificatePath());
    QVERIFY(other.open(QIODevice::ReadOnly));
    QVERIFY(m_fixture.Certs().Enrol(other.readAll()));

    ZVCertInterface view;
    // With two certificates listed, the check passes only if the page signs for the one whose key
    // is installed here.
    QVERIFY(view.CertCheck());
    const QVariantMap sent = m_fixture.Server().CallsOf(FakeCertService::CheckMethod).value(0).ParamJsonObject();

    const QByteArray text = log.Text();
    // Proves that the capture recorded this check; on an empty log the absence tests below would
    // tell nothing.
    QVERIFY(text.contains("证书有效性校验结果：1"));
    QVERIFY(!text.contains(CertFixture::Challenge().toLatin1()));
    QVERIFY(!text.contains(sent.value(QStringLiteral("signedData")).toString().toLatin1()));
    QVERIFY(!text.contains(m_fixture.Certs().CertList().toLatin1()));
    QVERIFY(!text.contains(CertFixture::Token));
}

// Creates the application object, which has to exist before the web views are built.
QTEST_MAIN(tst_CertInterface)

#include "tst_CertInterface.moc"
