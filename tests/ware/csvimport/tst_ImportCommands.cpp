/*
 * Checks the rules behind the import commands: which kind, title and hint a sender leads to, which
 * names and texts belong to a kind, and what the template command tells the user.
 * RunTemplateCommand gets lambdas instead of a file dialog and a message box, so the tests can
 * record the questions and texts in order. One fake network environment serves the whole class and
 * receives the usage log requests, so tests that count requests clear them first. Where a test
 * replaces a kind's importer in CSVImporterFactory, it puts an empty maker there afterwards.
 */
#include "TestKindImport.h"
#include "WarePlugin/csvimport/CSVImporterFactory.h"
#include "WarePlugin/csvimport/ImportCommands.h"
#include "WarePlugin/csvimport/SaveImportTemplate.h"
#include "ware/WareRequestEnv.h"

#include <QTextCodec>
#include <QtTest>

using Zentrova::test::FakeNetworkEnvironment;
using Zentrova::test::WareRequestEnv;
using Zentrova::test::TestKindImport;
using Zentrova::ware::CSVImporterFactory;
using Zentrova::ware::ImportCommands;

// QtTest carries table columns in a QVariant, which needs the enum registered. The macro has to
// stand outside any namespace and before the first addColumn or QFETCH that uses the type.
Q_DECLARE_METATYPE(ImportCommands::Sender)

namespace {

const QString kPlatformHint = QStringLiteral("请确保相应品牌已经开通，并且商品类目（包括颜色、尺码自定义\n"
                                             "别名）与原店铺一致，否则sku信息和商品图片可能无法导入。");

} // namespace

class tst_ImportCommands : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void quickImportKindTitleAndHint_data();
    void quickImportKindTitleAndHint();
    void csvImportWordAndTitle_data();
    void csvImportWordAndTitle();
    void templateNameOnlyForItsKinds_data();
    void templateNameOnlyForItsKinds();
    void templateWritersReportTheirFailure_data();
    void templateWritersReportTheirFailure();
    void templateCommandReachesTheDotLog();
    void templateCommandAnnouncesOnlyAWrittenFile_data();
    void templateCommandAnnouncesOnlyAWrittenFile();
    void kindTemplateOnlyForOnlineKinds_data();
    void kindTemplateOnlyForOnlineKinds();
    void templateCommandTellsTheWritersOutcome_data();
    void templateCommandTellsTheWritersOutcome();

private:
    WareRequestEnv m_env;
    QTemporaryDir m_files;
};

void tst_ImportCommands::initTestCase()
{
    // The environment starts once, before the first test; a failure here makes QtTest skip the
    // tests that rely on it.
    QVERIFY(m_env.Start());
    QVERIFY(m_files.isValid());
}

void tst_ImportCommands::quickImportKindTitleAndHint_data()
{
    using Sender = ImportCommands::Sender;
    QTest::addColumn<Sender>("sender");
    QTest::addColumn<QVariant>("data");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("hint");
    const QString wrong = QStringLiteral("文件格式错误！");
    QTest::newRow("menu, platform CSV") << Sender::MenuAction << QVariant(1) << false << 1
                                        << QStringLiteral("导入平台CSV") << kPlatformHint;
    QTest::newRow("menu, other assistant's CSV")
        << Sender::MenuAction << QVariant(3) << false << 3 << QStringLiteral("导入淘宝CSV") << QString();
    // The tool button's own data does not count: it carries 3 here and still leads to kind 1 with
    // the platform title and hint.
    QTest::newRow("tool button") << Sender::ToolButton << QVariant(3) << false << 1 << QStringLiteral("导入平台CSV")
                                 << kPlatformHint;
    // An unsupported kind from the menu is passed on as it is, with the error text as title. It is
    // not refused, so callers cannot rely on refused alone to spot it.
    QTest::newRow("menu, another kind") << Sender::MenuAction << QVariant(4) << false << 4 << wrong << QString();
    QTest::newRow("menu without data") << Sender::MenuAction << QVariant() << false << 0 << wrong << QString();
    // Without a sender the data is ignored too: 1 goes in and kind 0 comes out, the same as for a
    // menu action without data.
    QTest::newRow("no sender") << Sender::None << QVariant(1) << false << 0 << wrong << QString();
    // In a refused row the title column holds the text expected from WrongSenderText, and the kind
    // and hint columns are not compared.
    QTest::newRow("foreign sender") << Sender::Other << QVariant(1) << true << 0 << wrong << QString();
}

