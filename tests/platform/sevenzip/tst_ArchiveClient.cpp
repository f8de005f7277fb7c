/*
 * Runs the archive client against real archives: packing with and without a password, unpacking in
 * this process and through HostedExtract, progress reports, size limits and engines that cannot be
 * used. Each operation gets its engine path and log from Setup, and results are checked from the
 * outside with the 7z program, the files on disk and the captured log. One temporary folder and
 * one log serve the whole class, so tests keep to their own subfolders and archive names, or
 * remove an old archive before making it again.
 */
#include "common/network/config/AppPaths.h"
#include "common/network/config/ArchiveConfig.h"
#include "common/utils/ZLogLine.h"
#include "platform/sevenzip/ArchiveClient.h"
#include "platform/sevenzip/CArchiveExtractCallback.h"
#include "platform/sevenzip/CArchiveUpdateCallback.h"
#include "platform/sevenzip/HostedExtract.h"
#include "support/CraftedSevenZip.h"
#include "support/LogCapture.h"
#include "support/RecordingProgressBar.h"
#include "support/SevenZipProgram.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using Zentrova::archive::ArchiveFileItem;
using Zentrova::archive::CArchiveExtractCallback;
using Zentrova::archive::CArchiveUpdateCallback;
using Zentrova::archive::HostedExtract;
using Zentrova::test::RecordingProgressBar;
using Zentrova::test::Run7z;

namespace {

// What the program's own files are given: they hold scripts and orders.
QFileDevice::Permissions OwnerOnly()
{
    // Qt reports the owner's rights and the current user's rights as separate flags. For a file
    // the running user owns both sets appear, so an exact comparison needs both.
    return QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser;
}

// The engine config/archive.ini names, as the program hands it down.
Zentrova::archive::EngineSetup Setup()
{
    // The setup carries only a pointer to the log, so the log is static and outlives every copy.
    // The engine path is asked for on each call, which lets unusableEngineFailsEveryOperation
    // switch engines.
    static const Zentrova::utils::ZLogLine<Zentrova::utils::loggers::kTrade> log;
    return {Zentrova::network::config::SevenZipEnginePath(), &log};
}

} // namespace

// Archives packed and unpacked through the engine library, checked with the
// 7z program itself.
class tst_ArchiveClient : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void passwordArchiveOpensOnlyWithItsPassword();
    void chinesePathAndPasswordRoundTrip();
    void replacesAnExistingArchive();
    void packsFoldersRelativeToTheWorkingFolder();
    void onlyEmptyFoldersGiveNoItems();
    void unreadableFileIsLeftOutAndFails();
    void failedPackLeavesNoArchive();
    void packingProgressEndsFull();
    void unpacks_data();
    void unpacks();
    void solidBlockCountsWhatLeadsToTheChosen();
    void unpacksInTheDecoderHost_data();
    void unpacksInTheDecoderHost();
    void hostPastItsLimitsFails();
    void unpackingProgressFollowsTheEngine();
    void limitsRefuseFromTheListing_data();
    void limitsRefuseFromTheListing();
    void unusableEngineFailsEveryOperation_data();
    void unusableEngineFailsEveryOperation();

private:
    // Makes missing parent folders and returns the full path, or a null string if the file could
    // not be opened or fully written.
    QString Write(const QString &relative, const QByteArray &content);
    // Returns the technical listing, one "Key = value" per line, which the tests search and count.
    // The exit code is dropped, so a listing that failed shows up as missing lines.
    QString Listing(const QString &archive, const QString &password = QString());
    QString CraftedArchive(const QString &name, const QString &nameInArchive);
    // name.7z of name/Templates/noise.bin, bytes that hardly compress.
    QString NoiseArchive(const QString &name, int size);
    // Kept for the whole run, so files made by one test or data row are still there for the next.
    QTemporaryDir m_dir;
    Zentrova::test::LogCapture m_log;
};

void tst_ArchiveClient::initTestCase()
{
    QVERIFY(m_log.IsValid());
    QVERIFY(m_dir.isValid());
}

QString tst_ArchiveClient::Write(const QString &relative, const QByteArray &content)
{
    const QString path = m_dir.filePath(relative);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        return QString();
    return path;
}

