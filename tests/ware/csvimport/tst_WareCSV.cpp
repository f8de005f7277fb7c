/*
 * Checks a CSV reader and writer from outside: how a record splits into fields, which line breaks
 * end a record, what happens at the bound on its length, and when a written file appears under its
 * name. The reading tests put raw bytes in a temporary folder, open them through SetFileName and
 * Open, take records with ReadLine and split them with ParseLine. ReadLine gives the same empty
 * string for a blank line, the end, an over-long record and a format error, so the tests look at
 * GetLastError to tell them apart. Messages are compared as text: rewording one in the class
 * breaks the tests here.
 */
#include "WarePlugin/csvimport/WareCSV.h"
#include "support/OtherCsvReaders.h"

#include <QTemporaryDir>
#include <QTextCodec>
#include <QtTest>

using Zentrova::test::IconvFromGb18030;
using Zentrova::test::PythonCsvRecords;
using Zentrova::ware::WareCSV;

class tst_WareCSV : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void parsesFields_data();
    void parsesFields();
    void quotedLineBreakJoinsPhysicalLines();
    void unclosedLastQuoteIsAFormatError();
    void emptyLineThenEnd();
    void recordIsBoundedInsideQuotes_data();
    void recordIsBoundedInsideQuotes();
    void lineEndAtTheBoundIsNoRecord_data();
    void lineEndAtTheBoundIsNoRecord();
    void writesQuotedRecords();
    void writingBeforeOpenFails();
    void fileTakesItsNameWhenClosed();
    void fullDeviceFailsTheWrite();
    void folderRemovedBeforeTheCloseKeepsNothing();
    void openRefusesMissingAndEmpty();
    void countStopsAtTheLimitAndRewinds();
    void countIsWhatReadingFinds_data();
    void countIsWhatReadingFinds();
    void gb18030FilesReadByOthersAndBack();
    void byteOrderMarkGivesTheSameFields();

private:
    QString WriteBytes(const QString &name, const QByteArray &bytes);
    QStringList WrittenFields();
    // Lives as long as the test object, so files of one test are still there in the next.
    // WriteBytes truncates, so a name used again, such as count.csv for each data row, starts
    // afresh.
    QTemporaryDir m_dir;
};

namespace {

// One field for each thing the writer must get right: a separator, quotes, nothing at all, a line
// break, and outer spaces that must survive. The Chinese text makes the encoding matter as well.
const QStringList kFields{QStringLiteral("编号"),           QStringLiteral("红,蓝"),
                          QStringLiteral("说\"好\""),       QString(),
                          QStringLiteral("第一行\n第二行"), QStringLiteral(" 空格 ")};

} // namespace

void tst_WareCSV::init()
{
    QVERIFY(m_dir.isValid());
}

// Writes the bytes untouched, so a test decides on line ends, marks and broken characters itself.
// Returns the path, or a null string if the file can't be opened or takes fewer bytes than given;
// zero bytes written for an empty array count as success.
QString tst_WareCSV::WriteBytes(const QString &name, const QByteArray &bytes)
{
    const QString path = m_dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QString();
    return path;
}

