/*
 * Tests gzip inflation and zip extraction with archives from the 7z program and with ones built in
 * memory, many of them faulty on purpose. Both functions report refusal by an empty result, so the
 * tests also look at elapsed time, memory growth and the files left on disk to tell how a refusal
 * came about. initTestCase prepares the text and its gzip form, which later tables and tests
 * reuse. The helpers either build sound archives or change chosen fields of one, so a row differs
 * from a good archive in a known place.
 */
#include "platform/unzip/UnZipFile.h"
#include "support/Deflate.h"
#include "support/ResidentPeak.h"
#include "support/ZipBuilder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <zlib.h>

namespace {

using Zentrova::test::BuildZip;
using Member = Zentrova::test::ZipMember;

// The default mode, 0100644, marks a regular file; a caller passes another file type to build a
// link.
Member Stored(const QByteArray &name, const QByteArray &data, quint32 unixMode = 0100644)
{
    return Member::Stored(name, data, unixMode);
}

Member Deflated(const QByteArray &name, const QByteArray &data)
{
    return Member::Deflated(name, data);
}

// Creates missing parent folders first, and a short write counts as failure.
bool WriteFile(const QString &path, const QByteArray &data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

// A file that can't be opened and an empty one both give an empty array, so callers compare
// against content that isn't empty.
QByteArray ReadFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Goods records as a reply lists them: text that compresses like a real one.
QByteArray RepeatedRecords(int size)
{
    QByteArray records;
    for (int id = 0; records.size() < size; ++id)
        records += QStringLiteral("{\"ware_id\":%1,\"title\":\"商品 %1\",\"price\":\"%2.00\"},")
                       .arg(id * 7919)
                       .arg(id % 997)
                       .toUtf8();
    // The loop stops at or past the wanted size, so the cut gives exactly that many bytes and may
    // end inside a record.
    return records.left(size);
}

// Length of a zip end record without a comment; with a comment, the offsets counted from the
// archive's end would be wrong.
const int kEndRecordSize = 22;

// The archive (no comment) with its end record announcing a central directory of size bytes.
QByteArray WithDirectorySize(QByteArray zip, quint32 size)
{
    // The directory size is a little-endian field at offset 12 of the end record: 0x7fffffff is
    // written as ff ff ff 7f.
    for (int i = 0; i < 4; ++i)
        zip[zip.size() - kEndRecordSize + 12 + i] = char((size >> (8 * i)) & 0xff);
    return zip;
}

// padding bytes between the central directory and its end record, counted in the directory's size.
QByteArray WithPaddedDirectory(const QByteArray &zip, int padding)
{
    const int end = zip.size() - kEndRecordSize;
    const uchar *sizeField = reinterpret_cast<const uchar *>(zip.constData()) + end + 12;
    // The top byte is widened before the shift, as a value of 0x80 or more moved up 24 bits
    // doesn't fit a signed int.
    const quint32 size = sizeField[0] | (sizeField[1] << 8) | (sizeField[2] << 16) | (quint32(sizeField[3]) << 24);
    return WithDirectorySize(zip.left(end) + QByteArray(padding, '\0') + zip.mid(end), size + quint32(padding));
}

// Members are named by their index from 0, so the last one is count - 1.
QByteArray ManyEmptyMembers(int count)
{
    QList<Member> members;
    for (int i = 0; i < count; ++i)
        members.append(Stored(QByteArray::number(i), QByteArray()));
    return BuildZip(members);
}

// True only for a normal exit with code 0. A missing 7z program or a run past 30 seconds makes
// waitForFinished return false.
bool SevenZip(const QStringList &arguments, const QString &workingDir)
{
    QProcess process;
    process.setWorkingDirectory(workingDir);
    process.start(QStringLiteral("7z"), arguments);
    return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

} // namespace

class tst_UnZipFile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void gUncompress_data();
    void gUncompress();
    void gzipBombIsRefusedQuickly();
    void statedSizeRefusesBeforeInflating_data();
    void statedSizeRefusesBeforeInflating();
    void extractsSevenZipArchive_data();
    void extractsSevenZipArchive();
    void extractsHandMadeArchive();
    void stopRequestEndsTheUnpackBetweenMembers();
    void refusesArchive_data();
    void refusesArchive();
    void unpacksAsManyMembersAsTheBound();
    void refusesSevenZipSymbolicLink();

private:
    QTemporaryDir m_dir;
    QByteArray m_text;
    QByteArray m_gzip;
};

// Qt Test calls this before the other slots and their tables, and a failure here skips them all,
// so they can rely on the two members being filled.
void tst_UnZipFile::initTestCase()
{
    QVERIFY(m_dir.isValid());
    for (int i = 0; i < 2000; ++i)
        m_text += QStringLiteral("第%1行 order line\n").arg(i).toUtf8();
    QVERIFY(WriteFile(m_dir.filePath(QStringLiteral("body.txt")), m_text));
    QVERIFY(SevenZip({"a", "-tgzip", "body.txt.gz", "body.txt"}, m_dir.path()));
    m_gzip = ReadFile(m_dir.filePath(QStringLiteral("body.txt.gz")));
    QVERIFY(m_gzip.size() > 20);
}

void tst_UnZipFile::gUncompress_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<qint64>("maxBytes");
    QTest::addColumn<QByteArray>("expected");
    const qint64 cap = UnZipFile::kMaxInflateBytes;
    QByteArray corrupt = m_gzip;
    // XOR with a value other than zero changes the byte whatever it was; the change is made to a
    // copy, so m_gzip stays good for the other rows.
    corrupt[corrupt.size() / 2] = char(corrupt.at(corrupt.size() / 2) ^ 0x5a);
    QTest::newRow("7z gzip") << m_gzip << cap << m_text;
    // The cap is inclusive: output of exactly maxBytes passes, and the next row shows that one
    // byte less refuses everything rather than returning a cut text.
    QTest::newRow("exactly the cap") << m_gzip << qint64(m_text.size()) << m_text;
    QTest::newRow("one byte over the cap") << m_gzip << qint64(m_text.size() - 1) << QByteArray();
    // A gzip trailer is 8 bytes long, so cutting 9 also takes the last byte of the compressed
    // data.
    QTest::newRow("truncated") << m_gzip.left(m_gzip.size() - 9) << cap << QByteArray();
    QTest::newRow("corrupt") << corrupt << cap << QByteArray();
    QTest::newRow("plain text") << QByteArray("{\"a\":1}") << cap << QByteArray();
    QTest::newRow("empty") << QByteArray() << cap << QByteArray();
    const QByteArray records = RepeatedRecords(4 * 1024 * 1024);
    // Adding 16 to the window bits makes zlib write a gzip wrapper instead of its own.
    QTest::newRow("four mebibytes of records")
        << Zentrova::test::Deflate(records, 16 + MAX_WBITS) << qint64(records.size()) << records;
    // As the row's name says, the output would fit this cap, so the refusal has to come from
    // something other than the cap.
    QTest::newRow("small bomb within its cap")
        << Zentrova::test::GzipBomb(4) << 4 * UnZipFile::kRatioFreeBytes << QByteArray();
    QTest::newRow("small bomb over its cap")
        << Zentrova::test::GzipBomb(4) << UnZipFile::kRatioFreeBytes / 2 << QByteArray();
}