QString tst_ArchiveClient::Listing(const QString &archive, const QString &password)
{
    QString listing;
    Run7z({QStringLiteral("l"), QStringLiteral("-slt"), QStringLiteral("-p") + password, archive}, &listing);
    return listing;
}

// An archive whose one item bears a name the 7z program would never store.
QString tst_ArchiveClient::CraftedArchive(const QString &name, const QString &nameInArchive)
{
    const QString file = Write(QStringLiteral("crafted/payload.txt"), "evil");
    const QString archive = m_dir.filePath(QStringLiteral("crafted/%1.7z").arg(name));
    QFile::remove(archive);
    // The name in the archive is given apart from the file on disk, so payload.txt can be stored
    // as ../../x.
    ArchiveFileItem item = ArchiveFileItem::FromFile(QFileInfo(file), nameInArchive);
    if (Zentrova::archive::CompressToArchive(Setup(), {item}, archive, nullptr) != 0)
        return QString();
    return archive;
}

QString tst_ArchiveClient::NoiseArchive(const QString &name, int size)
{
    QByteArray noise(size, '\0');
    // Gives the same bytes on every run. The arithmetic is unsigned because the product passes 32
    // bits for large sizes, where signed overflow would be undefined. Example: i = 8 gives 63352
    // xor 1 = 63353, whose low byte is 121.
    for (int i = 0; i < noise.size(); ++i)
        noise[i] = static_cast<char>((uint(i) * 7919u) ^ (uint(i) >> 3));
    Write(name + QStringLiteral("/Templates/noise.bin"), noise);
    const QString archive = m_dir.filePath(name + QStringLiteral(".7z"));
    // Given a full path, 7z stores the folder under its last name, so the item becomes
    // Templates/noise.bin.
    if (Run7z({QStringLiteral("a"), archive, m_dir.filePath(name + QStringLiteral("/Templates"))}) != 0)
        return QString();
    return archive;
}

void tst_ArchiveClient::passwordArchiveOpensOnlyWithItsPassword()
{
    const QString file = Write(QStringLiteral("work/订单.xls"), QByteArray(5000, 'x'));
    const QString archive = m_dir.filePath(QStringLiteral("orders.0001.zip"));
    // The file name ends in .zip, yet the listing below must show the 7z format; the extension
    // does not choose the type.
    QVERIFY(Zentrova::archive::CompressFileWithPassword(Setup(), archive, file, QStringLiteral("001234")));
    const QString listing = Listing(archive, QStringLiteral("001234"));
    QCOMPARE(listing.count(QStringLiteral("Path = 订单.xls")), 1);
    QCOMPARE(listing.count(QStringLiteral("\nPath = ")), 2); // the archive and its one entry
    QVERIFY(listing.contains(QStringLiteral("7zAES")));
    QVERIFY(listing.contains(QStringLiteral("Type = 7z")));
    QVERIFY(listing.contains(QStringLiteral("Solid = -")));
    QCOMPARE(Run7z({QStringLiteral("t"), QStringLiteral("-p001234"), archive}), 0);
    // The password is text, not a number: without its leading zeros it must not open the archive.
    QVERIFY(Run7z({QStringLiteral("t"), QStringLiteral("-p1234"), archive}) != 0);
    QVERIFY(Run7z({QStringLiteral("t"), archive}) != 0);
    // The log may record the packing but not the password.
    QVERIFY(!m_log.Text().contains("001234"));
    QCOMPARE(QFile::permissions(archive), OwnerOnly());
}

void tst_ArchiveClient::chinesePathAndPasswordRoundTrip()
{
    const QString file = Write(QStringLiteral("中文/订单导出.xls"), "订单");
    const QString archive = m_dir.filePath(QStringLiteral("中文/订单导出.zip"));
    // Characters outside ASCII must reach the engine unchanged, or the 7z program would derive
    // another key from the same password and fail to unpack.
    const QString password = QStringLiteral("密码Ü9");
    QVERIFY(Zentrova::archive::CompressFileWithPassword(Setup(), archive, file, password));
    const QString out = m_dir.filePath(QStringLiteral("中文/out"));
    QCOMPARE(Run7z({QStringLiteral("x"), QStringLiteral("-p") + password, QStringLiteral("-o") + out, archive}), 0);
    QFile unpacked(out + QStringLiteral("/订单导出.xls"));
    QVERIFY(unpacked.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(unpacked.readAll()), QStringLiteral("订单"));
}