void tst_WareCSV::parsesFields_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<QStringList>("fields");
    QTest::newRow("quoted separator") << "a,\"b,c\",d" << QStringList{"a", "b,c", "d"};
    QTest::newRow("empty middle") << "a,,b" << QStringList{"a", "", "b"};
    QTest::newRow("separator last") << "a,b," << QStringList{"a", "b", ""};
    QTest::newRow("separator alone") << "," << QStringList{"", ""};
    QTest::newRow("doubled quote quoted") << "\"x\"\"y\"" << QStringList{"x\"y"};
    // A doubled quote becomes one quote in a bare field too, not just between enclosing quotes.
    QTest::newRow("doubled quote bare") << "x\"\"y" << QStringList{"x\"y"};
    // Two quotes alone are one empty field, unlike the empty record in the last row, which has no
    // fields at all.
    QTest::newRow("two quotes") << "\"\"" << QStringList{""};
    QTest::newRow("two doubled quotes") << "\"a\"\"\"\"b\",c" << QStringList{"a\"\"b", "c"};
    // Of the three leading quotes the first opens the field and the next two make one literal
    // quote, giving "a after the closing quote is dropped.
    QTest::newRow("doubled quote first") << "\"\"\"a\"" << QStringList{"\"a"};
    QTest::newRow("long quoted fields") << "\"abcdefghijklmnopqrst\"\"uvwxyz0123456\",\"abcdefghij,klmnopq\",x"
                                        << QStringList{"abcdefghijklmnopqrst\"uvwxyz0123456", "abcdefghij,klmnopq", "x"};
    // A quote opens a field only as its first character. After a space, both quotes are plain text
    // and stay in the result.
    QTest::newRow("space before quote") << " \"x\"" << QStringList{" \"x\""};
    // An empty record is no error: ParseLine still returns true and leaves an empty list.
    QTest::newRow("empty record") << "" << QStringList();
}

void tst_WareCSV::parsesFields()
{
    QFETCH(QString, record);
    QFETCH(QStringList, fields);
    WareCSV csv;
    QVERIFY(csv.ParseLine(record));
    QCOMPARE(csv.GetFields(), fields);
    QVERIFY(csv.GetLastError().isEmpty());
}

void tst_WareCSV::quotedLineBreakJoinsPhysicalLines()
{
    WareCSV csv;
    // The CR LF inside the quotes comes back as a bare LF, while the one after the 2 ends the
    // record. The last record has no line end and must still be read.
    csv.SetFileName(WriteBytes("lines.csv", "1,\"red\r\nblue\",2\r\n3"));
    QVERIFY(csv.Open(QIODevice::ReadOnly));
    const QString record = csv.ReadLine();
    QCOMPARE(record, QStringLiteral("1,\"red\nblue\",2"));
    QVERIFY(csv.ParseLine(record));
    QCOMPARE(csv.GetFields(), (QStringList{"1", "red\nblue", "2"}));
    QCOMPARE(csv.ReadLine(), QStringLiteral("3"));
}

void tst_WareCSV::unclosedLastQuoteIsAFormatError()
{
    WareCSV csv;
    // The second record opens a quote that nothing closes, so reading runs through "more" to the
    // end of the file in search of it.
    csv.SetFileName(WriteBytes("open.csv", "a,b\r\n1,\"open\r\nmore\r\n"));
    QVERIFY(csv.Open(QIODevice::ReadOnly));
    QCOMPARE(csv.ReadLine(), QStringLiteral("a,b"));
    QCOMPARE(csv.ReadLine(), QString());
    QCOMPARE(csv.GetLastError(), QStringLiteral("读取CSV文件：文件格式不正确！"));
    // A format error closes the file, so the SkipLine below fails with the message for a file that
    // isn't open, replacing the format error.
    QVERIFY(!csv.IsOpen());
    QVERIFY(!csv.SkipLine());
    QCOMPARE(csv.GetLastError(), QStringLiteral("读取CSV文件：文件未打开或已读取到结尾！"));
}

void tst_WareCSV::emptyLineThenEnd()
{
    WareCSV csv;
    csv.SetFileName(WriteBytes("blank.csv", "a\r\n\r\nb\r\n"));
    QVERIFY(csv.Open(QIODevice::ReadOnly));
    QCOMPARE(csv.ReadLine(), QStringLiteral("a"));
    // The blank line is a record of its own. Its empty string differs from the one at the end of
    // the file just by the empty error text.
    QCOMPARE(csv.ReadLine(), QString());
    QVERIFY(csv.GetLastError().isEmpty());
    QCOMPARE(csv.ReadLine(), QStringLiteral("b"));
    QCOMPARE(csv.ReadLine(), QString());
    QCOMPARE(csv.GetLastError(), QStringLiteral("读取CSV文件：文件未打开或已读取到结尾！"));
}

