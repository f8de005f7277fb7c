/*
 * Runs whole imports of small and very large CSV files and checks what the user would get:
 * summary, progress texts, log file and the items taken over. Prepare gives the importer a path
 * and makes its two checks; Run then performs the import in the test's own thread and gathers its
 * signals in an ImportRun. Each test gets a fresh application folder holding both the CSV files
 * and the logs, so a log found there is its own. Summaries and log lines are compared as text,
 * counts included, and have to be changed here along with the importer.
 */
#include "TestKindImport.h"
#include "WarePlugin/csvimport/CSVImportLogTracert.h"
#include "common/network/config/AppPaths.h"
#include "common/utils/TextPace.h"

#include <QTemporaryDir>
#include <QTextCodec>
#include <QtTest>

using Zentrova::network::config::OverrideAppDirPath;
using Zentrova::test::TestKindImport;
using Zentrova::ware::GetLogsPath;

namespace {

const QString kTitles = QStringLiteral("商品编号,标题");

// Gives the titles and then records 1 to count, so the list has count + 1 entries. arg replaces
// both %1, which makes the third record "3,茶3".
QStringList Records(int count)
{
    QStringList records{kTitles};
    for (int i = 1; i <= count; ++i)
        records << QStringLiteral("%1,茶%1").arg(i);
    return records;
}

// What one import run sent, in order: a line per signal other than the
// progress, whose texts are kept apart.
struct ImportRun
{
    // Holds the texts that aren't progress, in practice the closing summary; the tests expect
    // exactly one.
    QStringList statuses;
    QStringList progress;
    QStringList logFiles;
    // Two entries for each stop signal: how many summaries had come before it, and whether the
    // importer already called itself finished.
    QStringList ends;
    // The last record number signalled, 0 if there was none.
    int current = 0;
};

} // namespace

class tst_WareCSVImportImpl : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void titlesOnlyImportsNothing();
    void limitOfOneImport_data();
    void limitOfOneImport();
    void stopAfterTenRecords();
    void progressTextsAreSpacedOut();
    void failedRecordsAreLogged();
    void overLongRecordIsNamedAndTheRestImported();
    void noFailureNoLog();
    void importGoesOnWithoutLogsFolder();
    void headerNeedsOneKnownTitle_data();
    void headerNeedsOneKnownTitle();
    void recordCountBelongsToTheFile();
    void checkFile_data();
    void checkFile();
    void unknownCategoryFails();

private:
    QString WriteCsv(const QString &name, const QStringList &records);
    QString LogText(const QString &name);
    // Records are numbered from 1, so the default of 0 names no record to stop at.
    static ImportRun Run(TestKindImport &importer, int stopAt = 0);
    static bool Prepare(TestKindImport &importer, const QString &path);
    QScopedPointer<QTemporaryDir> m_app;
};

void tst_WareCSVImportImpl::init()
{
    // Deletes the former test's folder along with its files and logs before the new one takes
    // over.
    m_app.reset(new QTemporaryDir);
    QVERIFY(m_app->isValid());
    OverrideAppDirPath(m_app->path());
}

void tst_WareCSVImportImpl::cleanup()
{
    OverrideAppDirPath(QString());
}

// Joins the records with CR LF and puts none after the last, so the last record always ends with
// the file. An empty string in the list becomes a blank line.
QString tst_WareCSVImportImpl::WriteCsv(const QString &name, const QStringList &records)
{
    const QString path = QDir(m_app->path()).filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write(QTextCodec::codecForName("GB18030")->fromUnicode(records.join(QStringLiteral("\r\n"))));
    return path;
}

QString tst_WareCSVImportImpl::LogText(const QString &name)
{
    // The name from the signal is appended directly, so it is relative to the logs folder and
    // GetLogsPath has to end with a separator. The file is read without text mode, which is why
    // the expected logs contain \r\n.
    QFile file(GetLogsPath() + name);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QTextCodec::codecForName("GB18030")->toUnicode(file.readAll());
}