void tst_ArchiveClient::replacesAnExistingArchive()
{
    const QString first = Write(QStringLiteral("replace/a.txt"), "a");
    const QString second = Write(QStringLiteral("replace/b.txt"), "b");
    const QString archive = m_dir.filePath(QStringLiteral("replace.zip"));
    QVERIFY(Zentrova::archive::CompressFileWithPassword(Setup(), archive, first, QStringLiteral("111111")));
    // The second call must start afresh: adding to the old archive would keep a.txt, which was
    // packed under another password.
    QVERIFY(Zentrova::archive::CompressFileWithPassword(Setup(), archive, second, QStringLiteral("222222")));
    const QString listing = Listing(archive, QStringLiteral("222222"));
    QVERIFY(listing.contains(QStringLiteral("Path = b.txt")));
    QVERIFY(!listing.contains(QStringLiteral("Path = a.txt")));
}

void tst_ArchiveClient::packsFoldersRelativeToTheWorkingFolder()
{
    Write(QStringLiteral("user/Templates/快递单/template.ini"), "[Info]");
    Write(QStringLiteral("user/Templates/快递单/AwbEngine"), "script");
    QDir().mkpath(m_dir.filePath(QStringLiteral("user/Templates/空")));
    Write(QStringLiteral("user/InvoiceTemplates/出库单/template.ini"), "[Info]");
    // The current folder belongs to the whole process, so it has to be the same after packing,
    // although item names are relative to the folder passed in.
    const QString before = QDir::currentPath();
    // The target already holds plain text that is no archive; packing must replace it rather than
    // try to open it.
    const QString archive = Write(QStringLiteral("templates.zip"), "an older archive");
    CArchiveUpdateCallback callback;
    QCOMPARE(Zentrova::archive::CompressFiles(Setup(), archive,
                                              {QStringLiteral("Templates"), QStringLiteral("InvoiceTemplates")},
                                              m_dir.filePath(QStringLiteral("user")), &callback),
             0);
    QCOMPARE(QDir::currentPath(), before);
    const QString listing = Listing(archive);
    QVERIFY(listing.contains(QStringLiteral("Type = 7z")));
    QVERIFY(listing.contains(QStringLiteral("Path = Templates/快递单/template.ini")));
    QVERIFY(listing.contains(QStringLiteral("Path = Templates/快递单/AwbEngine")));
    QVERIFY(listing.contains(QStringLiteral("Path = InvoiceTemplates/出库单/template.ini")));
    // A folder without files leaves no item, so the empty one vanishes from the archive.
    QVERIFY(!listing.contains(QStringLiteral("空")));
    QVERIFY(!listing.contains(QStringLiteral("7zAES")));
}

void tst_ArchiveClient::onlyEmptyFoldersGiveNoItems()
{
    QDir().mkpath(m_dir.filePath(QStringLiteral("empty/Templates/a/b")));
    const QString archive = m_dir.filePath(QStringLiteral("empty.zip"));
    // Nothing to pack is no error: the result is 0 and a valid archive without items is written.
    QCOMPARE(Zentrova::archive::CompressFiles(Setup(), archive, {QStringLiteral("Templates")},
                                              m_dir.filePath(QStringLiteral("empty")), nullptr),
             0);
    const QString listing = Listing(archive);
    QCOMPARE(listing.count(QStringLiteral("\nPath = ")), 1); // the archive alone
}