void tst_WareCSV::recordIsBoundedInsideQuotes_data()
{
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<bool>("read");
    QByteArray line(999, 'x');
    line.append('\n');
    // The quoted text spans lines, as a forgotten closing quote does; the
    // record is the text, its two quotes and "1,".
    const auto spanning = [&line](int size) {
        // Whole lines of 1000 bytes come first and the rest is filled with y. For a size of
        // 4194300 that is 4194 lines, 4194000 bytes, and 300 times y.
        QByteArray text = line.repeated(size / line.size());
        return "\"" + text + QByteArray(size - text.size(), 'y') + "\"";
    };
    // The 4 left out are the two quotes and the "1," that the test puts in front: 4194300 + 2 + 2
    // = 4194304, the longest record still read.
    QTest::newRow("at the bound") << spanning(WareCSV::kMaxRecordChars - 4) << true;
    QTest::newRow("4 MiB + 1 inside quotes") << spanning(WareCSV::kMaxRecordChars + 1) << false;
    QTest::newRow("a 9 MiB field on one line") << QByteArray(9 * 1024 * 1024, 'z') << false;
    QTest::newRow("9 MiB quoted, commas and quotes inside")
        << "\"" + QByteArray("a,\"\"b").repeated(9 * 1024 * 1024 / 6) + "\"" << false;
}

// A record too long is read past and named; the next one is read.
void tst_WareCSV::recordIsBoundedInsideQuotes()
{
    QFETCH(QByteArray, field);
    QFETCH(bool, read);
    WareCSV csv;
    csv.SetFileName(WriteBytes("long.csv", "1," + field + "\n2,z\n"));
    QVERIFY(csv.Open(QIODevice::ReadOnly));
    // The over-long record is counted as well, so the count agrees with the number of ReadLine
    // calls needed to get through the file.
    QCOMPARE(csv.CountLines(), qint64(2));
    const QString record = csv.ReadLine();
    // The 2 is for "1,". Comparing sizes works because the text is ASCII with bare LF, one
    // character for each byte.
    QCOMPARE(record.size(), read ? field.size() + 2 : 0);
    QCOMPARE(csv.GetLastError(), read ? QString() : QStringLiteral("读取CSV文件：记录超过4194304个字符，已跳过！"));
    // Unlike an unclosed quote, a record that is too long leaves the file open, and reading
    // resumes at the line after it.
    QVERIFY(csv.IsOpen());
    QCOMPARE(csv.ReadLine(), QStringLiteral("2,z"));
}

void tst_WareCSV::lineEndAtTheBoundIsNoRecord_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<QByteArray>("lineEnd");
    QTest::addColumn<bool>("read");
    const int bound = WareCSV::kMaxRecordChars;
    // The text alone fills the bound, so both CR and LF lie beyond it.
    QTest::newRow("at the bound, CR LF") << bound << QByteArray("\r\n") << true;
    QTest::newRow("at the bound, LF") << bound << QByteArray("\n") << true;
    // Here the text and its CR together fill the bound and the LF alone lies beyond it. Taken for
    // a new line, that LF would give an empty record.
    QTest::newRow("one under, CR LF") << bound - 1 << QByteArray("\r\n") << true;
    // Read past in pieces of 64 Ki characters: the last one a character short.
    QTest::newRow("past it, CR LF after a short piece") << bound + 65536 << QByteArray("\r\n") << false;
    // One character more than the row above, so that the text fills its last piece and the whole
    // line end comes after it.
    QTest::newRow("past it, CR LF after a whole piece") << bound + 65537 << QByteArray("\r\n") << false;
}

