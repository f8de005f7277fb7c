/*
 * Runs the template downloads against a fake HTTP server and checks the files left on disk, the
 * requests made, the dialogs shown and the errors logged. The server is shared by the whole class,
 * while init() gives a test an empty folder, the default template address and a cleared request
 * list. Downloads run through modal dialogs, so a test queues its answers in ModalAnswers before
 * it starts one; Pending() being 0 afterwards tells that the queued answers were used up. Routes
 * set on the server outlast a test, so a test that replaces a route others depend on puts it back.
 */
#include "WarePlugin/csvimport/SaveImportTemplate.h"
#include "WarePlugin/dialogs/DownloadAttributeTemplate.h"
#include "WarePlugin/dialogs/DownloadImportCSVTemplate.h"
#include "common/network/config/NetworkConfig.h"
#include "common/utils/IniSetting.h"
#include "support/FakeNetworkEnvironment.h"
#include "support/LogCapture.h"
#include "support/ModalAnswers.h"

#include <QMessageBox>
#include <QProcess>
#include <QtTest>

using Zentrova::network::config::NetworkConfig;
using Zentrova::test::FakeHttpResponse;
using Zentrova::test::FakeNetworkEnvironment;
using Zentrova::test::LogCapture;
using Zentrova::test::ModalAnswers;
using namespace Zentrova::ware;

namespace {

// A file that cannot be opened gives the same empty array as an empty file. Paths beginning with
// ":/" read the workbooks built in as Qt resources.
QByteArray Bytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The first cell of the workbook's first sheet, as python3-xlrd reads it.
QString XlrdFirstCell(const QString &path)
{
    QProcess python;
    // The path is passed as an argument of its own and read from sys.argv[1], so spaces, quotes or
    // Chinese characters in it need no escaping inside the script.
    python.start(QStringLiteral("/usr/bin/python3"),
                 {"-c", "import sys, xlrd; print(xlrd.open_workbook(sys.argv[1]).sheet_by_index(0).row_values(0)[0])",
                  path});
    // False also when the interpreter cannot be started or needs more than 20 seconds. All
    // failures end as an empty string, which a workbook with an empty first cell would give too.
    if (!python.waitForFinished(20000) || python.exitCode() != 0)
        return QString();
    return QString::fromUtf8(python.readAllStandardOutput()).trimmed();
}

// python3-xlrd opens the workbook and reads its first sheet's first row.
bool XlrdOpens(const QString &path)
{
    return !XlrdFirstCell(path).isEmpty();
}

} // namespace

// The import templates fetched from the fake service server into real files, offscreen.
class tst_DownloadImportCSVTemplate : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void kindWithoutTemplateOpensNothing();
    void downloadsBesideTheTemplatePage_data();
    void downloadsBesideTheTemplatePage();
    void keptFileStaysUnlessATemplateArrives_data();
    void keptFileStaysUnlessATemplateArrives();
    void unwritableFileIsToldBeforeFetching();
    void badAddressIsToldInTheProgressDialog();
    void attributeTemplateFailsEarly_data();
    void attributeTemplateFailsEarly();
    void attributeTemplateTellsItsOutcome_data();
    void attributeTemplateTellsItsOutcome();
    void updateKindsSaveTheServersWorkbook_data();
    void updateKindsSaveTheServersWorkbook();

private:
    void SetTemplateUrl(const QString &url);

    FakeNetworkEnvironment m_env;
    // Replaced before a test, which deletes the previous folder with its files. The tests that
    // list the folder's contents depend on it starting out empty.
    QScopedPointer<QTemporaryDir> m_dir;
};

void tst_DownloadImportCSVTemplate::initTestCase()
{
    QVERIFY(m_env.Start());
}

void tst_DownloadImportCSVTemplate::init()
{
    m_dir.reset(new QTemporaryDir);
    SetTemplateUrl(m_env.ServiceServer().Http().Url(FakeNetworkEnvironment::TemplatePagePath()));
    m_env.ServiceServer().Http().ClearRequests();
}

// Writes the address to the configuration file first and then destroys the NetworkConfig instance,
// so that the next use has to create a new one and can pick up the changed value. In the opposite
// order an instance created in between could keep the old address.
void tst_DownloadImportCSVTemplate::SetTemplateUrl(const QString &url)
{
    Zentrova::utils::IniSetting ini(NetworkConfig::GetConfigFilePath());
    ini.SetValue(QStringLiteral("zeltrourl"), QStringLiteral("templateurl"), url);
    NetworkConfig::DestroyInstance();
}