void tst_UnZipFile::gUncompress()
{
    QFETCH(QByteArray, input);
    QFETCH(qint64, maxBytes);
    QFETCH(QByteArray, expected);
    QCOMPARE(UnZipFile::gUncompress(input, maxBytes), expected);
}

// Two megabytes that claim two gibibytes: refused once the cap is reached,
// without running out of memory. Inflating costs about a second per 64 MiB of
// cap, so the test names a small one.
void tst_UnZipFile::gzipBombIsRefusedQuickly()
{
    const QByteArray bomb = Zentrova::test::GzipBomb(2048);
    // Confirms the bomb's proportions first: about 2 MiB for 2 GiB is near 1000 to 1, close to the
    // most deflate can reach.
    QVERIFY(bomb.size() > 1024 * 1024 && bomb.size() < 4 * 1024 * 1024);
    QElapsedTimer clock;
    clock.start();
    QVERIFY(UnZipFile::gUncompress(bomb, 32 * 1024 * 1024).isEmpty());
    // At roughly a second per 64 MiB, the 32 MiB cap costs about half a second, so 30 seconds
    // leaves ample room for slow machines.
    QVERIFY2(clock.elapsed() < 30000, qPrintable(QString::number(clock.elapsed())));
}

void tst_UnZipFile::statedSizeRefusesBeforeInflating_data()
{
    QTest::addColumn<QByteArray>("bomb");
    const QByteArray noisy = Zentrova::test::NoisyGzipBomb(400);
    QVERIFY(noisy.size() > 2 * 1024 * 1024);
    QTest::newRow("at a reply's ratio, over the cap") << noisy;
    QByteArray understated = noisy;
    // The trailer's last two bytes: 0x1000 then states 1 MiB.
    understated[understated.size() - 2] = 0x10;
    // Clears the highest byte of the size. The trailer then ends in 00 00 10 00, which read lowest
    // byte first is 0x00100000, or 1,048,576.
    understated[understated.size() - 1] = 0;
    QTest::newRow("stating a mebibyte") << understated;
}