// A record's CR LF is its end, wherever the bound on its length cuts it.
void tst_WareCSV::lineEndAtTheBoundIsNoRecord()
{
    QFETCH(int, size);
    QFETCH(QByteArray, lineEnd);
    QFETCH(bool, read);
    WareCSV csv;
    // The "1," is part of the size, hence size - 2 for the filling.
    csv.SetFileName(WriteBytes("bound.csv", "1," + QByteArray(size - 2, 'x') + lineEnd + "2,z" + lineEnd));
    QVERIFY(csv.Open(QIODevice::ReadOnly));
    QCOMPARE(csv.CountLines(), qint64(2));
    QCOMPARE(csv.ReadLine().size(), read ? size : 0);
    // A CR or LF left over from the first record would show up here as an empty record in place of
    // "2,z".
    QCOMPARE(csv.ReadLine(), QStringLiteral("2,z"));
    QCOMPARE(csv.ReadLine(), QString());
    QCOMPARE(csv.GetLastError(), QStringLiteral("读取CSV文件：文件未打开或已读取到结尾！"));
}

void tst_WareCSV::writesQuotedRecords()
{
    const QString path = m_dir.filePath("written.csv");
    {
        // Close isn't called: leaving this block destroys the writer, and the file must be
        // complete under its name by then.
        WareCSV csv;
        csv.SetFileName(path);
        QVERIFY(csv.Open(QIODevice::WriteOnly));
        QVERIFY(csv.WriteRecord({"a", "b,c", "say \"hi\"", "", "x\ny"}));
        QVERIFY(csv.WriteLineEnd());
        QVERIFY(csv.WriteRecord({"x\ry", "z"}));
    }
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Fields with a comma, a quote or an LF are quoted; the empty one and the one with a lone CR
    // are not. A line break inside a field keeps its LF, WriteLineEnd adds CR LF, and WriteRecord
    // adds no line end, so the file stops right after z.
    QCOMPARE(file.readAll(), QByteArray("a,\"b,c\",\"say \"\"hi\"\"\",,\"x\ny\"\r\nx\ry,z"));
}

void tst_WareCSV::writingBeforeOpenFails()
{
    WareCSV csv;
    csv.SetFileName(m_dir.filePath("never.csv"));
    QVERIFY(!csv.WriteRecord({"a"}));
    QCOMPARE(csv.GetLastError(), QStringLiteral("文件创建失败或不可写！"));
    QVERIFY(!csv.WriteLineEnd());
    // Neither SetFileName nor the refused writes may create the file.
    QVERIFY(!QFile::exists(m_dir.filePath("never.csv")));
}

// The file under its name stays as it was until every record is in.
void tst_WareCSV::fileTakesItsNameWhenClosed()
{
    // A folder of its own, so that the listing at the end shows just what this writer left behind.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath("kept.csv");
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly) && old.write("old") == 3);
    old.close();
    WareCSV csv;
    csv.SetFileName(path);
    QVERIFY(csv.Open(QIODevice::WriteOnly));
    QVERIFY(csv.WriteRecord({"a", "b"}));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The new record has been accepted by now, yet a reader of the path still gets the former
    // content.
    QCOMPARE(file.readAll(), QByteArray("old"));
    file.close();
    QVERIFY(csv.Close());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("a,b"));
    // Hidden files are listed too, so a temporary file left beside the result would be noticed.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"kept.csv"});
}

// A device can't be replaced by a renamed file: it is written in place, and
// its refusal is the writer's.
void tst_WareCSV::fullDeviceFailsTheWrite()
{
    // On Linux this device takes an open for writing but refuses the data as if the disk were
    // full.
    if (!QFileInfo::exists(QStringLiteral("/dev/full")))
        QSKIP("no /dev/full");
    WareCSV csv;
    csv.SetFileName(QStringLiteral("/dev/full"));
    QVERIFY(csv.Open(QIODevice::WriteOnly));
    // The refusal must come from WriteRecord itself, not later from Close, so a caller can stop at
    // the first record that is lost.
    QVERIFY(!csv.WriteRecord({"a", "b"}));
    QVERIFY(csv.WriteFailed());
    QVERIFY2(csv.GetLastError().startsWith(QStringLiteral("写入CSV文件失败：")), qPrintable(csv.GetLastError()));
    // The prefix alone isn't enough; a reason has to follow it.
    QVERIFY(csv.GetLastError().size() > QStringLiteral("写入CSV文件失败：").size());
    // Later calls fail as well, but must keep the first reason instead of covering it with a
    // message of their own.
    const QString reason = csv.GetLastError();
    QVERIFY(!csv.WriteLineEnd());
    QVERIFY(!csv.Close());
    QCOMPARE(csv.GetLastError(), reason);
    // Had a finished file been renamed over the device, the path would now be a regular file.
    QVERIFY(!QFileInfo(QStringLiteral("/dev/full")).isFile());
}

