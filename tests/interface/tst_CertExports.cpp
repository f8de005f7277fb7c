/*
 * Runs the certificate library's exported calls against fake servers while scripted answers
 * operate the dialogs they open. One CertFixture serves the whole class: initTestCase() starts it
 * and writes the addresses, and init() restores the service, store, installer route and digest
 * before each test or data row. A test queues its answers in ModalAnswers before the blocking
 * call, since the dialogs are answered while that call runs. Afterwards it compares the answers
 * left over, the texts seen and the requests counted, which shows the path taken as well as the
 * result.
 */
#include "CertFixture.h"
#include "interface/CertExports.h"
#include "common/network/config/AppPaths.h"
#include "interface/control/CertStore.h"
#include "common/network/config/NetworkConfig.h"
#include "common/utils/IniSetting.h"
#include "support/FakeApiCall.h"
#include "support/FakeServiceServer.h"
#include "support/ModalAnswers.h"
#include "support/TestPaths.h"

#include <QCryptographicHash>
#include <QDir>
#include <QMessageBox>
#include <QUrlQuery>
#include <QWebView>
#include <QtTest>

using namespace Zentrova::Interface;
using Zentrova::test::CertFixture;
using Zentrova::test::FakeApiReply;
using Zentrova::test::FakeCertService;
using Zentrova::test::FakeHttpResponse;
using Zentrova::test::ModalAnswers;

namespace {

const QString kInstallerPath = QStringLiteral("/securityCert/QXCert.exe");
const QString kRetryText = QStringLiteral("数字证书控件安装失败，是否重试？");
const QString kConfirmText = QStringLiteral("数字证书控件已下载，是否立即安装？");

// An unreadable program gives an empty array, which initTestCase() rejects before a test could
// serve it as the installer.
QByteArray InstallerBytes()
{
    QFile program(QDir(Zentrova::test::AppDir()).filePath(QStringLiteral("QXCert")));
    return program.open(QIODevice::ReadOnly) ? program.readAll() : QByteArray();
}

// Index 0 is the first dialog. For an index past the last dialog seen, value() yields an empty
// entry, so a dialog that did not appear fails the check instead of reading out of range.
bool SeenText(const ModalAnswers &answers, int index, const QString &text)
{
    return answers.Seen().value(index).contains(text);
}

} // namespace

// QtTest keeps data columns as QVariant values, so the response type used by failedDownload_data()
// has to be declared as a metatype, and at global scope.
Q_DECLARE_METATYPE(FakeHttpResponse)

// The library's exports with their dialogs answered as a merchant would, the
// installer served by the fake static host and run for real.
class tst_CertExports : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void currentCheckWithProtectionOff();
    void tempFolderIsPrivate();
    void openCertPlugin_data();
    void openCertPlugin();
    void downloadReplacesStaleFile();
    void failedDownload_data();
    void failedDownload();
    void installChecksDigestAndAsks_data();
    void installChecksDigestAndAsks();
    void unverifiedInstallerIsRefused_data();
    void unverifiedInstallerIsRefused();
    void declinedInstallRunsNothing();
    void installedControlDownloadsNothing();
    void retryFindsControlInstalled();
    void failedTokenOpensNoPage();

private:
    // Counts from the last ClearRequests(), which init() calls, so a test sees just its own
    // downloads.
    int InstallerDownloads() { return m_fixture.Server().Http().RequestsTo(kInstallerPath).size(); }
    // Plain concatenation works because the folder path ends in a separator, as
    // tempFolderIsPrivate() checks.
    QString TempInstaller() const { return Zentrova::network::config::GetTempDirPath() + QStringLiteral("QXCert.exe"); }
    void ServeInstaller(const QByteArray &bytes);
    void SetInstallerDigest(const QByteArray &bytes);
    // The enrolment page as the merchant uses it: the installed certificate gets enrolled.
    ModalAnswers::Answer EnrolOnPage();

    CertFixture m_fixture;
    QByteArray m_installer;
    QStringList m_pageUrls;
};