void tst_ArchiveClient::unreadableFileIsLeftOutAndFails()
{
    const QString kept = Write(QStringLiteral("gone/a.ini"), "a");
    const QString gone = Write(QStringLiteral("gone/b.ini"), "b");
    // FromFile runs while both files still exist, so the second item describes a file that is gone
    // once packing starts.
    const QVector<ArchiveFileItem> items{ArchiveFileItem::FromFile(QFileInfo(kept), QStringLiteral("a.ini")),
                                         ArchiveFileItem::FromFile(QFileInfo(gone), QStringLiteral("b.ini"))};
    // Gone between the folder's listing and the packing.
    QVERIFY(QFile::remove(gone));
    const QString archive = m_dir.filePath(QStringLiteral("gone.zip"));
    // The result 1 does not mean there is no archive: the readable file is still packed, and the
    // missing one is logged and left out.
    QCOMPARE(Zentrova::archive::CompressToArchive(Setup(), items, archive, nullptr), 1);
    QVERIFY(m_log.Has("INFO", "trade", QStringLiteral("Error for file: ") + gone));
    const QString listing = Listing(archive);
    QVERIFY(listing.contains(QStringLiteral("Path = a.ini")));
    QVERIFY(!listing.contains(QStringLiteral("Path = b.ini")));
}

void tst_ArchiveClient::failedPackLeavesNoArchive()
{
    const QString file = Write(QStringLiteral("fail/a.txt"), "a");
    // A folder that cannot be made: its parent is a file.
    const QString underFile = file;
    // No folder can be made beneath a regular file, so the archive has nowhere to go.
    QVERIFY(!Zentrova::archive::CompressFileWithPassword(Setup(), underFile + QStringLiteral("/a.zip"), file,
                                                         QStringLiteral("123456")));
    QVERIFY(!QFile::exists(underFile + QStringLiteral("/a.zip")));
    QCOMPARE(Zentrova::archive::CompressFiles(Setup(), underFile + QStringLiteral("/t.zip"), {QStringLiteral("fail")},
                                              m_dir.path(), nullptr),
             1);
    const QString missingArchive = m_dir.filePath(QStringLiteral("b.zip"));
    const QString missing = m_dir.filePath(QStringLiteral("missing.xls"));
    // Here the source is missing instead of the target folder, and no empty archive may be left
    // behind.
    QVERIFY(!Zentrova::archive::CompressFileWithPassword(Setup(), missingArchive, missing, QStringLiteral("123456")));
    QVERIFY(m_log.Has("INFO", "trade", QStringLiteral("Can't find file ") + missing));
    QVERIFY(!QFile::exists(missingArchive));
    // The byte arrays own the writable text that the argument pointers refer to, so they must live
    // until the call returns.
    QByteArray texts[] = {"123456", "ab", missingArchive.toUtf8(), file.toUtf8()};
    char *arguments[] = {texts[0].data(), texts[1].data(), texts[2].data(), texts[3].data()};
    QCOMPARE(Zentrova::archive::RunArchiveCommand(Setup(), 4, arguments), 1);
    QVERIFY(m_log.Has("INFO", "trade", QStringLiteral("incorrect command")));
    QVERIFY(!QFile::exists(missingArchive));
}

void tst_ArchiveClient::packingProgressEndsFull()
{
    QByteArray noise(3 * 1024 * 1024, '\0');
    for (int i = 0; i < noise.size(); ++i)
        noise[i] = static_cast<char>((uint(i) * 7919u) ^ (uint(i) >> 5));
    Write(QStringLiteral("big/Templates/noise.bin"), noise);
    RecordingProgressBar bar;
    CArchiveUpdateCallback callback;
    callback.SetProgressBar(&bar);
    // Attaching the bar already sets it to 0, before any packing.
    QCOMPARE(bar.Values(), QList<int>{0});
    QCOMPARE(Zentrova::archive::CompressFiles(Setup(), m_dir.filePath(QStringLiteral("big.zip")),
                                              {QStringLiteral("Templates")}, m_dir.filePath(QStringLiteral("big")),
                                              &callback),
             0);
    // The scale is the size of the input, 3145728 bytes, not that of the packed result.
    QCOMPARE(bar.Maximum(), noise.size());
    QCOMPARE(bar.Value(), bar.Maximum());
}