void tst_WareCSV::folderRemovedBeforeTheCloseKeepsNothing()
{
    QTemporaryDir parent;
    QVERIFY(parent.isValid());
    const QString folder = parent.filePath(QStringLiteral("out"));
    QVERIFY(QDir().mkpath(folder));
    WareCSV csv;
    csv.SetFileName(folder + QStringLiteral("/gone.csv"));
    QVERIFY(csv.Open(QIODevice::WriteOnly));
    QVERIFY(csv.WriteRecord({"a"}));
    // The record was written without error, so Close is the last place where the loss can be
    // reported. Its return value has to be checked by whoever writes.
    QVERIFY(QDir(folder).removeRecursively());
    QVERIFY(!csv.Close());
    QVERIFY2(csv.GetLastError().startsWith(QStringLiteral("写入CSV文件失败：")), qPrintable(csv.GetLastError()));
    // Close must not bring the folder back to save the file.
    QVERIFY(!QFileInfo::exists(folder));
}

void tst_WareCSV::openRefusesMissingAndEmpty()
{
    WareCSV missing;
    missing.SetFileName(m_dir.filePath("missing.csv"));
    QVERIFY(!missing.Open(QIODevice::ReadOnly));
    QCOMPARE(missing.GetLastError(), QStringLiteral("打开CSV文件失败：文件不存在！"));

    WareCSV empty;
    empty.SetFileName(WriteBytes("empty.csv", QByteArray()));
    QVERIFY(!empty.Open(QIODevice::ReadOnly));
    QCOMPARE(empty.GetLastError(), QStringLiteral("打开CSV文件为空！"));
    QVERIFY(!empty.IsOpen());
    // Emptiness is refused for ReadOnly but not for ReadWrite, where a file without records may be
    // opened.
    QVERIFY(empty.Open(QIODevice::ReadWrite));
    // Setting a name while a file is open doesn't close it; the reads below still go to the empty
    // file.
    empty.SetFileName(m_dir.filePath("other.csv"));
    QVERIFY(empty.IsOpen());
    QCOMPARE(empty.ReadLine(), QString());
    QCOMPARE(empty.GetLastError(), QStringLiteral("读取CSV文件：文件未打开或已读取到结尾！"));
}

void tst_WareCSV::countStopsAtTheLimitAndRewinds()
{
    QByteArray lines;
    // Each record spans two physical lines, 80000 lines in all, so the count below shows that the
    // limit applies to records.
    for (int i = 1; i <= 40000; ++i)
        lines += QByteArray::number(i) + ",\"a\r\nb\"\r\n";
    WareCSV csv;
    csv.SetFileName(WriteBytes("many.csv", lines));
    // -1 means that no file is open, before Open and again after Close, and can't be confused with
    // a count of 0.
    QCOMPARE(csv.CountLines(), qint64(-1));
    QVERIFY(csv.Open(QIODevice::ReadOnly));
    QCOMPARE(csv.CountLines(), qint64(30000));
    // Counting goes back to the start, so the first ReadLine after it gives the first record.
    QCOMPARE(csv.Stream().pos(), qint64(0));
    QCOMPARE(csv.ReadLine(), QStringLiteral("1,\"a\nb\""));
    csv.Close();
    QCOMPARE(csv.CountLines(), qint64(-1));
}