// The order matters: the header is looked at only if the file itself passed.
bool tst_WareCSVImportImpl::Prepare(TestKindImport &importer, const QString &path)
{
    importer.SetFilePath(path);
    return importer.CheckFile(QIODevice::ReadOnly) && importer.CheckImportFields();
}

// Runs the loop in this thread, as the worker would; stopAt asks for the stop
// while that record is taken up.
ImportRun tst_WareCSVImportImpl::Run(TestKindImport &importer, int stopAt)
{
    ImportRun run;
    // Ends the connections when it goes out of scope. The lambdas hold references to run and
    // stopAt, and an importer signalling after this method returned would otherwise write through
    // them.
    QObject context;
    // Sender and context live in the same thread, so the lambda runs inside the emit. The stop
    // request thus arrives while that very record is being handled.
    connect(&importer, &TestKindImport::CurrentImportWareSignal, &context, [&](int value) {
        run.current = value;
        if (value == stopAt)
            importer.RequestStop();
    });
    // The two kinds of text share a signal and are told apart by their opening words. A changed
    // progress text would land among the summaries and fail their comparisons.
    connect(&importer, &TestKindImport::ImportWareStatusSignal, &context, [&](const QString &text) {
        (text.startsWith(QStringLiteral("正在导入")) ? run.progress : run.statuses) << text;
    });
    connect(&importer, &TestKindImport::ImportCSVLogFileSignal, &context,
            [&](const QString &name) { run.logFiles << name; });
    connect(&importer, &TestKindImport::ImportCSVStopSignal, &context, [&] {
        run.ends << QStringLiteral("stop after %1 summaries").arg(run.statuses.size());
        // Asked during the signal, not after it: whoever reacts to the stop must already find the
        // importer finished.
        run.ends << (importer.IsImportFinished() ? QStringLiteral("finished") : QStringLiteral("running"));
    });
    importer.BeginImport();
    // Returns when the import has ended, so everything is collected by the next line.
    importer.Import();
    return run;
}

void tst_WareCSVImportImpl::titlesOnlyImportsNothing()
{
    TestKindImport importer;
    QVERIFY(Prepare(importer, WriteCsv("titles.csv", {kTitles})));
    const ImportRun run = Run(importer);
    QCOMPARE(run.statuses, QStringList{QStringLiteral("CSV文件为空，无商品导入！")});
    // The summary comes before the stop signal, so a window that closes on the stop has already
    // received it.
    QCOMPARE(run.ends, (QStringList{"stop after 1 summaries", "finished"}));
    QCOMPARE(run.current, 0);
    QVERIFY(run.logFiles.isEmpty());
}

void tst_WareCSVImportImpl::limitOfOneImport_data()
{
    QTest::addColumn<int>("records");
    QTest::addColumn<QString>("summary");
    QTest::addColumn<bool>("limitLogged");
    // Record 30001 is beyond the limit. It counts neither as imported nor as failed, but the log
    // notes the limit, so there is a log file without any failure.
    QTest::newRow("30 001") << 30001
                            << QStringLiteral("已达到单次导入最大值，本次共导入30000个商品，其中成功30000个，失败0个！")
                            << true;
    // Exactly 30000 is a normal end: the limit is reported when a record is left over, not when
    // the last allowed one is done.
    QTest::newRow("30 000") << 30000 << QStringLiteral("导入已完成，本次共导入30000个商品，其中成功30000个，失败0个！")
                            << false;
}

void tst_WareCSVImportImpl::limitOfOneImport()
{
    QFETCH(int, records);
    QFETCH(QString, summary);
    QFETCH(bool, limitLogged);
    TestKindImport importer;
    QVERIFY(Prepare(importer, WriteCsv("many.csv", Records(records))));
    const ImportRun run = Run(importer);
    QCOMPARE(run.statuses, QStringList{summary});
    QCOMPARE(importer.imported.size(), 30000);
    QCOMPARE(importer.imported.last(), QStringLiteral("30000"));
    QCOMPARE(run.logFiles.size(), limitLogged ? 1 : 0);
    if (limitLogged)
        QVERIFY(LogText(run.logFiles.first())
                    .contains(QStringLiteral("\n已达到单次导入最大值：30000\r\n\r\n\t\t日志结束")));
}