// The archives are made here, before the first row runs, and stay in the shared folder. The source
// tree is also what unpacks compares its output with, so anything added to it must go into the
// archive made by 7z as well.
void tst_ArchiveClient::unpacks_data()
{
    QTest::addColumn<QString>("archive");
    QTest::addColumn<QStringList>("expectedLog");
    QTest::addColumn<int>("result");

    // Made by the 7z program, packed over a read-only file in the way.
    Write(QStringLiteral("source/Templates/快递单/template.ini"), "[Info]\nWidth=100\n");
    Write(QStringLiteral("source/Templates/快递单/AwbEngine"), "script");
    Write(QStringLiteral("source/InvoiceTemplates/出库单/template.ini"), "[Info]\n");
    const QString made = m_dir.filePath(QStringLiteral("made.7z"));
    QCOMPARE(Run7z({QStringLiteral("a"), made, m_dir.filePath(QStringLiteral("source/Templates")),
                    m_dir.filePath(QStringLiteral("source/InvoiceTemplates"))}),
             0);
    QTest::newRow("made by 7z") << made << QStringList() << 0;

    const QString zip = m_dir.filePath(QStringLiteral("real.zip"));
    QCOMPARE(Run7z({QStringLiteral("a"), QStringLiteral("-tzip"), zip, m_dir.filePath(QStringLiteral("source"))}), 0);
    // A true zip is refused although the client's own archives may be named .zip, since those hold
    // the 7z format.
    QTest::newRow("real zip") << zip << QStringList{QStringLiteral("Can not open archive")} << 1;

    const QString secret = m_dir.filePath(QStringLiteral("secret.7z"));
    QCOMPARE(Run7z({QStringLiteral("a"), QStringLiteral("-psecret"), secret,
                    m_dir.filePath(QStringLiteral("source/Templates"))}),
             0);
    QTest::newRow("password") << secret
                              << QStringList{QStringLiteral("Password is not defined"), QStringLiteral("Extract Error")} << 1;

    // The next three rows hold names that could lead out of the target folder or be read as a path
    // elsewhere; each must be refused by name in the log.
    QTest::newRow("two folders up") << CraftedArchive(QStringLiteral("up"), QStringLiteral("../../x"))
                                    << QStringList{QStringLiteral("Refused archive item ../../x")} << 1;
    QTest::newRow("absolute") << CraftedArchive(QStringLiteral("absolute"), QStringLiteral("/x"))
                              << QStringList{QStringLiteral("Refused archive item /x")} << 1;
    QTest::newRow("backslash") << CraftedArchive(QStringLiteral("backslash"), QStringLiteral("a\\b"))
                               << QStringList{QStringLiteral("Refused archive item a\\b")} << 1;

    // One stored, not compressed, file right after the signature header.
    const QString damaged = m_dir.filePath(QStringLiteral("damaged.7z"));
    QCOMPARE(Run7z({QStringLiteral("a"), QStringLiteral("-mx0"), damaged,
                    m_dir.filePath(QStringLiteral("source/InvoiceTemplates"))}),
             0);
    QFile flip(damaged);
    QVERIFY(flip.open(QIODevice::ReadWrite));
    // The signature header takes 32 bytes, so offset 34 is the third byte of the stored "[Info]"
    // text, the letter n.
    QVERIFY(flip.seek(34));
    char byte = 0;
    QVERIFY(flip.getChar(&byte));
    // Reading moved the position on to 35, so it has to go back before the byte is written.
    QVERIFY(flip.seek(34));
    // The exclusive or with a nonzero value is sure to change the byte; here n turns into 4. Sizes
    // and headers stay valid, so only the checksum can tell.
    QVERIFY(flip.putChar(static_cast<char>(byte ^ 0x5a)));
    flip.close();
    QTest::newRow("flipped byte") << damaged << QStringList{QStringLiteral("CRC Failed")} << 1;

    QTest::newRow("header declaring 1.5 GiB decoded")
        << Write(QStringLiteral("crafted/header.7z"), Zentrova::test::HugeEncodedHeader())
        << QStringList{QStringLiteral("Archive header refused: 1610612736 bytes decoded")} << 1;
}