// In GB18030 no valid character has a quote or a line feed as a later byte, so such text can be
// counted by its bytes. The rows with stray lead bytes put an unfinished character right before a
// quote or a line feed, where the count depends on whether decoding keeps that byte. No row states
// a count: the test takes it from reading.
void tst_WareCSV::countIsWhatReadingFinds_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTextCodec *gb = QTextCodec::codecForName("GB18030");
    QTest::newRow("quoted line breaks") << QByteArray("a,\"b\r\nc\"\r\nd,\"\"\"e\"\r\n");
    QTest::newRow("no last line end") << QByteArray("a\r\nb");
    QTest::newRow("CR alone at the end") << QByteArray("a\r\n\r");
    QTest::newRow("CR inside a line") << QByteArray("a\rb\n\"c\r\"\n");
    QTest::newRow("empty lines") << QByteArray("\n\n\r\n");
    // Up to the first line feed there are 1 + 2 × 200001 = 400003 quotes, an odd number, so the
    // field is open and the next line belongs to it. The three quotes after b make the total even
    // and end the record.
    QTest::newRow("many quotes on long lines")
        << "\"" + QByteArray("a\"\"").repeated(200001) + "\nb\"\"\"\n\"" + QByteArray("\"\"").repeated(300000) + "\"c\n";
    QTest::newRow("two- and four-byte characters")
        << gb->fromUnicode(QStringLiteral("橙,\"岭\n€\"\r\n\U0001F600,\u00E9\n"));
    // The single "a" puts the two-byte characters at odd offsets, so a block that ends at an even
    // offset cuts one in half. The encoded part is 300010 bytes long, which keeps the offsets odd
    // in all three repeats.
    QTest::newRow("a character across blocks of the file")
        << "a" + gb->fromUnicode(QString(150000, QChar(0x6A59)) + QStringLiteral("\n\"b\n\U0001F600\"\n")).repeated(3);
    QTest::newRow("lead byte before a line feed") << QByteArray("a\x81\nb\n\"c\nd\"\n");
    QTest::newRow("lead byte before a quote") << QByteArray("\x81\"a\nb\"\nc\n");
    QTest::newRow("four-byte start before a line feed") << QByteArray("\x81\x30\n\"x\ny\"\n");
    QTest::newRow("three of four bytes before a quote") << QByteArray("\x81\x30\x81\"x\ny\"\n");
    QTest::newRow("four bytes of no character") << QByteArray("\xFE\x39\xFE\x39\"a\nb\"\n\x84\x31\xA5\x30,\"x\ny\"\n");
    QTest::newRow("bytes no character starts with") << QByteArray("a\x80,\xFF\nb\n");
    QTest::newRow("lead byte last") << QByteArray("a\nb\x81");
    QTest::newRow("quote left open") << QByteArray("a\n\"b\nc\n");
    QTest::newRow("quote left open on the last line") << QByteArray("a\n\"b");
    QTest::newRow("UTF-8 mark") << QByteArray("\xEF\xBB\xBF\"a\nb\"\nc\n");
    QTest::newRow("UTF-16 mark") << QTextCodec::codecForName("UTF-16LE")->fromUnicode(QStringLiteral("\uFEFF\"a\nb\"\nc\n"));
    // These sizes are bytes including the line end, while the bound is on characters. At bound + 1
    // bytes the CR LF row still has bound - 1 characters, the row over two lines exactly bound,
    // and the two-byte row about half, so none of these records may be treated as too long.
    const int bound = WareCSV::kMaxRecordChars;
    for (int size : {bound - 3, bound - 2, bound - 1, bound, bound + 1}) {
        QTest::addRow("%d bytes of one record, CR LF", size) << QByteArray(size - 2, 'x') + "\r\n" + "y\n";
        QTest::addRow("%d bytes over two lines", size)
            << "\"" + QByteArray(size / 2, 'x') + "\n" + QByteArray(size - size / 2 - 4, 'x') + "\"\n" + "y\n";
        QTest::addRow("%d bytes of two-byte characters", size) << gb->fromUnicode(QString(size / 2, QChar(0x6A59))) + "\ny\n";
    }
}