void tst_DownloadImportCSVTemplate::kindWithoutTemplateOpensNothing()
{
    LogCapture log;
    ModalAnswers answers;
    QWidget window;
    // Kind 7 has no template name, so the call ends with a logged error before a file is asked for
    // or a request is sent. An unexpected dialog would show up in Seen().
    DownloadImportCSVTemplate(&window).Download(7);
    QVERIFY(log.Has("ERROR", "ware", QStringLiteral("下载导入模板：模板名称为空！")));
    QVERIFY(answers.Seen().isEmpty());
    QVERIFY(m_env.ServiceServer().Http().Requests().isEmpty());
}

void tst_DownloadImportCSVTemplate::downloadsBesideTheTemplatePage_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("pageAddress");
    QTest::addColumn<QString>("fetched");
    // An empty pageAddress keeps the page address set by init(). The template's name replaces the
    // last part of that address, so the file is fetched from the page's own folder.
    QTest::newRow("books") << 4 << QString() << "/template/BookImportTemplate.xls";
    QTest::newRow("audio-video") << 5 << QString() << "/template/AudioVideoImportTemplate.xls";
    QTest::newRow("lookup") << 11 << QString() << "/template/WareCatsLookup.xls";
    // An address that already ends in a slash has no page name to replace; the template name is
    // simply added to the folder.
    QTest::newRow("folder address") << 12 << "/template/" << "/template/DescFormat.xls";
}

void tst_DownloadImportCSVTemplate::downloadsBesideTheTemplatePage()
{
    QFETCH(int, kind);
    QFETCH(QString, pageAddress);
    QFETCH(QString, fetched);
    if (!pageAddress.isEmpty())
        SetTemplateUrl(m_env.ServiceServer().Http().Url(pageAddress));
    const QString path = m_dir->filePath(QStringLiteral("模板.xls"));
    ModalAnswers answers;
    // The answers are used in the order of the dialogs: first the choice of the file, then the
    // progress dialog.
    answers.Then(ModalAnswers::ChooseFile(path)).Then(ModalAnswers::FinishDownload());
    QWidget window;
    DownloadImportCSVTemplate(&window).Download(kind);
    QCOMPARE(answers.Pending(), 0);
    QVERIFY2(answers.Seen().join(' ').contains(QStringLiteral("下载模板")), qPrintable(answers.Seen().join(' ')));
    // Exactly one request also rules out a second fetch of the same template, for example a retry.
    QCOMPARE(m_env.ServiceServer().Http().RequestsTo(fetched).size(), 1);
    QVERIFY(XlrdOpens(path));
}

void tst_DownloadImportCSVTemplate::keptFileStaysUnlessATemplateArrives_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("replaced");
    // No route is set for this row, so it relies on the server's default one delivering the
    // workbook; that is why the end of the test restores it.
    QTest::newRow("success") << "workbook" << true;
    QTest::newRow("404") << "404" << false;
    // An error page can arrive with status 200, so the status alone must not be enough to replace
    // the user's file.
    QTest::newRow("html with 200") << "html" << false;
    // The server holds back its reply, which keeps the download open until it is cancelled.
    QTest::newRow("cancel") << "hold" << false;
}

void tst_DownloadImportCSVTemplate::keptFileStaysUnlessATemplateArrives()
{
    QFETCH(QString, answer);
    QFETCH(bool, replaced);
    const QString fetched = QStringLiteral("/template/WareCatsLookup.xls");
    auto &http = m_env.ServiceServer().Http();
    const QByteArray workbook = Bytes(QStringLiteral(":/template/WareCatsLookup.xls"));
    if (answer == "404")
        http.Route("GET", fetched, FakeHttpResponse::Text("missing", 404));
    else if (answer == "html")
        http.Route("GET", fetched, FakeHttpResponse::Html("<html>维护中</html>"));
    else if (answer == "hold")
        http.Route("GET", fetched, FakeHttpResponse::Hold());
    const QString path = m_dir->filePath(QStringLiteral("kept.xls"));
    QFile kept(path);
    // Comparing with 4, the length of "kept", makes sure the old content was really written before
    // the download is expected to keep or replace it.
    QVERIFY(kept.open(QIODevice::WriteOnly) && kept.write("kept") == 4);
    kept.close();
    ModalAnswers answers;
    answers.Then(ModalAnswers::ChooseFile(path))
        .Then(answer == "hold" ? ModalAnswers::CancelDownload(http, fetched) : ModalAnswers::FinishDownload());
    QWidget window;
    DownloadImportCSVTemplate(&window).Download(11);
    QCOMPARE(answers.Pending(), 0);
    QCOMPARE(Bytes(path), replaced ? workbook : QByteArray("kept"));
    // Listing hidden files as well shows that no partial or temporary file stays beside the chosen
    // one, whatever the outcome.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"kept.xls"});
    // Routes live as long as the server, so the normal reply is put back with its Excel content
    // type for later rows and tests.
    FakeHttpResponse restored = FakeHttpResponse::Text(workbook);
    restored.headers = {{"Content-Type", "application/vnd.ms-excel"}};
    http.Route("GET", fetched, restored);
}