void tst_ImportCommands::quickImportKindTitleAndHint()
{
    QFETCH(ImportCommands::Sender, sender);
    QFETCH(QVariant, data);
    QFETCH(bool, refused);
    QFETCH(int, kind);
    QFETCH(QString, title);
    QFETCH(QString, hint);
    const ImportCommands::QuickImport choice = ImportCommands::QuickImportOf(sender, data);
    QCOMPARE(choice.refused, refused);
    // A refusal ends the test here, since no kind, title or hint is expected of it.
    if (refused) {
        QCOMPARE(ImportCommands::WrongSenderText(), title);
        return;
    }
    QCOMPARE(choice.kind, kind);
    QCOMPARE(choice.title, title);
    QCOMPARE(choice.hint, hint);
}

void tst_ImportCommands::csvImportWordAndTitle_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("word");
    QTest::newRow("books") << 4 << QStringLiteral("图书");
    QTest::newRow("audio-video") << 5 << QStringLiteral("音像影视");
    QTest::newRow("item numbers") << 6 << QStringLiteral("货号");
    QTest::newRow("stock") << 7 << QStringLiteral("库存");
    QTest::newRow("SKU prices") << 8 << QStringLiteral("SKU岚港价");
    QTest::newRow("book attributes") << 9 << QStringLiteral("图书规格参数");
    QTest::newRow("audio-video attributes") << 10 << QStringLiteral("音像规格参数");
    // Words exist for kinds 4 to 10. The rows from here on try the values around that range, 3 and
    // 11 at its edges, and expect an empty word instead of a neighbour's.
    QTest::newRow("quick kind") << 1 << QString();
    QTest::newRow("other assistant's kind") << 3 << QString();
    QTest::newRow("past the last") << 11 << QString();
    QTest::newRow("none") << 0 << QString();
}

void tst_ImportCommands::csvImportWordAndTitle()
{
    QFETCH(int, kind);
    QFETCH(QString, word);
    QCOMPARE(ImportCommands::CsvKindWord(kind), word);
    // An empty word marks a kind without a CSV import, so no title is built from it.
    if (!word.isEmpty())
        QCOMPARE(ImportCommands::CsvImportTitle(word), QStringLiteral("导入%1CSV").arg(word));
}

void tst_ImportCommands::templateNameOnlyForItsKinds_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("name");
    QTest::newRow("goods") << 1 << QStringLiteral("岚港商品导入字段模板");
    QTest::newRow("books") << 4 << QStringLiteral("图书导入字段模板");
    // Kind 5 has a CSV import word but no template name, so one cannot be derived from the other.
    QTest::newRow("audio-video") << 5 << QString();
    QTest::newRow("none") << 0 << QString();
}

void tst_ImportCommands::templateNameOnlyForItsKinds()
{
    QFETCH(int, kind);
    QFETCH(QString, name);
    QCOMPARE(ImportCommands::TemplateProposedName(kind), name);
    // Caption and filter take no kind, so each row has to see the same texts.
    QCOMPARE(ImportCommands::TemplateCaption(), QStringLiteral("橙岭工作台"));
    QCOMPARE(ImportCommands::TemplateFilter(), QStringLiteral("CSV 文件(*.CSV)"));
}

// The attribute updates' templates come only through the CSV import dialog's
// download: without it no file is written, and the command must then not announce success.
void tst_ImportCommands::templateWritersReportTheirFailure_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("book attributes") << 9;
    QTest::newRow("audio-video attributes") << 10;
}