// Only the template is chosen, but the engine must decode the 8 GiB before
// it in the solid block to reach it.
void tst_ArchiveClient::solidBlockCountsWhatLeadsToTheChosen()
{
    const QString archive = Write(QStringLiteral("crafted/solid.7z"), Zentrova::test::TemplateBehindSolidFiller());
    CArchiveExtractCallback callback;
    callback.SetIncludedFolders({QStringLiteral("Templates")});
    QTemporaryDir out;
    QCOMPARE(Zentrova::archive::ExtractArchive(Setup(), out.path(), archive, &callback), 1);
    // Two sizes are logged: 64 bytes for the chosen template, and 8589934592 + 64 = 8589934656 for
    // what must be decoded to reach it. The second breaks the limit though the first is tiny.
    QVERIFY(m_log.Has("INFO", "trade", QStringLiteral("Archive holds too much data: 64 bytes, 8589934656 decoded")));
    QVERIFY(QDir(out.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

void tst_ArchiveClient::unpacks()
{
    QFETCH(QString, archive);
    QFETCH(QStringList, expectedLog);
    QFETCH(int, result);
    // Write and CraftedArchive return an empty path on failure, which would otherwise look like an
    // expected refusal.
    QVERIFY(!archive.isEmpty());
    QTemporaryDir parent;
    // Nested deep enough that ../../x would land in the folder a, still inside parent, where the
    // search for written files below would find it.
    const QString out = parent.filePath(QStringLiteral("a/b/out"));
    QVERIFY(QDir().mkpath(out));
    const QString inTheWay = out + QStringLiteral("/Templates/快递单/template.ini");
    QVERIFY(QDir().mkpath(QFileInfo(inTheWay).path()));
    QFile old(inTheWay);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    // Read-only, so a successful unpacking must cope with a target it cannot simply open for
    // writing.
    QVERIFY(QFile::setPermissions(inTheWay, QFileDevice::ReadOwner));

    QCOMPARE(Zentrova::archive::ExtractArchive(Setup(), out, archive, nullptr), result);
    for (const QString &line : expectedLog)
        QVERIFY2(m_log.Has("INFO", "trade", line), qPrintable(line));
    if (result == 0) {
        QProcess diff;
        // Exit code 0 means both trees have the same names and contents, so it also proves that
        // the old template was replaced.
        diff.start(QStringLiteral("diff"), {QStringLiteral("-r"), m_dir.filePath(QStringLiteral("source")), out});
        QVERIFY(diff.waitForFinished());
        QCOMPARE(diff.exitCode(), 0);
        QVERIFY(QFileInfo(inTheWay).isWritable());
        QDirIterator unpacked(out, QDir::Files, QDirIterator::Subdirectories);
        // The unpacked files must have owner-only rights, whatever the archive recorded for them.
        while (unpacked.hasNext())
            QCOMPARE(QFile::permissions(unpacked.next()), OwnerOnly());
        return;
    }
    // Nothing written, and what was in the way stays as it was.
    QStringList written;
    // Starts at parent rather than out and includes hidden files, so leftovers of a broken
    // unpacking and files outside the target count too.
    QDirIterator files(parent.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext())
        written << files.next();
    QCOMPARE(written, QStringList{inTheWay});
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("old"));
}

void tst_ArchiveClient::unpacksInTheDecoderHost_data()
{
    QTest::addColumn<QString>("archive");
    QTest::addColumn<QString>("logged");
    QTest::addColumn<int>("outcome");

    Write(QStringLiteral("hosted/Templates/快递单/template.ini"), "[Info]\nWidth=100\n");
    Write(QStringLiteral("hosted/Other/order.db"), "orders");
    const QString made = m_dir.filePath(QStringLiteral("hosted.7z"));
    // The 7z command a adds to an existing archive, so an old one would bring its items along.
    QFile::remove(made);
    QCOMPARE(Run7z({QStringLiteral("a"), made, m_dir.filePath(QStringLiteral("hosted/Templates")),
                    m_dir.filePath(QStringLiteral("hosted/Other"))}),
             0);
    // Only Templates is asked for in the test, so the other folder's file must be logged as
    // skipped.
    QTest::newRow("made by 7z") << made << QStringLiteral("Skipping    Other/order.db") << int(HostedExtract::Unpacked);
    QTest::newRow("header declaring 1.5 GiB decoded")
        << Write(QStringLiteral("crafted/header.7z"), Zentrova::test::HugeEncodedHeader())
        << QStringLiteral("Archive header refused: 1610612736 bytes decoded") << int(HostedExtract::Failed);
    QTest::newRow("template behind 8 GiB of its solid block")
        << Write(QStringLiteral("crafted/solid.7z"), Zentrova::test::TemplateBehindSolidFiller())
        << QStringLiteral("Archive holds too much data: 64 bytes, 8589934656 decoded") << int(HostedExtract::Failed);
}

// The host unpacks the chosen folder as the program would, and its lines
// reach the program's log.
void tst_ArchiveClient::unpacksInTheDecoderHost()
{
    QFETCH(QString, archive);
    QFETCH(QString, logged);
    QFETCH(int, outcome);
    QTemporaryDir out;
    QCOMPARE(int(HostedExtract::Run(Setup(), out.path(), archive, {QStringLiteral("Templates")},
                                    Zentrova::archive::ExtractLimits(), nullptr)),
             outcome);
    QVERIFY2(m_log.Has("INFO", "trade", logged), qPrintable(logged));
    const QStringList written = QDir(out.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries);
    // A failed run must leave the target empty; a good one holds the chosen folder and nothing
    // else.
    QCOMPARE(written, outcome == HostedExtract::Unpacked ? QStringList{QStringLiteral("Templates")} : QStringList());
    if (outcome == HostedExtract::Unpacked)
        QCOMPARE(QFileInfo(out.filePath(QStringLiteral("Templates/快递单/template.ini"))).size(), qint64(17));
}

// A host that takes more than its CPU time is ended, and the unpacking
// fails; the next request gets a new host.
void tst_ArchiveClient::hostPastItsLimitsFails()
{
    // Eight MiB of poorly compressible data take far more than the one millisecond allowed in the
    // first run.
    const int size = 8 * 1024 * 1024;
    const QString archive = NoiseArchive(QStringLiteral("costly"), size);
    QVERIFY(!archive.isEmpty());
    QTemporaryDir out;
    // The last argument is the time limit in milliseconds. The empty folder list chooses
    // everything, as the second run shows by unpacking the noise file.
    QCOMPARE(HostedExtract::Run(Setup(), out.path(), archive, {}, Zentrova::archive::ExtractLimits(), nullptr, 1),
             HostedExtract::PassedLimits);
    QVERIFY(m_log.Has("INFO", "trade", QStringLiteral("Unpacking ended by its limits: 1 ms")));
    QTemporaryDir again;
    // Same archive, but with the default time limit: the host that was ended must not spoil the
    // next request.
    QCOMPARE(HostedExtract::Run(Setup(), again.path(), archive, {}, Zentrova::archive::ExtractLimits(), nullptr),
             HostedExtract::Unpacked);
    QCOMPARE(QFileInfo(again.filePath(QStringLiteral("Templates/noise.bin"))).size(), qint64(size));
}

void tst_ArchiveClient::unpackingProgressFollowsTheEngine()
{
    const int size = 2 * 1024 * 1024;
    const QString archive = NoiseArchive(QStringLiteral("progress"), size);
    QVERIFY(!archive.isEmpty());
    RecordingProgressBar bar;
    CArchiveExtractCallback callback;
    callback.SetProgressBar(&bar);
    QTemporaryDir out;
    QCOMPARE(Zentrova::archive::ExtractArchive(Setup(), out.path(), archive, &callback), 0);
    // The bar counts unpacked bytes, 2097152 here, and not the size of the archive.
    QCOMPARE(bar.Maximum(), size);
    QCOMPARE(bar.Value(), size);
    QCOMPARE(bar.Values().first(), 0);
}

void tst_ArchiveClient::limitsRefuseFromTheListing_data()
{
    QTest::addColumn<quint32>("maxItems");
    QTest::addColumn<qint64>("maxBytes");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("logged");

    // Two folders and two files of 10 and 20 bytes.
    QTest::newRow("as many items and bytes") << 4u << qint64(30) << 0 << QString();
    // Folders count as items: Templates, a and the two files make 4. The limits themselves are
    // still allowed, so 4 items and 30 bytes pass, and each refusing row lowers one limit by one.
    QTest::newRow("one item too many") << 3u << qint64(30) << 1 << QStringLiteral("Archive holds too many items: 4");
    QTest::newRow("one byte too many") << 4u << qint64(29) << 1
                                       << QStringLiteral("Archive holds too much data: 30 bytes");
}

void tst_ArchiveClient::limitsRefuseFromTheListing()
{
    QFETCH(quint32, maxItems);
    QFETCH(qint64, maxBytes);
    QFETCH(int, result);
    QFETCH(QString, logged);
    Write(QStringLiteral("limits/Templates/a/template.ini"), QByteArray(10, 'i'));
    Write(QStringLiteral("limits/Templates/a/template.jpg"), QByteArray(20, 'j'));
    const QString archive = m_dir.filePath(QStringLiteral("limits.7z"));
    // Each row packs again under the same name, and 7z would update an archive that is still
    // there.
    QFile::remove(archive);
    QCOMPARE(Run7z({QStringLiteral("a"), archive, m_dir.filePath(QStringLiteral("limits/Templates"))}), 0);
    QTemporaryDir out;
    Zentrova::archive::ExtractLimits limits;
    limits.maxItems = maxItems;
    limits.maxBytes = maxBytes;

    QCOMPARE(Zentrova::archive::ExtractArchive(Setup(), out.path(), archive, nullptr, limits), result);
    QCOMPARE(QFileInfo::exists(out.filePath(QStringLiteral("Templates/a/template.jpg"))), result == 0);
    // A refusal must come before any folder is made, so the target is either filled or quite
    // empty.
    QCOMPARE(QDir(out.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty(), result != 0);
    if (!logged.isEmpty())
        QVERIFY2(m_log.Has("INFO", "trade", logged), qPrintable(logged));
}

void tst_ArchiveClient::unusableEngineFailsEveryOperation_data()
{
    QTest::addColumn<QString>("engine");

    QTest::newRow("nowhere") << QStringLiteral("/nowhere/7z.so");
    // The system's loader looks up a name without a slash in its own library folders. Such a name
    // must fail like a missing file instead of picking up whatever engine is found there.
    QTest::newRow("bare name") << QStringLiteral("7z.so");
    QTest::newRow("version 16") << QCoreApplication::applicationDirPath()
                                        + QStringLiteral("/../testplugins/OldSevenZipEngine/OldSevenZipEngine.so");
}

void tst_ArchiveClient::unusableEngineFailsEveryOperation()
{
    QFETCH(QString, engine);
    QTemporaryDir app;
    QVERIFY(QDir().mkpath(app.filePath(QStringLiteral("config"))));
    QFile ini(app.filePath(QStringLiteral("config/archive.ini")));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write("[SevenZip]\nenginepath=" + engine.toUtf8() + "\n");
    ini.close();
    // From here on Setup takes its engine path from the ini file written above, until the override
    // is taken back.
    Zentrova::network::config::OverrideAppDirPath(app.path());
    const QString file = Write(QStringLiteral("engine/a.txt"), "a");
    const QString archive = m_dir.filePath(QStringLiteral("engine.zip"));
    const QString out = m_dir.filePath(QStringLiteral("engine/out"));
    // The log grows over the whole run, and other rows write the same message. Only the text after
    // this point is counted: three operations, one line each.
    const QByteArray before = m_log.Text();
    QCOMPARE(Zentrova::archive::ExtractArchive(Setup(), out, m_dir.filePath(QStringLiteral("made.7z")), nullptr), 1);
    QVERIFY(!Zentrova::archive::CompressFileWithPassword(Setup(), archive, file, QStringLiteral("123456")));
    QCOMPARE(Zentrova::archive::CompressFiles(Setup(), archive, {QStringLiteral("engine")}, m_dir.path(), nullptr), 1);
    Zentrova::network::config::OverrideAppDirPath(QString());
    QCOMPARE(m_log.Text().mid(before.size()).count("Can not load 7-zip library"), 3);
    // The engine is loaded before any output is prepared, so neither the archive nor the target
    // folder may exist.
    QVERIFY(!QFileInfo::exists(archive));
    QVERIFY(!QFileInfo::exists(out));
}

QTEST_GUILESS_MAIN(tst_ArchiveClient)
#include "tst_ArchiveClient.moc"