void tst_WareCSVImportImpl::stopAfterTenRecords()
{
    TestKindImport importer;
    QVERIFY(Prepare(importer, WriteCsv("twenty.csv", Records(20))));
    const ImportRun run = Run(importer, 10);
    // The stop was asked for while record 10 was in hand. That record is still completed, so 10
    // succeed and the eleventh isn't begun.
    QCOMPARE(run.statuses, QStringList{QStringLiteral("已取消导入，本次共导入10个商品，其中成功10个，失败0个！")});
    QCOMPARE(run.current, 10);
    QCOMPARE(run.ends.last(), QStringLiteral("finished"));
    // Finished: a stop now changes nothing.
    importer.RequestStop();
    QVERIFY(importer.IsImportFinished());
}

// Fast records: the first one's text, then at most one per interval, each
// with the counts of its record.
void tst_WareCSVImportImpl::progressTextsAreSpacedOut()
{
    const int records = 3000;
    TestKindImport importer;
    QVERIFY(Prepare(importer, WriteCsv("fast.csv", Records(records))));
    QElapsedTimer clock;
    // Started before the run, so the measured time covers at least the time in which texts were
    // sent.
    clock.start();
    const ImportRun run = Run(importer);
    const qint64 elapsed = clock.elapsed();
    QCOMPARE(importer.imported.size(), records);
    QVERIFY(!run.progress.isEmpty());
    // The text is sent before its record is processed, hence number 1 with no success yet.
    QCOMPARE(run.progress.first(), QStringLiteral("正在导入第1个商品，已成功0个，失败0个……"));
    // One text for the first record and one for each full interval. With an interval of 100 ms, a
    // run of 250 ms could send at most 1 + 2 = 3.
    QVERIFY2(run.progress.size() <= 1 + elapsed / Zentrova::utils::TextPace::kIntervalMs,
             qPrintable(QStringLiteral("%1 texts in %2 ms").arg(run.progress.size()).arg(elapsed)));
    const QRegularExpression counts(QStringLiteral("^正在导入第(\\d+)个商品，已成功(\\d+)个，失败0个……$"));
    for (const QString &text : run.progress) {
        const QRegularExpressionMatch match = counts.match(text);
        // Without failures the successes are one less than the record number, as in 7 and 6. A
        // text held back and sent late with older counts would break this.
        QVERIFY2(match.hasMatch() && match.captured(2).toInt() == match.captured(1).toInt() - 1, qPrintable(text));
    }
}

// A blank line, a record without an item number and a quote that is never
// closed each fail their record and the loop goes on to the end.
void tst_WareCSVImportImpl::failedRecordsAreLogged()
{
    TestKindImport importer;
    // Records are numbered after the titles, and the blank line takes number 2. The open quote has
    // to be in the last record, as it would swallow the ones after it.
    QVERIFY(Prepare(importer, WriteCsv("failing.csv", {kTitles, "1,红茶", "", ",无编号", "4,绿茶", "5,\"未完"})));
    const ImportRun run = Run(importer);
    QCOMPARE(run.statuses, QStringList{QStringLiteral("导入已完成，本次共导入5个商品，其中成功2个，失败3个！")});
    QCOMPARE(importer.imported, (QStringList{"1", "4"}));
    QCOMPARE(run.logFiles.size(), 1);
    const QString log = LogText(run.logFiles.first());
    // Failures are logged in file order under their record numbers; the good records 1 and 4 leave
    // no line.
    QVERIFY2(log.contains(QStringLiteral("\n\n第2个商品\t错误信息：空行！\r\n"
                                         "第3个商品\t错误信息：编号为空\r\n"
                                         "第5个商品\t错误信息：读取CSV文件：文件格式不正确！\r\n\r\n\t\t日志结束")),
             qPrintable(log));
    // The unclosed quote of record 5 closed the file.
    QVERIFY(!importer.GetCSV()->IsOpen());
}