void tst_CertExports::initTestCase()
{
    QVERIFY(m_fixture.Start());
    m_installer = InstallerBytes();
    QVERIFY(!m_installer.isEmpty());

    auto &http = m_fixture.Server().Http();
    // The token goes in for %1 and the return address for %2; installChecksDigestAndAsks() reads
    // both back from the opened page's url.
    const QString passport = http.Url(QStringLiteral("/uc/nplogin")) + QStringLiteral("?t=%1&ReturnUrl=%2");
    Zentrova::utils::IniSetting(Zentrova::network::config::NetworkConfig::GetConfigFilePath())
        .SetValue(QStringLiteral("apiserver"), QStringLiteral("redirecturl"), passport);
    // Dropped after the setting is written, so the next instance is created with the new address
    // already in the file.
    Zentrova::network::config::NetworkConfig::DestroyInstance();
    m_fixture.ServePage(QStringLiteral("/uc/nplogin"), "<html><body>passport</body></html>");
    m_fixture.SetCertSetting(QStringLiteral("enrollurl"), http.Url(QStringLiteral("/enroll/toEnroll")));
    m_fixture.SetCertSetting(QStringLiteral("installerurl"), http.Url(kInstallerPath));
}

// Data rows pass through here too, so a route, digest or reply that a test replaces does not reach
// the next row.
void tst_CertExports::init()
{
    m_fixture.Server().ClearCalls();
    m_fixture.Server().Http().ClearRequests();
    m_fixture.ResetCertService();
    // The token holds '&' and '=' on purpose: put into a url unescaped, it would split into two
    // query items.
    m_fixture.Server().On("zentrova.nptoken.get",
                          FakeApiReply::Response("zentrova.nptoken.get_response", "{\"code\":0,\"nptoken\":\"np&t=1\"}"));
    m_pageUrls.clear();
    QVERIFY(m_fixture.UseEmptyStore());
    // A download left by an earlier test must not pass for one made by the next.
    QFile::remove(TempInstaller());
    ServeInstaller(m_installer);
    SetInstallerDigest(m_installer);
}

void tst_CertExports::ServeInstaller(const QByteArray &bytes)
{
    FakeHttpResponse response;
    response.body = bytes;
    response.SetHeader("Content-Type", "application/octet-stream");
    m_fixture.Server().Http().Route("GET", kInstallerPath, response);
}

void tst_CertExports::SetInstallerDigest(const QByteArray &bytes)
{
    m_fixture.SetCertSetting(QStringLiteral("installersha256"),
                             QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex()));
}

// The callback runs inside the page dialog. It notes the url first, so m_pageUrls also tells how
// many pages were opened, and then enrols, which lets a certificate check made after the page
// closes succeed.
ModalAnswers::Answer tst_CertExports::EnrolOnPage()
{
    return ModalAnswers::ClosePage([this](QWebView *view) {
        m_pageUrls.append(view->url().toString());
        m_fixture.EnrolInstalled();
    });
}

// init() leaves the store empty, so the switch alone decides: off passes without a certificate, on
// fails for lack of one.
void tst_CertExports::currentCheckWithProtectionOff()
{
    m_fixture.Certs().SetSwitchValue("false");
    QVERIFY(CurrentCertCheck());
    m_fixture.Certs().SetSwitchValue("true");
    QVERIFY(!CurrentCertCheck());
}