// A folder under the chosen name can't be written even by root.
void tst_DownloadImportCSVTemplate::unwritableFileIsToldBeforeFetching()
{
    const QString path = m_dir->filePath(QStringLiteral("folder.xls"));
    // mkpath() creates a directory with the name of the file to be saved, so opening it for
    // writing fails.
    QVERIFY(QDir().mkpath(path));
    ModalAnswers answers;
    // The second answer is for a message box, not for a progress dialog: the failure shows before
    // any download has begun.
    answers.Then(ModalAnswers::ChooseFile(path)).Then(ModalAnswers::Click(QMessageBox::Ok));
    QWidget window;
    DownloadImportCSVTemplate(&window).Download(4);
    QCOMPARE(answers.Pending(), 0);
    QVERIFY2(answers.Seen().join(' ').contains(QStringLiteral("下载导入模板：文件已占用，无法保存！")),
             qPrintable(answers.Seen().join(' ')));
    // Only template requests count: an earlier test's usage count may still arrive.
    for (const auto &request : m_env.ServiceServer().Http().Requests())
        QVERIFY2(!request.path.startsWith(QLatin1String("/template")), qPrintable(request.path));
}

void tst_DownloadImportCSVTemplate::badAddressIsToldInTheProgressDialog()
{
    // The space in the host and the broken escape %zz make the URL invalid. index.html is still
    // exchanged for the template's name first, so the logged address ends in
    // BookImportTemplate.xls.
    SetTemplateUrl(QStringLiteral("http://exa mple/%zz/index.html"));
    LogCapture log;
    const QString path = m_dir->filePath(QStringLiteral("模板.xls"));
    ModalAnswers answers;
    answers.Then(ModalAnswers::ChooseFile(path)).Then(ModalAnswers::Dismiss());
    QWidget window;
    DownloadImportCSVTemplate(&window).Download(4);
    QCOMPARE(answers.Pending(), 0);
    const QString seen = answers.Seen().join(' ');
    QVERIFY2(seen.contains(QStringLiteral("下载模板")) && seen.contains(QStringLiteral("下载路径为空或无效！")),
             qPrintable(seen));
    QVERIFY2(log.Has("ERROR", "ware", "下载导入模板：URL[http://exa mple/%zz/BookImportTemplate.xls]地址无效"),
             log.Text().constData());
    // Neither a request nor a file may result, although a file name had already been chosen by
    // then.
    QVERIFY(m_env.ServiceServer().Http().Requests().isEmpty());
    QVERIFY(!QFile::exists(path));
}

void tst_DownloadImportCSVTemplate::attributeTemplateFailsEarly_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("withPath");
    QTest::addColumn<QString>("pageAddress");
    // The error on "ware"; empty: none.
    QTest::addColumn<QString>("logged");
    QTest::newRow("empty name") << QString() << true << QString() << "下载导入模板：模板名称为空！";
    // An empty save path fails without an expected log text, so this row checks just the result,
    // the dialogs and the requests.
    QTest::newRow("empty path") << "BookAttributeUpdate.xls" << false << QString() << QString();
    QTest::newRow("invalid address") << "BookAttributeUpdate.xls" << true << "http://exa mple/%zz/index.html"
                                     << "下载导入模板：URL[http://exa mple/%zz/BookAttributeUpdate.xls]地址无效";
}

void tst_DownloadImportCSVTemplate::attributeTemplateFailsEarly()
{
    QFETCH(QString, name);
    QFETCH(bool, withPath);
    QFETCH(QString, pageAddress);
    QFETCH(QString, logged);
    if (!pageAddress.isEmpty())
        SetTemplateUrl(pageAddress);
    LogCapture log;
    ModalAnswers answers;
    // Takes its name and path from setters and asks for no file. In these cases no dialog opens
    // either, not even for the invalid address, which DownloadImportCSVTemplate reports in its
    // progress dialog; the caller learns of the failure from IsSucceeded().
    DownloadAttributeTemplate download;
    download.SetTemplateName(name);
    download.SetSavePath(withPath ? m_dir->filePath(QStringLiteral("a.xls")) : QString());
    download.Download();
    QVERIFY(!download.IsSucceeded());
    QVERIFY(answers.Seen().isEmpty());
    QVERIFY(m_env.ServiceServer().Http().Requests().isEmpty());
    if (!logged.isEmpty())
        QVERIFY2(log.Has("ERROR", "ware", logged), log.Text().constData());
}