// One field of 9 MiB: its record is named in the log, the others imported.
void tst_WareCSVImportImpl::overLongRecordIsNamedAndTheRestImported()
{
    TestKindImport importer;
    QVERIFY(Prepare(importer, WriteCsv("long.csv", {kTitles, "1,红茶", "2," + QString(9 * 1024 * 1024, 'x'), "3,绿茶"})));
    // The record that is too long is part of the count, so the total agrees with the number of
    // records in the summary.
    QCOMPARE(importer.GetRecordCount(), qint64(3));
    const ImportRun run = Run(importer);
    QCOMPARE(run.statuses, QStringList{QStringLiteral("导入已完成，本次共导入3个商品，其中成功2个，失败1个！")});
    QCOMPARE(importer.imported, (QStringList{"1", "3"}));
    QCOMPARE(run.logFiles.size(), 1);
    const QString log = LogText(run.logFiles.first());
    // On a mismatch just the first 2000 characters are printed, as a log that had taken in the
    // field would be megabytes long.
    QVERIFY2(log.contains(QStringLiteral("\n\n第2个商品\t错误信息：读取CSV文件：记录超过4194304个字符，已跳过！\r\n\r\n\t\t日志结束")),
             qPrintable(log.left(2000)));
}

void tst_WareCSVImportImpl::noFailureNoLog()
{
    TestKindImport importer;
    QVERIFY(Prepare(importer, WriteCsv("good.csv", Records(3))));
    const ImportRun run = Run(importer);
    QCOMPARE(run.statuses, QStringList{QStringLiteral("导入已完成，本次共导入3个商品，其中成功3个，失败0个！")});
    QVERIFY(run.logFiles.isEmpty());
    // Also holds if the logs folder was never created, since listing a missing folder gives
    // nothing.
    QVERIFY(QDir(GetLogsPath()).entryList(QDir::Files).isEmpty());
}