// A bomb whose ratio real replies reach is refused by the size it states,
// before its mebibytes are held: not after inflating up to the cap.
void tst_UnZipFile::statedSizeRefusesBeforeInflating()
{
    QFETCH(QByteArray, bomb);
    Zentrova::test::ResidentPeak peak;
    // Reset right before the call, so memory already used to build the bomb isn't counted.
    QVERIFY(peak.Reset());
    QVERIFY(UnZipFile::gUncompress(bomb, 256 * 1024 * 1024).isEmpty());
    // The limit is an eighth of the 256 MiB cap, so an implementation that inflates up to the cap
    // before refusing fails here even though it returns an empty result.
    QVERIFY2(peak.GrowthBytes() < 32 * 1024 * 1024, qPrintable(QString::number(peak.GrowthBytes())));
}

void tst_UnZipFile::extractsSevenZipArchive_data()
{
    QTest::addColumn<QString>("method");
    QTest::newRow("stored") << "-mx0";
    QTest::newRow("deflate") << "-mm=Deflate";
}

void tst_UnZipFile::extractsSevenZipArchive()
{
    QFETCH(QString, method);
    QTemporaryDir work;
    const QByteArray small("运单模板\n");
    QVERIFY(WriteFile(work.filePath(QStringLiteral("tpl/a.txt")), small));
    QVERIFY(WriteFile(work.filePath(QStringLiteral("tpl/sub/中文.txt")), m_text));
    QVERIFY(SevenZip({"a", "-tzip", method, "t.zip", "tpl"}, work.path()));

    const QString target = work.filePath(QStringLiteral("out"));
    const QStringList entries = UnZipFile::ExtractDir(work.filePath(QStringLiteral("t.zip")), target);

    // Folders are listed as entries of their own with a trailing slash, ahead of what they
    // contain.
    QCOMPARE(entries, QStringList({"tpl/", "tpl/a.txt", "tpl/sub/", "tpl/sub/中文.txt"}));
    QCOMPARE(ReadFile(target + QStringLiteral("/tpl/a.txt")), small);
    QCOMPARE(ReadFile(target + QStringLiteral("/tpl/sub/中文.txt")), m_text);
}

// The hand-made archives below are sound apart from the fault each one carries.
void tst_UnZipFile::extractsHandMadeArchive()
{
    QTemporaryDir work;
    const QString zipPath = work.filePath(QStringLiteral("good.zip"));
    QVERIFY(WriteFile(zipPath, BuildZip({Stored("good.txt", "payload"), Deflated("d/x.txt", m_text)})));
    const QString target = work.filePath(QStringLiteral("out"));

    // The archive has no entry for d/, so extraction must create that folder itself, and the list
    // names only the two real members.
    QCOMPARE(UnZipFile::ExtractDir(zipPath, target), QStringList({"good.txt", "d/x.txt"}));
    QCOMPARE(ReadFile(target + QStringLiteral("/good.txt")), QByteArray("payload"));
    QCOMPARE(ReadFile(target + QStringLiteral("/d/x.txt")), m_text);
}

void tst_UnZipFile::stopRequestEndsTheUnpackBetweenMembers()
{
    QTemporaryDir work;
    const QString zipPath = work.filePath(QStringLiteral("three.zip"));
    QVERIFY(WriteFile(zipPath, BuildZip({Stored("a.txt", "a"), Stored("b.txt", "b"), Stored("c.txt", "c")})));
    const QString target = work.filePath(QStringLiteral("out"));
    int asked = 0;
    const auto stopAtTheThird = [&asked] { return ++asked == 3; };

    // The callback is asked once ahead of each member: false for a.txt, false for b.txt, true for
    // c.txt. The result is empty although two files were written, and those stay on disk.
    QCOMPARE(UnZipFile::ExtractDir(zipPath, target, UnZipFile::kMaxExtractBytes, stopAtTheThird), QStringList());
    QCOMPARE(asked, 3);
    QVERIFY(QFile::exists(target + QStringLiteral("/b.txt")));
    QVERIFY(!QFile::exists(target + QStringLiteral("/c.txt")));
}