void tst_DownloadImportCSVTemplate::attributeTemplateTellsItsOutcome_data()
{
    QTest::addColumn<bool>("cancel");
    QTest::newRow("arrived") << false;
    QTest::newRow("cancelled") << true;
}

void tst_DownloadImportCSVTemplate::attributeTemplateTellsItsOutcome()
{
    QFETCH(bool, cancel);
    const QString fetched = QStringLiteral("/template/BookAttributeUpdate.xls");
    // Serves the content of DescFormat.xls under the requested name, which is enough here because
    // the test checks that a file arrives, not what is in it.
    FakeHttpResponse workbook = FakeHttpResponse::Text(Bytes(QStringLiteral(":/template/DescFormat.xls")));
    auto &http = m_env.ServiceServer().Http();
    http.Route("GET", fetched, cancel ? FakeHttpResponse::Hold() : workbook);
    ModalAnswers answers;
    answers.Then(cancel ? ModalAnswers::CancelDownload(http, fetched) : ModalAnswers::FinishDownload());
    DownloadAttributeTemplate download;
    download.SetTemplateName(QStringLiteral("BookAttributeUpdate.xls"));
    download.SetSavePath(m_dir->filePath(QStringLiteral("b.xls")));
    download.Download();
    QCOMPARE(answers.Pending(), 0);
    QCOMPARE(download.IsSucceeded(), !cancel);
    // A cancelled download must leave nothing at the save path, so the file's existence has to
    // agree with IsSucceeded().
    QCOMPARE(QFileInfo::exists(m_dir->filePath(QStringLiteral("b.xls"))), !cancel);
}

void tst_DownloadImportCSVTemplate::updateKindsSaveTheServersWorkbook_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("answer");
    for (int kind : {9, 10}) {
        // Two kinds times three answers give six rows. newRow() copies its name, so the temporary
        // string behind qPrintable() may go away after the statement.
        for (const char *answer : {"workbook", "404", "cancel"})
            QTest::newRow(qPrintable(QStringLiteral("kind %1, %2").arg(kind).arg(answer))) << kind << answer;
    }
}

// Through the download the CSV import dialog hands its template link.
void tst_DownloadImportCSVTemplate::updateKindsSaveTheServersWorkbook()
{
    QFETCH(int, kind);
    QFETCH(QString, answer);
    const QString name = kind == 9 ? QStringLiteral("BookAttributeUpdate.xls") : QStringLiteral("AudioAttributeUpdate.xls");
    const QString fetched = QStringLiteral("/template/") + name;
    auto &http = m_env.ServiceServer().Http();
    FakeHttpResponse workbook = FakeHttpResponse::Text(Bytes(QStringLiteral(":/template/") + name));
    workbook.headers = {{"Content-Type", "application/vnd.ms-excel"}};
    // A route is set for each of the three answers, so a row does not depend on what the row
    // before it left on the server.
    if (answer == "404")
        http.Route("GET", fetched, FakeHttpResponse::Text("missing", 404));
    else
        http.Route("GET", fetched, answer == "cancel" ? FakeHttpResponse::Hold() : workbook);
    ModalAnswers answers;
    answers.Then(answer == "cancel" ? ModalAnswers::CancelDownload(http, fetched) : ModalAnswers::FinishDownload());
    const QString path = m_dir->filePath(QStringLiteral("update.xls"));
    QString error;
    // WriteKindTemplate() gets the download as a function, so this covers the way from kind to
    // template name and from a failed fetch to the error text.
    const bool saved = WriteKindTemplate(path, error, kind, &DownloadAttributeTemplate::Fetch);
    QCOMPARE(answers.Pending(), 0);
    QCOMPARE(http.RequestsTo(fetched).size(), 1);
    QCOMPARE(saved, answer == "workbook");
    // A 404 and a cancelled download give the same error text; on success the error stays empty.
    QCOMPARE(error, saved ? QString() : QStringLiteral("模板下载失败"));
    // Reading the first cell proves that a usable workbook was saved. After a failure the folder
    // must be empty, hidden files included.
    if (saved)
        QCOMPARE(XlrdFirstCell(path), QStringLiteral("*三级分类ID"));
    else
        QVERIFY(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

QTEST_MAIN(tst_DownloadImportCSVTemplate)
#include "tst_DownloadImportCSVTemplate.moc"