// CountLines may count without decoding; whatever it takes, the count, the
// error and whether the file stays open are those of reading every record.
void tst_WareCSV::countIsWhatReadingFinds()
{
    QFETCH(QByteArray, bytes);
    const QString path = WriteBytes("count.csv", bytes);
    WareCSV counted;
    counted.SetFileName(path);
    QVERIFY(counted.Open(QIODevice::ReadOnly));
    const qint64 count = counted.CountLines();
    // A second reader, since counting may close the file or leave an error that must not mix with
    // that of reading.
    WareCSV read;
    read.SetFileName(path);
    QVERIFY(read.Open(QIODevice::ReadOnly));
    qint64 records = 0;
    // The limit is tested first, so that no record beyond the last counted one is touched.
    while (records < WareCSV::kMaxCountedRecords && read.SkipLine())
        ++records;
    QCOMPARE(count, records);
    QCOMPARE(counted.GetLastError(), read.GetLastError());
    QCOMPARE(counted.IsOpen(), read.IsOpen());
    WareCSV first;
    first.SetFileName(path);
    QVERIFY(first.Open(QIODevice::ReadOnly));
    // A file closed by a format error gives no more records. If still open, it must read like one
    // that was never counted.
    if (counted.IsOpen())
        QCOMPARE(counted.ReadLine(), first.ReadLine());
}

// Returns the path of the written file as the single entry of a list, or an empty list on failure,
// which the callers check by its size. The writer is destroyed on return, so the file is complete
// when they open it.
QStringList tst_WareCSV::WrittenFields()
{
    const QString path = m_dir.filePath("gb.csv");
    WareCSV csv;
    csv.SetFileName(path);
    if (!csv.Open(QIODevice::WriteOnly) || !csv.WriteRecord(kFields) || !csv.WriteLineEnd()
        || !csv.WriteRecord({QStringLiteral("末行")}))
        return QStringList();
    return {path};
}

// What we write is GB18030 that other readers take as CSV; what they would
// write in UTF-8 with a byte-order mark reads the same here.
void tst_WareCSV::gb18030FilesReadByOthersAndBack()
{
    const QStringList written = WrittenFields();
    QCOMPARE(written.size(), 1);
    const QString path = written.first();
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The writer puts no byte-order mark in front.
    QVERIFY(!file.readAll().startsWith("\xEF\xBB\xBF"));
    const QString expected = QStringLiteral("编号,\"红,蓝\",\"说\"\"好\"\"\",,\"第一行\n第二行\", 空格 \r\n末行");
    // Two independent readers are asked: iconv checks the encoding and the exact text, Python's
    // csv the division into records and fields.
    QCOMPARE(IconvFromGb18030(path), expected);
    const QList<QStringList> rows = PythonCsvRecords(path);
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows.at(0), kFields);
    QCOMPARE(rows.at(1), QStringList{QStringLiteral("末行")});
}

void tst_WareCSV::byteOrderMarkGivesTheSameFields()
{
    const QStringList written = WrittenFields();
    QCOMPARE(written.size(), 1);
    QFile gb(written.first());
    QVERIFY(gb.open(QIODevice::ReadOnly));
    // The same text is turned into UTF-8 with a mark in front. If the mark stayed in the text, the
    // first field would differ from that of kFields.
    const QString text = QTextCodec::codecForName("GB18030")->toUnicode(gb.readAll());
    WareCSV csv;
    csv.SetFileName(WriteBytes("bom.csv", "\xEF\xBB\xBF" + text.toUtf8()));
    QVERIFY(csv.Open(QIODevice::ReadOnly));
    // The line break inside a quoted field isn't counted, and the last record is, although no line
    // end follows it.
    QCOMPARE(csv.CountLines(), qint64(2));
    QVERIFY(csv.ParseLine(csv.ReadLine()));
    QCOMPARE(csv.GetFields(), kFields);
    QVERIFY(csv.ParseLine(csv.ReadLine()));
    QCOMPARE(csv.GetFields(), QStringList{QStringLiteral("末行")});
}

QTEST_GUILESS_MAIN(tst_WareCSV)
#include "tst_WareCSV.moc"