void tst_CertExports::tempFolderIsPrivate()
{
    const QString folder = QDir(m_fixture.Env().AppDir()).filePath(QStringLiteral("temp"));
    QVERIFY(QDir().mkpath(folder));
    // The folder exists and is open to everyone before the library is asked for it, so the test
    // covers tightening an existing folder, not just creating a private one.
    QVERIFY(QFile::setPermissions(folder, QFileDevice::Permissions(0x7777)));
    QCOMPARE(Zentrova::network::config::GetTempDirPath(), folder + QDir::separator());
    // The mask leaves out the 0x0700 group, Qt's bits for the current user, which repeat the
    // owner's bits here. A folder of mode 0700 reads as 0x7700, and 0x7700 & 0x7077 gives 0x7000,
    // the three owner flags.
    QCOMPARE(QFile::permissions(folder) & QFileDevice::Permissions(0x7077),
             QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void tst_CertExports::openCertPlugin_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<bool>("ok");
    QTest::newRow("exit 0") << QStringLiteral("/bin/true") << true;
    QTest::newRow("exit 1") << QStringLiteral("/bin/false") << false;
    QTest::newRow("missing") << QStringLiteral("/nonexistent/QXCert.exe") << false;
}

// Success means the program started and ended with exit code 0; a program that cannot be started
// counts as a failure too.
void tst_CertExports::openCertPlugin()
{
    QFETCH(QString, program);
    QFETCH(bool, ok);
    QCOMPARE(OpenCertPlugin(program), ok);
}

void tst_CertExports::downloadReplacesStaleFile()
{
    QString path = TempInstaller();
    QFile stale(path);
    QVERIFY(stale.open(QIODevice::WriteOnly));
    stale.write("stale");
    // Closing flushes the old content to disk, so the download really meets an existing file.
    stale.close();

    ModalAnswers answers;
    answers.Then(ModalAnswers::FinishDownload());
    QVERIFY(DownLoadCertPlugin(path, nullptr));
    QCOMPARE(answers.Pending(), 0);
    QVERIFY(SeenText(answers, 0, QStringLiteral("下载数字证书控件")));
    QFile downloaded(path);
    QVERIFY(downloaded.open(QIODevice::ReadOnly));
    QCOMPARE(downloaded.readAll(), m_installer);
}

void tst_CertExports::failedDownload_data()
{
    QTest::addColumn<FakeHttpResponse>("response");
    QTest::addColumn<bool>("cancel");
    QTest::newRow("404") << FakeHttpResponse::Text("missing", 404) << false;
    QTest::newRow("cancelled") << FakeHttpResponse::Hold() << true;
}

// Both rows begin with an old file at the target path. It has to be gone after the failure, or a
// caller could take it for the installer just requested.
void tst_CertExports::failedDownload()
{
    QFETCH(FakeHttpResponse, response);
    QFETCH(bool, cancel);
    // Takes the place of the good installer route that init() set up.
    m_fixture.Server().Http().Route("GET", kInstallerPath, response);
    QString path = TempInstaller();
    QFile stale(path);
    QVERIFY(stale.open(QIODevice::WriteOnly));
    stale.write("stale");
    stale.close();

    ModalAnswers answers;
    answers.Then(cancel ? ModalAnswers::CancelDownload(m_fixture.Server().Http(), kInstallerPath)
                        : ModalAnswers::FinishDownload());
    QVERIFY(!DownLoadCertPlugin(path, nullptr));
    QCOMPARE(answers.Pending(), 0);
    QVERIFY(!QFile::exists(path));
}

// initTestCase() has already run when QtTest asks for the rows, so m_installer is filled and can
// be hashed here.
void tst_CertExports::installChecksDigestAndAsks_data()
{
    QTest::addColumn<QString>("digest");
    const QString sha256 = QString::fromLatin1(QCryptographicHash::hash(m_installer, QCryptographicHash::Sha256).toHex());
    QTest::newRow("digest configured") << sha256;
    // Hex digits may be configured in either case and must match the same file.
    QTest::newRow("upper-case digest") << sha256.toUpper();
}

void tst_CertExports::installChecksDigestAndAsks()
{
    QFETCH(QString, digest);
    m_fixture.SetCertSetting(QStringLiteral("installersha256"), digest);
    ModalAnswers answers;
    // The order is the flow itself: download dialog 0, confirmation 1, enrolment page 2. The
    // second answer lets the installer run, and the third enrols what it installed.
    answers.Then(ModalAnswers::FinishDownload()).Then(ModalAnswers::Click(QMessageBox::Yes)).Then(EnrolOnPage());
    QVERIFY(InstallPluginAndCert(nullptr));
    QCOMPARE(answers.Pending(), 0);
    QVERIFY(SeenText(answers, 1, kConfirmText));
    QVERIFY(CertStore().IsInstalled());
    QCOMPARE(InstallerDownloads(), 1);

    // The enrolment site opened for this merchant without a second login.
    const QUrlQuery query(QUrl(m_pageUrls.value(0)));
    // FullyDecoded undoes the percent-encoding. Had the token gone in raw, the query would begin
    // t=np&t=1 and this would read "np".
    QCOMPARE(query.queryItemValue(QStringLiteral("t"), QUrl::FullyDecoded), QStringLiteral("np&t=1"));
    QCOMPARE(query.queryItemValue(QStringLiteral("ReturnUrl"), QUrl::FullyDecoded),
             m_fixture.Server().Http().Url(QStringLiteral("/enroll/toEnroll")));
    // The flow ends with one server check of the newly enrolled certificate.
    QCOMPARE(m_fixture.Server().CallsOf(FakeCertService::CheckMethod).size(), 1);
}

void tst_CertExports::unverifiedInstallerIsRefused_data()
{
    QTest::addColumn<QString>("digest");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("wrong digest") << QString(64, QLatin1Char('0')) << QStringLiteral("数字证书控件校验失败，已拒绝运行。");
    // The fake static host is plain http, as the default address is.
    QTest::newRow("http without digest") << QString()
                                         << QStringLiteral("数字证书控件不是经 https 下载的，也未配置校验值，无法确认来源，已拒绝运行。");
}

void tst_CertExports::unverifiedInstallerIsRefused()
{
    QFETCH(QString, digest);
    QFETCH(QString, refusal);
    m_fixture.SetCertSetting(QStringLiteral("installersha256"), digest);
    ModalAnswers answers;
    // The download itself succeeds; the refusal is acknowledged with Ok, and No to the retry
    // question ends the call.
    answers.Then(ModalAnswers::FinishDownload())
        .Then(ModalAnswers::Click(QMessageBox::Ok))
        .Then(ModalAnswers::Click(QMessageBox::No));
    QVERIFY(!InstallPluginAndCert(nullptr));
    QCOMPARE(answers.Pending(), 0);
    QVERIFY(SeenText(answers, 1, refusal));
    QVERIFY(SeenText(answers, 2, kRetryText));
    QVERIFY(!CertStore().IsInstalled());
    // A refused file is removed, so it cannot be started later from the temp folder.
    QVERIFY(!QFile::exists(TempInstaller()));
}

void tst_CertExports::declinedInstallRunsNothing()
{
    ModalAnswers answers;
    answers.Then(ModalAnswers::FinishDownload()).Then(ModalAnswers::Click(QMessageBox::No));
    QVERIFY(!InstallPluginAndCert(nullptr));
    QCOMPARE(answers.Pending(), 0);
    QVERIFY(SeenText(answers, 1, kConfirmText));
    // Two dialogs in all: declining is final and does not lead to the retry question that a failed
    // installation brings.
    QCOMPARE(answers.Seen().size(), 2);
    QVERIFY(!CertStore().IsInstalled());
}

// The enrolment page still opens when the control is already there; just the download and its
// confirmation are skipped.
void tst_CertExports::installedControlDownloadsNothing()
{
    QVERIFY(m_fixture.InstallAndEnrol());
    ModalAnswers answers;
    answers.Then(EnrolOnPage());
    QVERIFY(InstallPluginAndCert(nullptr));
    QCOMPARE(answers.Pending(), 0);
    QCOMPARE(InstallerDownloads(), 0);
    QCOMPARE(m_pageUrls.size(), 1);
}

// The first download fails with 404, and the control appears before Yes is clicked. The second
// attempt has to look at the store again instead of downloading at once.
void tst_CertExports::retryFindsControlInstalled()
{
    m_fixture.Server().Http().Route("GET", kInstallerPath, FakeHttpResponse::Text("missing", 404));
    ModalAnswers answers;
    answers.Then(ModalAnswers::FinishDownload())
        .Then([this](QDialog *dialog) {
            // Installed by hand while the question was up.
            QString error;
            // The click happens only if the installation worked, so Yes is not given with the
            // store still empty.
            return CertStore().Install(error) && ModalAnswers::Click(QMessageBox::Yes)(dialog);
        })
        .Then(EnrolOnPage());
    QVERIFY(InstallPluginAndCert(nullptr));
    QCOMPARE(answers.Pending(), 0);
    QVERIFY(SeenText(answers, 1, kRetryText));
    // A retry that skipped the store check would make this 2.
    QCOMPARE(InstallerDownloads(), 1);
}

// The certificate is enrolled beforehand, so the call still returns true although the token
// request fails and no page can be opened.
void tst_CertExports::failedTokenOpensNoPage()
{
    QVERIFY(m_fixture.InstallAndEnrol());
    m_fixture.Server().On("zentrova.nptoken.get", FakeApiReply::Error("40", QStringLiteral("无效令牌")));
    ModalAnswers answers;
    answers.Then(EnrolOnPage());
    QVERIFY(InstallPluginAndCert(nullptr));
    // The page answer stays unused, which shows that no dialog came up to take it.
    QCOMPARE(answers.Pending(), 1);
    QVERIFY(m_pageUrls.isEmpty());
}

QTEST_MAIN(tst_CertExports)

#include "tst_CertExports.moc"