void tst_ImportCommands::templateWritersReportTheirFailure()
{
    QFETCH(int, kind);
    const QString path = m_files.filePath(QStringLiteral("模板%1.CSV").arg(kind));
    // The text set beforehand shows that SaveTemplate clears error even when it fails. A caller
    // therefore learns of the failure from the result, not from the text.
    QString error = QStringLiteral("before");
    QVERIFY(!ImportCommands::SaveTemplate(kind, path, error));
    QVERIFY(error.isEmpty());
    // The same kinds through SaveImportTemplate do give a text. The two functions take path and
    // kind in opposite order.
    QVERIFY(!Zentrova::ware::SaveImportTemplate(path, kind, error));
    QCOMPARE(error, QStringLiteral("模板下载失败"));
    QVERIFY(!QFileInfo::exists(path));
    // An empty path is a failure too, and the success text checked next is a constant that does
    // not depend on it.
    QVERIFY(!ImportCommands::SaveTemplate(kind, QString(), error));
    QCOMPARE(ImportCommands::TemplateSavedText(), QStringLiteral("恭喜：导入模板保存成功！"));
}

void tst_ImportCommands::templateCommandReachesTheDotLog()
{
    auto &http = m_env.Network().ServiceServer().Http();
    // Requests of earlier tests stay in the shared fake server until cleared and would spoil the
    // count below.
    http.ClearRequests();
    ImportCommands::SendTemplateDotLog();
    // SendTemplateDotLog returns nothing to check, so the test waits until the server has seen the
    // request before it looks at the query.
    QVERIFY(http.WaitForRequests(1));
    const QList<Zentrova::test::FakeHttpRequest> requests = http.RequestsTo(FakeNetworkEnvironment::DotLogPath());
    QCOMPARE(requests.size(), 1);
    const QUrlQuery &query = requests.first().query;
    QCOMPARE(query.queryItemValue(QStringLiteral("level1")), QStringLiteral("Ware"));
    QCOMPARE(query.queryItemValue(QStringLiteral("level2")), QStringLiteral("DownloadImportBookTemplate"));
    QCOMPARE(query.queryItemValue(QStringLiteral("catId")), QStringLiteral("0"));
    // QUrlQuery gives an empty string both for a missing item and for an empty one, so this
    // accepts either form.
    QVERIFY(query.queryItemValue(QStringLiteral("bizId")).isEmpty());
    QCOMPARE(query.queryItemValue(QStringLiteral("venderId")), QStringLiteral("7001"));
}

void tst_ImportCommands::templateCommandAnnouncesOnlyAWrittenFile_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("choosePath");
    QTest::addColumn<QString>("proposed");
    QTest::addColumn<QStringList>("told");
    QTest::newRow("goods, path chosen") << 1 << true << QStringLiteral("岚港商品导入字段模板")
                                        << QStringList{QStringLiteral("恭喜：导入模板保存成功！")};
    // Books lead to two texts and goods to one, and the order counts: the first text for books
    // precedes the one both kinds share.
    QTest::newRow("books, path chosen")
        << 4 << true << QStringLiteral("图书导入字段模板")
        << QStringList{QStringLiteral("恭喜：保存成功！"), QStringLiteral("恭喜：导入模板保存成功！")};
    QTest::newRow("books, no path") << 4 << false << QStringLiteral("图书导入字段模板") << QStringList();
    // A path would be available in this row, but without a proposed name the question for it must
    // not even be asked.
    QTest::newRow("kind without template here") << 7 << true << QString() << QStringList();
}

void tst_ImportCommands::templateCommandAnnouncesOnlyAWrittenFile()
{
    QFETCH(int, kind);
    QFETCH(bool, choosePath);
    QFETCH(QString, proposed);
    QFETCH(QStringList, told);
    auto &http = m_env.Network().ServiceServer().Http();
    http.ClearRequests();
    // The row's name goes into the file name, so the existence check cannot be misled by a file
    // from an earlier row.
    const QString path = m_files.filePath(QStringLiteral("command%1.CSV").arg(QTest::currentDataTag()));
    QStringList asked;
    QStringList texts;
    // The first lambda plays the file dialog and returns an empty string for a cancelled choice;
    // the second collects what the user would be told.
    ImportCommands::RunTemplateCommand(
        kind,
        [&](const QString &name) {
            asked << name;
            return choosePath ? path : QString();
        },
        [&](const QString &text) { texts << text; });
    QCOMPARE(asked, proposed.isEmpty() ? QStringList() : QStringList{proposed});
    QCOMPARE(texts, told);
    // Text and file go together: in the two rows without a message there must be no file either.
    QCOMPARE(QFileInfo::exists(path), !told.isEmpty());
    // The log request is expected in all four rows, so it goes out even when no path is chosen or
    // the kind has no template.
    QVERIFY(http.WaitForRequests(1));
    const QList<Zentrova::test::FakeHttpRequest> requests = http.RequestsTo(FakeNetworkEnvironment::DotLogPath());
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests.first().query.queryItemValue(QStringLiteral("level2")),
             QStringLiteral("DownloadImportBookTemplate"));
}