void tst_UnZipFile::refusesArchive_data()
{
    QTest::addColumn<QByteArray>("archive");
    QTest::addColumn<qint64>("maxBytes");
    const QByteArray data("payload");
    const qint64 cap = UnZipFile::kMaxExtractBytes;
    const Member good = Stored("good.txt", data);
    // A good member comes first, so an empty result shows that one bad member refuses the whole
    // archive, not just itself.
    auto bad = [&](const char *name) { return BuildZip({good, Stored(name, data)}); };

    QTest::newRow("parent") << bad("../evil.txt") << cap;
    // Goes down into ok, back up, and then out of the target, so looking only at the start of a
    // name wouldn't catch it.
    QTest::newRow("parent inside") << bad("ok/../../evil.txt") << cap;
    QTest::newRow("absolute") << bad("/tmp/evil.txt") << cap;
    QTest::newRow("backslash") << bad("..\\evil.txt") << cap;
    QTest::newRow("drive letter") << bad("C:/evil.txt") << cap;
    // Qt reads a leading colon as a resource path and treats it as absolute, so joining it to the
    // target folder wouldn't keep the target in front.
    QTest::newRow("resource path") << bad(":evil.txt") << cap;
    QTest::newRow("resource root") << bad(":/evil.txt") << cap;
    // The type bits 0120000 mark a symbolic link, whose stored data is the path it points to.
    QTest::newRow("symbolic link") << BuildZip({good, Stored("link", "/etc", 0120777)}) << cap;
    QTest::newRow("over the cap") << BuildZip({good, Stored("big.txt", QByteArray(600, 'x'))}) << qint64(500);

    Member liar = Deflated("bomb.txt", QByteArray(100000, 'z'));
    // The header now promises 10 bytes while the data inflates to 100000.
    liar.size = 10;
    QTest::newRow("more data than announced") << BuildZip({good, liar}) << cap;
    Member wrongCrc = Stored("crc.txt", data);
    // Flips one bit of the checksum and leaves the data intact, so only a CRC comparison can
    // notice.
    wrongCrc.crc ^= 1;
    QTest::newRow("crc mismatch") << BuildZip({good, wrongCrc}) << cap;
    QTest::newRow("no zip") << QByteArray("PK but not an archive") << cap;
    QTest::newRow("directory past its end record") << WithDirectorySize(bad("fine.txt"), 0x7fffffff) << cap;
    QTest::newRow("directory larger than its entries need") << WithPaddedDirectory(bad("fine.txt"), 400 * 1024) << cap;
    QTest::newRow("more members than the bound") << ManyEmptyMembers(UnZipFile::kMaxExtractEntries + 1) << cap;
}

void tst_UnZipFile::refusesArchive()
{
    QFETCH(QByteArray, archive);
    QFETCH(qint64, maxBytes);
    QTemporaryDir work;
    const QString zipPath = work.filePath(QStringLiteral("bad.zip"));
    QVERIFY(WriteFile(zipPath, archive));
    // Nested two deep so that ../evil.txt lands in deep/evil.txt, still inside the temporary
    // folder, where the checks below can find it.
    const QString target = work.filePath(QStringLiteral("deep/out"));
    // A name Qt resolves against the working folder instead of the target lands here.
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(work.path()));

    const QStringList extracted = UnZipFile::ExtractDir(zipPath, target, maxBytes);
    // Restored before the checks, because a failing one returns at once and would leave the
    // process in a folder that is about to be removed.
    QDir::setCurrent(previous);
    QCOMPARE(extracted, QStringList());
    QVERIFY(!QFile::exists(work.filePath(QStringLiteral("evil.txt"))));
    QVERIFY(!QFile::exists(work.filePath(QStringLiteral("deep/evil.txt"))));
    // A member that fails while being unpacked must not leave a partial or wrong file behind.
    QVERIFY(!QFile::exists(target + QStringLiteral("/bomb.txt")));
    QVERIFY(!QFile::exists(target + QStringLiteral("/crc.txt")));
}

void tst_UnZipFile::unpacksAsManyMembersAsTheBound()
{
    QTemporaryDir work;
    const QString zipPath = work.filePath(QStringLiteral("many.zip"));
    QVERIFY(WriteFile(zipPath, ManyEmptyMembers(UnZipFile::kMaxExtractEntries)));
    const QString target = work.filePath(QStringLiteral("out"));

    // Counterpart of the row with one member more: the bound itself is still allowed.
    QCOMPARE(UnZipFile::ExtractDir(zipPath, target).size(), UnZipFile::kMaxExtractEntries);
    QVERIFY(QFile::exists(target + QStringLiteral("/4095")));
}

void tst_UnZipFile::refusesSevenZipSymbolicLink()
{
    QTemporaryDir work;
    QVERIFY(WriteFile(work.filePath(QStringLiteral("tpl/a.txt")), "a"));
    QVERIFY(QFile::link(QStringLiteral("/etc"), work.filePath(QStringLiteral("tpl/etc"))));
    QVERIFY(SevenZip({"a", "-tzip", "t.zip", "tpl"}, work.path()));
    const QString target = work.filePath(QStringLiteral("out"));

    QCOMPARE(UnZipFile::ExtractDir(work.filePath(QStringLiteral("t.zip")), target), QStringList());
    // Not even the target folder exists, so the link was found before anything was written,
    // including the harmless a.txt.
    QVERIFY(!QFileInfo::exists(target));
}

QTEST_GUILESS_MAIN(tst_UnZipFile)
#include "tst_UnZipFile.moc"