// A file where the logs folder should be: the failures go unlogged, the run ends as usual.
void tst_WareCSVImportImpl::importGoesOnWithoutLogsFolder()
{
    QFile blocker(QDir(m_app->path()).filePath(QStringLiteral("logs")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    TestKindImport importer;
    QVERIFY(Prepare(importer, WriteCsv("failing.csv", {kTitles, ",无编号", "2,绿茶"})));
    const ImportRun run = Run(importer);
    // The failure still counts in the summary even though its reason can't be written down.
    QCOMPARE(run.statuses, QStringList{QStringLiteral("导入已完成，本次共导入2个商品，其中成功1个，失败1个！")});
    // No log name is signalled when there is no log to open.
    QVERIFY(run.logFiles.isEmpty());
    QCOMPARE(run.ends.last(), QStringLiteral("finished"));
}

void tst_WareCSVImportImpl::headerNeedsOneKnownTitle_data()
{
    QTest::addColumn<QString>("titles");
    QTest::addColumn<bool>("accepted");
    // Known titles carry the header; the unknown third one is reported but doesn't stop the
    // import.
    QTest::newRow("one unknown") << "商品编号,标题,备注" << true;
    QTest::newRow("unknown only") << "其他,备注" << false;
}

void tst_WareCSVImportImpl::headerNeedsOneKnownTitle()
{
    QFETCH(QString, titles);
    QFETCH(bool, accepted);
    TestKindImport importer;
    importer.SetFilePath(WriteCsv("titles.csv", {titles, "1,a,b"}));
    // CheckFile isn't called before: this check opens the CSV file itself and leaves it open for
    // the import.
    QCOMPARE(importer.CheckImportFields(), accepted);
    // The error is set even if the header is accepted, so it can't serve as the sign of refusal;
    // the return value does. With two unknown titles, as in the second row, the later one is
    // named.
    QCOMPARE(importer.GetLastError(), QStringLiteral("导入CSV文件：不可识别的字段 备注"));
    // A refused header closes the file again.
    QCOMPARE(importer.GetCSV()->IsOpen(), accepted);
}

// The first file's count must not stand for the next file.
void tst_WareCSVImportImpl::recordCountBelongsToTheFile()
{
    // One importer takes all three files in turn, as a user choosing another file would make it
    // do.
    TestKindImport importer;
    QCOMPARE(importer.GetRecordCount(), qint64(0));
    QVERIFY(Prepare(importer, WriteCsv("five.csv", Records(4))));
    // The titles aren't counted: five lines, four records.
    QCOMPARE(importer.GetRecordCount(), qint64(4));
    QVERIFY(importer.GetCSV()->IsOpen());
    QVERIFY(Prepare(importer, WriteCsv("three.csv", Records(2))));
    QCOMPARE(importer.GetRecordCount(), qint64(2));
    QVERIFY(Prepare(importer, WriteCsv("titles.csv", {kTitles})));
    QCOMPARE(importer.GetRecordCount(), qint64(0));
    // With nothing to import the file is closed at once, although both checks passed.
    QVERIFY(!importer.GetCSV()->IsOpen());
}

void tst_WareCSVImportImpl::checkFile_data()
{
    QTest::addColumn<QString>("name");
    // Kept as an int, a type the test data can hold without registration, and turned back into an
    // OpenMode in the test.
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("error");
    // Without a path the check fails silently; there is no error text to show.
    QTest::newRow("no path") << QString() << int(QIODevice::ReadOnly) << false << QString();
    QTest::newRow("missing") << "missing.csv" << int(QIODevice::ReadOnly) << false << QStringLiteral("文件不存在！");
    // The name belongs to a folder, which can't be opened as a file whatever rights the user
    // running the test has.
    QTest::newRow("cannot be read") << "folder.csv" << int(QIODevice::ReadOnly) << false
                                    << QStringLiteral("文件可能被占用！");
    // Checking for ReadOnly must not require the right to write.
    QTest::newRow("read-only file") << "readonly.csv" << int(QIODevice::ReadOnly) << true << QString();
    QTest::newRow("template made") << "template.csv" << int(QIODevice::WriteOnly) << true << QString();
    // The parent in this path is a regular file, so nothing can be created below it.
    QTest::newRow("template in a file") << "readonly.csv/template.csv" << int(QIODevice::WriteOnly) << false
                                        << QStringLiteral("文件可能被占用！");
}

void tst_WareCSVImportImpl::checkFile()
{
    QFETCH(QString, name);
    QFETCH(int, mode);
    QFETCH(bool, ok);
    QFETCH(QString, error);
    const QDir app(m_app->path());
    QVERIFY(app.mkdir(QStringLiteral("folder.csv")));
    const QString readOnly = WriteCsv("readonly.csv", Records(1));
    // The file stays readable for its owner and loses the right to be written.
    QVERIFY(QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ReadUser));
    TestKindImport importer;
    importer.SetFilePath(name.isEmpty() ? QString() : app.filePath(name));
    QCOMPARE(importer.CheckFile(QIODevice::OpenMode(mode)), ok);
    QCOMPARE(importer.GetLastError(), error);
    // The check for writing creates the missing file and leaves it in place.
    if (name == QLatin1String("template.csv"))
        QVERIFY(QFile::exists(app.filePath(name)));
}

void tst_WareCSVImportImpl::unknownCategoryFails()
{
    TestKindImport importer;
    QList<CATEGORY_ATT_ITEM> attributes;
    QVERIFY(!importer.CheckCategory(0, attributes));
    // A failed lookup leaves the caller's list empty.
    QVERIFY(attributes.isEmpty());
}

QTEST_GUILESS_MAIN(tst_WareCSVImportImpl)
#include "tst_WareCSVImportImpl.moc"