// The test kind stands in for the kinds' importers; kinds 1 and 3 are
// refused by the online kinds' writer whatever importer they have.
void tst_ImportCommands::kindTemplateOnlyForOnlineKinds_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("written");
    QTest::newRow("platform goods") << 1 << false;
    QTest::newRow("Taobao") << 3 << false;
    QTest::newRow("books") << 4 << true;
}

void tst_ImportCommands::kindTemplateOnlyForOnlineKinds()
{
    QFETCH(int, kind);
    QFETCH(bool, written);
    // Each call of the maker returns a new object. With the same test importer for all three
    // kinds, a different outcome can only come from the kind number.
    CSVImporterFactory::SetMaker(kind, [] { return new TestKindImport; });
    const QString path = m_files.filePath(QStringLiteral("kind%1.csv").arg(kind));
    QString error;
    QCOMPARE(Zentrova::ware::WriteKindTemplate(path, error, kind), written);
    // The empty function replaces the test maker, so that later tests do not get a TestKindImport
    // for this kind.
    CSVImporterFactory::SetMaker(kind, {});
    // The refusal of kinds 1 and 3 gives no text, so the return value alone tells it from success.
    QVERIFY(error.isEmpty());
    QCOMPARE(QFileInfo::exists(path), written);
}

void tst_ImportCommands::templateCommandTellsTheWritersOutcome_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("told");
    const QString saved = QStringLiteral("恭喜：导入模板保存成功！");
    // The first two rows succeed under the same test importer; kind 4 adds its own text before the
    // shared one.
    QTest::newRow("goods") << 1 << "goods.csv" << QStringList{saved};
    QTest::newRow("books") << 4 << "books.csv" << QStringList{QStringLiteral("恭喜：保存成功！"), saved};
    // A file where the folder should be: no one can write there.
    QTest::newRow("books, folder not writable") << 4 << "blocker/books.csv"
                                                << QStringList{QStringLiteral("文件可能被占用！")};
}

void tst_ImportCommands::templateCommandTellsTheWritersOutcome()
{
    QFETCH(int, kind);
    QFETCH(QString, name);
    QFETCH(QStringList, told);
    // This plain file makes blocker/books.csv impossible to open, because its parent is not a
    // folder. The other rows have it as well, where it does no harm.
    QFile blocker(m_files.filePath(QStringLiteral("blocker")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    CSVImporterFactory::SetMaker(kind, [] { return new TestKindImport; });
    const QString path = m_files.filePath(name);
    QStringList texts;
    ImportCommands::RunTemplateCommand(
        kind, [&](const QString &) { return path; }, [&](const QString &text) { texts << text; });
    CSVImporterFactory::SetMaker(kind, {});
    QCOMPARE(texts, told);
    QFile file(path);
    // Works out from the texts whether a file must exist: books saved give two texts, goods give
    // one but are kind 1, and the failed books give one text with kind 4, so there the open must
    // fail.
    QCOMPARE(file.open(QIODevice::ReadOnly), texts.size() > 1 || kind == 1);
    // The titles are those of TestKindImport::SaveTemplate, joined by a comma in GB18030 with no
    // line end after them. Kind 1 gets them too, although WriteKindTemplate refuses that kind.
    if (file.isOpen())
        QCOMPARE(file.readAll(), QTextCodec::codecForName("GB18030")->fromUnicode(QStringLiteral("商品编号,标题")));
}

QTEST_GUILESS_MAIN(tst_ImportCommands)
#include "tst_ImportCommands.moc"
