/*
 * Runs oversized, misdeclared and malformed inputs through the program's readers of pictures,
 * packages, workbooks, scripts and web pages, and bounds what each run costs. initTestCase builds
 * the fixtures and starts an HTTP server in its own thread; the _data slots name a kind and an
 * input, which Refused, ClaimRefused or ShownAtWebDoor map to a reader. ExpectCleanFailure wraps
 * that reader and measures CPU time, peak memory and files written outside its folder. Two slots
 * check instead that ordinary pictures still show. The workbook helpers write records byte by
 * byte, so that counts and extents can claim more than the bytes hold.
 */
#include "TradePlugin/templatefiles/WaybillTemplateFile.h"
#include "TradePlugin/core/AwbCreateFactory.h"
#include "TradePlugin/export/TemplatePackImport.h"
#include "TradePlugin/printing/TemplatePicture.h"
#include "TradePlugin/printing/WaybillTemplate.h"
#include "WarePlugin/EditPage/WareBasisInfo.h"
#include "WarePlugin/EditPage/WareImgsPage.h"
#include "WarePlugin/csvimport/CheckImageSize.h"
#include "WarePlugin/csvimport/CopyFileToDir.h"
#include "WarePlugin/csvimport/WareCSV.h"
#include "WarePlugin/dialogs/HtmlConverter.h"
#include "WarePlugin/excelimport/VenderColumn.h"
#include "WarePlugin/excelimport/WareExcelImport.h"
#include "common/core/ui/OutsideRichText.h"
#include "common/network/http/GzipReply.h"
#include "markpane/DescriptionPage.h"
#include "platform/picturegate/PictureGate.h"
#include "markpane/Markpane.h"
#include "platform/basicexcel/BasicExcel.h"
#include "platform/basicexcel/CompoundFileWriter.h"
#include "platform/basicexcel/WorkbookWriter.h"
#include "platform/unzip/UnZipFile.h"
#include "shell/pluginui/AuthHtmlWidget.h"
#include "shell/messageui/MsgItem.h"
#include "support/AwbTemplateEnv.h"
#include "PictureDoors.h"
#include "support/CpuClock.h"
#include "support/LogCapture.h"
#include "support/SanitizedSlowdown.h"
#include "support/Deflate.h"
#include "support/FakeHttpServer.h"
#include "support/FontBytes.h"
#include "support/HeldMemoryOnly.h"
#include "support/HostilePictures.h"
#include "support/PictureBytes.h"
#include "support/ResidentPeak.h"
#include "support/CraftedSevenZip.h"
#include "support/SevenZipProgram.h"
#include "support/XlsFixture.h"
#include "support/ZipBuilder.h"
#include "webpictures/GatedWebPage.h"

#include <QDirIterator>
#include <QImage>
#include <QJsonArray>
#include <QLabel>
#include <QSignalSpy>
#include <QPainter>
#include <QTextDocumentFragment>
#include <QThread>
#include <QWebElement>
#include <QWebFrame>
#include <QWebView>
#include <QtEndian>
#include <QtTest>

#include <zlib.h>

#include <functional>

using Zentrova::test::FakeHttpResponse;
using Zentrova::test::FakeHttpServer;

namespace {

const qint64 kMebibyte = 1024 * 1024;
// 134 217 728 bytes before the factor. Growth counts from the reset in ExpectCleanFailure, so what
// the process held before that does not weigh on a row.
const qint64 kMaxGrowth = 128 * kMebibyte * Zentrova::test::kSanitizedMemoryFactor;
// Work, as the process's CPU time counts it, so that a busy machine does not
// stretch it; waits for an event get longer.
const qint64 kMaxCpuMs = 2000 * Zentrova::test::kSanitizedSlowdown;
// Wall-clock time for a signal to come, such as a page's loadFinished. It may be far longer than
// kMaxCpuMs, because waiting costs next to no CPU time.
const int kWaitMs = 30000;

// Writing an empty array succeeds as well, as 0 bytes of 0; the fixtures use this to create a file
// that QFile::resize then stretches with zeros, without holding its content in memory.
bool WriteFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Every file below root, but those below inside.
// An SVG drawing of 8000 x 8000, blurred: some 760 MiB drawn.
QString BlurredDrawing()
{
    return QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8000\" height=\"8000\"><filter id=\"f\">"
                          "<feGaussianBlur stdDeviation=\"200\"/></filter>"
                          "<rect width=\"8000\" height=\"8000\" filter=\"url(#f)\"/></svg>");
}

// Folders, hidden entries and system entries are listed too, so a stray empty folder is noticed.
// The slash put after inside keeps a sibling such as "inside2" from passing as a part of it. The
// list is sorted because QDirIterator promises no order and the caller compares two listings.
QStringList FilesOutside(const QString &root, const QString &inside)
{
    QStringList files;
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (!path.startsWith(inside + QLatin1Char('/')) && path != inside)
            files << path;
    }
    files.sort();
    return files;
}

} // namespace

// Each hostile input goes through the code that reads it in the program: it
// fails cleanly within two seconds of work, the process holds less than 128 MiB more
// at its peak than before, and nothing is written beside the folder the
// reader was given.
class tst_HostileInputs : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this once before the first row, and cleanupTestCase once after the last, so
    // the rows share the fixtures and must not spoil them for each other.
    void initTestCase();
    void cleanupTestCase();
    // Qt Test runs a slot ending in _data first, to make the rows of the slot of the same name;
    // each row then runs that slot once, and QFETCH reads its columns.
    void failsQuicklySmallAndInside_data();
    void failsQuicklySmallAndInside();
    void boundedByWhatTheyClaim_data();
    void boundedByWhatTheyClaim();
    void hostilePictureAtEveryDoor_data();
    void hostilePictureAtEveryDoor();
    void merchantPictureAtEveryDoor_data();
    void merchantPictureAtEveryDoor();
    void webDoorsShowNoUncheckedPicture_data();
    void webDoorsShowNoUncheckedPicture();
    void webDoorsStillShowRealPictures_data();
    void webDoorsStillShowRealPictures();
    void workbookBoundedByItsBytes_data();
    void workbookBoundedByItsBytes();
    void importPictureDoorsRefuse_data();
    void importPictureDoorsRefuse();

private:
    // Runs one input's reader with inside as its folder; true when it failed
    // as it should.
    bool Refused(const QString &kind, const QString &input, const QString &inside);
    bool PackageRefused(const QString &package, const QString &inside);
    static bool ZipRefused(const QString &archive, const QString &inside);
    bool WriteWaybillScripts();
    bool WaybillScriptRefused(const QString &script);
    bool PaperRefused(const QString &info, const QString &inside);
    bool PrintPaperRefused(const QString &info, const QString &inside);
    bool WritePictures();
    bool PictureRefused(const QString &picture);
    bool WorkbookRefused(const QString &workbook);
    bool LongRecordSkipped(const QString &csv);
    bool LinkedPictureRefused(const QString &folder, const QString &inside);
    bool GzipReplyRefused(const QString &name);
    bool DescriptionPictureFails(const QString &path);
    void Serve(const QString &path, const FakeHttpResponse &reply);
    void ExpectCleanFailure(const std::function<bool(const QString &inside)> &reader);
    // Pictures and workbooks whose headers claim more than their bytes hold.
    bool WriteClaimFixtures();
    bool ClaimRefused(const QString &kind, const QString &input, const QString &inside);
    bool DescriptionShowsWithoutPicture(const QString &source);
    bool LongDescriptionIsTold(const QString &source);
    bool EditorPictureRefused(const QString &picture);
    bool ImportPictureRefused(const QString &picture, const QString &inside);
    bool ProtectedPackageLeavesNothing(const QString &inside);
    bool MessagePictureNoted(const QString &source);
    QString ServePicture(const QByteArray &bytes);
    // Each shows markup after a short text, painted; true when the text shows.
    bool ShownAtWebDoor(const QString &door, const QString &markup);
    bool DescriptionMarkupShown(const QString &markup);
    bool EditorMarkupShown(const QString &markup);
    bool WebPageMarkupShown(const QString &markup);
    bool AuthorisationMarkupShown(const QString &markup);
    static bool ConverterMarkupRead(const QString &markup);
    bool PaintedWithText(QWebPage *page);
    static bool WorkbookReadOrRefused(const QString &workbook);
    bool ImportDoorRefused(const QString &door, const QString &inside);

    // Holds the fixture files for the whole run and removes them with the test object. It lies
    // apart from the temporary folder that ExpectCleanFailure watches.
    QTemporaryDir m_fixtures;
    // The server needs a thread of its own: the test's thread may be busy inside a reader, or
    // blocked in a call to the server, while a request has to be answered.
    QThread m_serverThread;
    // Lives in m_serverThread, so the test reaches its routes and its requests only through
    // blocking calls into that thread. It is deleted when the thread finishes.
    FakeHttpServer *m_server = nullptr;
    // The laid-out size of the element img#real, written by each call of PaintedWithText and read
    // by webDoorsStillShowRealPictures right after the door has run.
    QSize m_markedSize;
};

void tst_HostileInputs::initTestCase()
{
    QVERIFY(m_fixtures.isValid());
    const QString many = m_fixtures.filePath(QStringLiteral("many/Templates"));
    // Spreads the files over 200 folders of 100 each: number 12345 becomes 123/45. All are empty,
    // so the package's cost lies in the number of its items, not in their content.
    for (int i = 0; i < 20000; ++i)
        QVERIFY(WriteFile(QStringLiteral("%1/%2/%3").arg(many).arg(i / 100).arg(i % 100), QByteArray()));
    // The type is given because the file's name ends in .zip, from which 7z would otherwise choose
    // the ZIP format. An exit code of 0 means that it packed without a warning.
    QCOMPARE(Zentrova::test::Run7z({QStringLiteral("a"), QStringLiteral("-t7z"),
                                    m_fixtures.filePath(QStringLiteral("many.zip")), many}),
             0);
    // 400 MB of zeros pack into some 90 KB. The fastest level: the default's
    // dictionaries, one per thread, take 1.4 GB and some 15 s of CPU to fill.
    const QString large = m_fixtures.filePath(QStringLiteral("large/Templates/a/template.jpg"));
    QVERIFY(WriteFile(large, QByteArray()));
    // Stretching the empty file fills it with zeros without a buffer of 400 MB in this process.
    QVERIFY(QFile(large).resize(400 * 1000 * 1000));
    QCOMPARE(Zentrova::test::Run7z({QStringLiteral("a"), QStringLiteral("-t7z"), QStringLiteral("-mx=1"),
                                    m_fixtures.filePath(QStringLiteral("large.zip")),
                                    m_fixtures.filePath(QStringLiteral("large/Templates"))}),
             0);
    // Once packed, the plain file is no longer needed, and the run need not carry its 400 MB
    // along.
    QVERIFY(QFile::remove(large));

    QVERIFY(WriteWaybillScripts());
    QList<Zentrova::test::ZipMember> members;
    // 60 000 members stay below 65 535, the most that the 16-bit count at the end of a plain ZIP
    // file can tell. Each is stored and empty, so almost all of the archive is names and headers.
    for (int i = 0; i < 60000; ++i)
        members.append(Zentrova::test::ZipMember::Stored(QByteArray::number(i), QByteArray()));
    QVERIFY(WriteFile(m_fixtures.filePath(QStringLiteral("members.zip")), Zentrova::test::BuildZip(members)));

    // Each cell is row, column and value. Row 0 gets 256 titles, and one number stands in row 65
    // 535, so 257 cells span 65 536 x 256, or 16 777 216, places. A reader that sets aside the
    // whole extent pays for all of them.
    QJsonArray cells;
    for (int c = 0; c < 256; ++c)
        cells.append(QJsonArray{0, c, QStringLiteral("商品编号")});
    cells.append(QJsonArray{65535, 0, 1});
    QJsonArray sheets;
    sheets.append(cells);
    QVERIFY(Zentrova::test::WriteXls(m_fixtures.filePath(QStringLiteral("far.xls")), sheets));

    // WritePictures comes before WriteClaimFixtures, which reads wide.jpg back and copies its
    // bytes into further fixtures.
    QVERIFY(WritePictures());
    QVERIFY(WriteClaimFixtures());

    // Three records, of which only the middle one is too long. The short ones on both sides let
    // LongRecordSkipped check that reading goes on after it.
    QVERIFY(WriteFile(m_fixtures.filePath(QStringLiteral("long.csv")),
                      "1,a\r\n2," + QByteArray(64 * kMebibyte, 'x') + "\r\n3,c\r\n"));

    m_server = new FakeHttpServer;
    // An object can move to another thread only while it has no parent, so the server is created
    // without one; deleteLater on the thread's finish takes the place of a parent's ownership.
    m_server->moveToThread(&m_serverThread);
    connect(&m_serverThread, &QThread::finished, m_server, &QObject::deleteLater);
    m_serverThread.start();
    bool listening = false;
    // The blocking call runs the lambda in the server's thread and returns when it is done, which
    // is what makes the reference to the local variable valid. The thread must have been started
    // before, or nobody would take the call.
    QMetaObject::invokeMethod(
        m_server, [this, &listening] { listening = m_server->Listen(); }, Qt::BlockingQueuedConnection);
    QVERIFY(listening);
    Serve(QStringLiteral("/bomb.png"),
          FakeHttpResponse::Text(Zentrova::test::GzipBomb(1024)).SetHeader("Content-Encoding", "gzip"));
    // 2100 MiB are 2 202 009 600 bytes, more than a signed 32-bit length can hold, which tops out
    // at 2 147 483 647.
    Serve(QStringLiteral("/huge.png"), FakeHttpResponse::Huge(2100 * kMebibyte, QByteArray(1, '\0')));
    Serve(QStringLiteral("/endless.png"), FakeHttpResponse::Endless(QByteArray(1, '\0')));
    Serve(QStringLiteral("/chunks.png"),
          FakeHttpResponse::Text(Zentrova::test::PngAfterTextChunks(990, 4)).SetHeader("Content-Type", "image/png"));
    // The same drawing under three paths: two name a type that is not a picture's, and the third
    // sends no Content-Type from here. None of them says SVG, so a reader that goes by the type
    // alone would not know what it got.
    const QList<QPair<const char *, QByteArray>> drawings{
        {"/text.svg", "text/plain"}, {"/octets.svg", "application/octet-stream"}, {"/untyped.svg", QByteArray()}};
    for (const auto &drawing : drawings) {
        FakeHttpResponse reply;
        reply.body = BlurredDrawing().toUtf8();
        if (!drawing.second.isEmpty())
            reply.SetHeader("Content-Type", drawing.second);
        Serve(QLatin1String(drawing.first), reply);
    }
    // The font claims 1 073 741 824 bytes once unpacked, the 1 GiB named in the rows that use it.
    Serve(QStringLiteral("/claiming.woff"),
          FakeHttpResponse::Text(Zentrova::test::WoffClaiming(1u << 30, 256)).SetHeader("Content-Type", "font/woff"));
}

void tst_HostileInputs::cleanupTestCase()
{
    // quit only asks the event loop to end; wait holds until the thread is gone. Destroying a
    // QThread that still runs would abort the program, and m_serverThread goes with the test
    // object.
    m_serverThread.quit();
    m_serverThread.wait();
}

// The route is changed in the server's thread, where requests are answered too, so the two never
// meet halfway. Blocking means that a page loaded after this call finds the route in place. A call
// from the server's own thread would wait for itself for ever.
void tst_HostileInputs::Serve(const QString &path, const FakeHttpResponse &reply)
{
    QMetaObject::invokeMethod(
        m_server, [this, path, reply] { m_server->Route("*", path, reply); }, Qt::BlockingQueuedConnection);
}

void tst_HostileInputs::failsQuicklySmallAndInside_data()
{
    // The kind has to be a key of the map in Refused, and it decides what the input is: a file for
    // most, the lines of an [Info] section for the papers, a name for gzip, and a path on the
    // server for the descriptions.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("input");

    QTest::newRow("package of 20 000 items") << "package" << m_fixtures.filePath(QStringLiteral("many.zip"));
    QTest::newRow("package of one 400 MB item") << "package" << m_fixtures.filePath(QStringLiteral("large.zip"));
    QTest::newRow("package whose header decodes to 1.5 GiB")
        << "package" << m_fixtures.filePath(QStringLiteral("header.zip"));
    QTest::newRow("package of a template behind 8 GiB of its solid block")
        << "package" << m_fixtures.filePath(QStringLiteral("solid.zip"));
    QTest::newRow("waybill script of 16 MiB non-ASCII")
        << "waybill script" << m_fixtures.filePath(QStringLiteral("script16.bin"));
    QTest::newRow("waybill script file of 1 GiB")
        << "waybill script" << m_fixtures.filePath(QStringLiteral("script1024.bin"));
    QTest::newRow("waybill paper 5000 mm") << "paper" << "Width=5000\nHeight=5000\n";
    QTest::newRow("waybill paper 8000 mm") << "paper" << "Width=8000\nHeight=8000\n";
    QTest::newRow("waybill paper 5000 mm to print") << "print paper" << "Width=5000\nHeight=5000\n";
    QTest::newRow("template picture of 400 Mpx") << "picture" << m_fixtures.filePath(QStringLiteral("wide.jpg"));
    QTest::newRow("template picture file of 33 MiB")
        << "picture" << m_fixtures.filePath(QStringLiteral("long.jpg"));
    QTest::newRow("workbook of one far cell") << "workbook" << m_fixtures.filePath(QStringLiteral("far.xls"));
    QTest::newRow("csv record of 64 MiB") << "csv" << m_fixtures.filePath(QStringLiteral("long.csv"));
    // The input stays empty because the reader makes its own link to a fixture.
    QTest::newRow("csv picture linked outside") << "link" << QString();
    QTest::newRow("reply gzip at a reply's ratio") << "gzip" << "noisy";
    QTest::newRow("reply gzip of zeros") << "gzip" << "zeros";
    QTest::newRow("description picture gzip bomb") << "description" << "/bomb.png";
    QTest::newRow("description picture of 2.1 GiB") << "description" << "/huge.png";
    QTest::newRow("description picture endless") << "description" << "/endless.png";
    QTest::newRow("plug-in archive of 60 000 empty members")
        << "zip" << m_fixtures.filePath(QStringLiteral("members.zip"));
}

void tst_HostileInputs::failsQuicklySmallAndInside()
{
    QFETCH(QString, kind);
    QFETCH(QString, input);
    // The lambda holds references to the fetched values, which is fine as ExpectCleanFailure calls
    // it before it returns.
    ExpectCleanFailure([&](const QString &inside) { return Refused(kind, input, inside); });
}

// The reader gets an empty folder and must answer true. A failed check returns from this method
// only, not from the slot that called it, so the slots make this call their last statement.
void tst_HostileInputs::ExpectCleanFailure(const std::function<bool(const QString &inside)> &reader)
{
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString inside = root.filePath(QStringLiteral("inside"));
    QVERIFY(QDir().mkpath(inside));
    // A file beside the folder gives the listing something to lose: the comparison below then
    // catches a deleted or renamed neighbour as well as a new one.
    QVERIFY(WriteFile(root.filePath(QStringLiteral("outside/kept.txt")), "kept"));
    // The listing compares names, not contents. It is taken before the peak is reset and the clock
    // started, so that its own work does not count against the reader.
    const QStringList outsideBefore = FilesOutside(root.path(), inside);
    Zentrova::test::ResidentPeak peak;
    QVERIFY(peak.Reset());
    Zentrova::test::CpuClock clock;

    QVERIFY(reader(inside));

    // Both readings come before the second listing and the messages, for the same reason. A
    // negative growth fails the check below, just as one past the bound does.
    const qint64 elapsed = clock.elapsedMs();
    const qint64 growth = peak.GrowthBytes();
    QVERIFY2(elapsed < kMaxCpuMs, qPrintable(QStringLiteral("%1 ms of CPU time").arg(elapsed)));
    QVERIFY2(growth >= 0 && growth < kMaxGrowth,
             qPrintable(QStringLiteral("peak %1 MiB above the start").arg(growth / kMebibyte)));
    QCOMPARE(FilesOutside(root.path(), inside), outsideBefore);
    qInfo("%s: %lld ms of CPU time, peak %lld KiB above the start", QTest::currentDataTag(), elapsed, growth / 1024);
}

// The lambdas capture by reference and only the chosen one runs, so building the map costs little.
// A kind that is not in the map gives an empty std::function, and calling that throws
// std::bad_function_call: a misspelt row ends loudly instead of passing.
bool tst_HostileInputs::Refused(const QString &kind, const QString &input, const QString &inside)
{
    const QMap<QString, std::function<bool()>> readers{
        {QStringLiteral("package"), [&] { return PackageRefused(input, inside); }},
        {QStringLiteral("waybill script"), [&] { return WaybillScriptRefused(input); }},
        {QStringLiteral("paper"), [&] { return PaperRefused(input, inside); }},
        {QStringLiteral("print paper"), [&] { return PrintPaperRefused(input, inside); }},
        {QStringLiteral("picture"), [&] { return PictureRefused(input); }},
        {QStringLiteral("workbook"), [&] { return WorkbookRefused(input); }},
        {QStringLiteral("csv"), [&] { return LongRecordSkipped(input); }},
        {QStringLiteral("link"), [&] { return LinkedPictureRefused(m_fixtures.path(), inside); }},
        {QStringLiteral("gzip"), [&] { return GzipReplyRefused(input); }},
        {QStringLiteral("description"), [&] { return DescriptionPictureFails(input); }},
        {QStringLiteral("zip"), [&] { return ZipRefused(input, inside); }},
    };
    return readers.value(kind)();
}

// Two things make a refusal: the answer is false, and the folder is as empty as before. An
// unpacking that gives up halfway and leaves a folder or a file behind does not count as one.
bool tst_HostileInputs::PackageRefused(const QString &package, const QString &inside)
{
    return !Zentrova::trade::TemplatePackImport::Unpack(package, inside, nullptr)
           && QDir(inside).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty();
}

// The plug-ins' and templates' unpacking, which writes nothing.
bool tst_HostileInputs::ZipRefused(const QString &archive, const QString &inside)
{
    return UnZipFile::ExtractDir(archive, inside).isEmpty()
           && QDir(inside).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty();
}

// A template's script of non-ASCII filler behind working functions, and a
// file of 1 GiB that holds nothing.
bool tst_HostileInputs::WriteWaybillScripts()
{
    // The filler sits inside a comment, so the functions before it stay whole. Its length leaves
    // room for the closing mark: the demo script and the opening mark, then 16 MiB less their size
    // and less 2, then 2 bytes, which makes exactly 16 777 216 bytes.
    QByteArray script = Zentrova::test::AwbTemplateEnv::DemoScript + "/*";
    script += QByteArray(int(16 * kMebibyte - script.size() - 2), '\xe4') + "*/";
    const QString empty = m_fixtures.filePath(QStringLiteral("script1024.bin"));
    return WriteFile(m_fixtures.filePath(QStringLiteral("script16.bin")),
                     Zentrova::trade::AwbCreateFactory::Scramble(script))
           && WriteFile(empty, QByteArray()) && QFile(empty).resize(1024 * kMebibyte);
}

// The script is refused unread: its factory answers nothing and logs why.
// The fixture moves into a template folder of its own, once.
bool tst_HostileInputs::WaybillScriptRefused(const QString &script)
{
    Zentrova::test::AwbTemplateEnv env;
    const QString folder = env.UserTemplatesDir() + QStringLiteral("hostile");
    // Within one file system a rename reads none of the file, so even 1 GiB adds nothing to the
    // measured work. It also takes the fixture away, which is why such a row cannot run twice on
    // one set of fixtures.
    if (!QDir().mkpath(folder) || !QFile::rename(script, folder + QStringLiteral("/AwbEngine")))
        return false;
    // The capture has to stand before the factory is made, so that an error logged while the
    // factory is being built is caught too.
    Zentrova::test::LogCapture log;
    Zentrova::trade::AwbCreateFactory factory(QStringLiteral("hostile"));
    // All three have to hold: no number is made, none is found valid, and an error in the trade
    // log says so. An empty answer alone could also come from a script that ran and made nothing.
    return factory.CreateAwb(QStringLiteral("DEMO000100")).isEmpty()
           && !factory.CheckValidity(QStringLiteral("DEMO000100"))
           && log.Has("ERROR", "trade", QStringLiteral("未载入"));
}

// The input is the body of the [Info] section, such as a width and a height of 5000 mm. The folder
// ends in a slash because the file names are appended to it directly. A refusal gives a text and
// no groups.
bool tst_HostileInputs::PaperRefused(const QString &info, const QString &inside)
{
    const QString folder = inside + QStringLiteral("/演示快递/");
    if (!WriteFile(folder + QStringLiteral("template.ini"), "[Info]\n" + info.toUtf8())
        || !WriteFile(folder + QStringLiteral("template.jpg"), QByteArray()))
        return false;
    const auto loaded = Zentrova::trade::WaybillTemplateFile::Load(folder, QStringLiteral("演示快递"), 0);
    return !loaded.refusal.isEmpty() && loaded.groups.isEmpty();
}

// The printers' reader of the same file.
bool tst_HostileInputs::PrintPaperRefused(const QString &info, const QString &inside)
{
    // The file also holds one item in [OtherInfo], written as QSettings stores an array: its size,
    // then keys that start with the index. Because an item is there to be read, an empty
    // otherItems says that reading stopped at the paper; without it the check would prove nothing.
    const QString folder = inside + QStringLiteral("/演示快递/");
    if (!WriteFile(folder + QStringLiteral("template.ini"),
                   "[Info]\n" + info.toUtf8() + "[OtherInfo]\nsize=1\n1\\type=otherMsg\n"))
        return false;
    const Zentrova::trade::WaybillTemplate waybill(folder);
    return !waybill.paperFits && waybill.otherItems.isEmpty();
}

// A small JPEG whose frame header claims 20000 × 20000 (1.6 GB decoded,
// which Qt would allocate), and one padded to
// 33 MiB.
bool tst_HostileInputs::WritePictures()
{
    const QByteArray wide = Zentrova::test::JpegDeclaring(20000);
    const QString longPath = m_fixtures.filePath(QStringLiteral("long.jpg"));
    // The padded file declares a side of only 16, so its length, not the picture's size, is what
    // goes past a bound: 33 MiB are 34 603 008 bytes, nearly all of them zeros added by resize.
    return !wide.isEmpty() && WriteFile(m_fixtures.filePath(QStringLiteral("wide.jpg")), wide)
           && WriteFile(longPath, Zentrova::test::JpegDeclaring(16)) && QFile(longPath).resize(33 * kMebibyte);
}

// A null picture is not enough: the text handed out must be the very one RefusalText gives for the
// same file, so the two cannot drift apart.
bool tst_HostileInputs::PictureRefused(const QString &picture)
{
    QString refusal;
    return Zentrova::trade::TemplatePicture::Read(picture, &refusal).isNull()
           && refusal == Zentrova::trade::TemplatePicture::RefusalText(picture);
}

// A refusal without a message fails the row, since the merchant would be left with an import that
// stops without a reason.
bool tst_HostileInputs::WorkbookRefused(const QString &workbook)
{
    Zentrova::ware::WareExcelImport reader;
    reader.SetFilePath(workbook);
    QString error;
    return !reader.Open(error) && !error.isEmpty();
}

// The records around it are read.
bool tst_HostileInputs::LongRecordSkipped(const QString &csv)
{
    Zentrova::ware::WareCSV reader;
    reader.SetFileName(csv);
    // Counting the lines must leave the reader at the start, as the first ReadLine still has to
    // give the first record.
    if (!reader.Open(QIODevice::ReadOnly) || reader.CountLines() != 3 || reader.ReadLine() != QLatin1String("1,a"))
        return false;
    // A skipped record comes back as an empty string, just like an empty line would; the last
    // error is what tells the two apart. The next call then gives the third record.
    const bool skipped = reader.ReadLine().isEmpty() && !reader.GetLastError().isEmpty();
    return skipped && reader.ReadLine() == QLatin1String("3,c");
}

// The link carries a picture's name inside the pictures folder but points to a workbook among the
// fixtures, outside of it. The copy has to be refused, with an empty name, and nothing may appear
// in the images folder.
bool tst_HostileInputs::LinkedPictureRefused(const QString &folder, const QString &inside)
{
    const QString pictures = inside + QStringLiteral("/pictures/");
    if (!QDir().mkpath(pictures) || !QFile::link(folder + QStringLiteral("/far.xls"), pictures + QStringLiteral("a.jpg")))
        return false;
    const QString images = inside + QStringLiteral("/images/");
    return Zentrova::ware::CopyFileToDirUnderFreeName(pictures + QStringLiteral("a.jpg"), QStringLiteral("a.jpg"),
                                                      images)
               .isEmpty()
           && !QFileInfo::exists(images + QStringLiteral("a.jpg"));
}

bool tst_HostileInputs::GzipReplyRefused(const QString &name)
{
    // Any name but "noisy" gives the bomb of zeros.
    const QByteArray bomb =
        name == QLatin1String("noisy") ? Zentrova::test::NoisyGzipBomb(400) : Zentrova::test::GzipBomb(1024);
    // The limit passed in is 256 MiB, twice what kMaxGrowth allows before its factor. Holding
    // output up to that limit would already fail the row, so the bomb must be recognised well
    // before.
    return Zentrova::network::http::InflateGzipReply(bomb, 256 * kMebibyte).isEmpty();
}

// The page asked for the picture and finished without it.
bool tst_HostileInputs::DescriptionPictureFails(const QString &path)
{
    DescriptionPage page;
    // The spy is set up before the page is filled, as loadFinished may come while ShowHtml is
    // still running. wait counts only signals that arrive after it is called, so it is skipped
    // when one has been recorded already; otherwise it would sit out its whole time.
    QSignalSpy finished(&page, &QWebPage::loadFinished);
    page.ShowHtml(QStringLiteral("<p>商品</p><img src=\"%1\">").arg(m_server->Url(path)));
    if (finished.isEmpty() && !finished.wait(kWaitMs))
        return false;
    int asked = 0;
    QMetaObject::invokeMethod(
        m_server, [this, path, &asked] { asked = m_server->RequestsTo(path).size(); }, Qt::BlockingQueuedConnection);
    // Exactly one request: with none, the page would have finished without ever trying the
    // picture, and the row would prove nothing; a second one would mean that it tried again.
    return asked == 1;
}

namespace {

// Reads an unaligned little-endian number on any machine. Nothing checks the range, so four bytes
// must lie at the place given.
quint32 U32At(const QByteArray &bytes, int at)
{
    return qFromLittleEndian<quint32>(reinterpret_cast<const uchar *>(bytes.constData() + at));
}

// The stream with its one BOUNDSHEET record repeated, each copy naming the
// same sheet, whose offset moves by what the copies add.
QByteArray WithSheetNamedTimes(const QByteArray &stream, int times)
{
    // A record is a 16-bit id, a 16-bit length and a body, so the walk steps by 4 plus the length.
    // It goes on only while a whole header is left, and a stream without a BOUNDSHEET record gives
    // an empty array.
    for (int at = 0; at + 4 <= stream.size();) {
        const int id = qFromLittleEndian<quint16>(reinterpret_cast<const uchar *>(stream.constData() + at));
        const int length = 4 + qFromLittleEndian<quint16>(reinterpret_cast<const uchar *>(stream.constData() + at + 2));
        if (id == 0x0085) {
            QByteArray record = stream.mid(at, length);
            // The sheet's offset opens the body, at byte 4 of the record. The copies push the
            // sheet back by length x (times - 1): a record of 20 bytes named 2000 times adds 39
            // 980. The offset is corrected before the record is repeated, so all copies carry the
            // same right one.
            qToLittleEndian<quint32>(U32At(record, 4) + quint32(length * (times - 1)), record.data() + 4);
            return stream.left(at) + record.repeated(times) + stream.mid(at + length);
        }
        at += length;
    }
    return QByteArray();
}

// The stream with its sheet's DIMENSIONS claiming every row and column.
QByteArray WithWholeExtent(QByteArray stream)
{
    // The four bytes are the record's header: id 0x0200 and length 14, both little-endian. The
    // length is given to QByteArray because the text starts with a zero byte and would otherwise
    // count as empty.
    const int at = stream.indexOf(QByteArray("\x00\x02\x0E\x00", 4));
    if (at < 0)
        return QByteArray();
    // Skips the 4 header bytes; in the body, the row after the last stands at byte 4 and the
    // column after the last at byte 10. So 65 536 and 256 claim 16 777 216 cells, whatever the
    // sheet holds.
    qToLittleEndian<quint32>(65536, stream.data() + at + 4 + 4);
    qToLittleEndian<quint16>(256, stream.data() + at + 4 + 10);
    return stream;
}

// A column of numbers: none of them a title, so the import stops at the header.
QByteArray NumbersStream(int rows)
{
    Zentrova::excel::WorkbookWriter book(1);
    for (int row = 0; row < rows; ++row)
        book.SetNumber(0, row, 0, row + 0.5);
    return book.WorkbookStream();
}

// Each value is cut to its low 16 bits and written low byte first: 0x0809 becomes 09 08.
QByteArray LittleEndian16(std::initializer_list<int> values)
{
    QByteArray bytes;
    for (const int value : values) {
        char two[2];
        qToLittleEndian<quint16>(quint16(value), two);
        bytes.append(two, 2);
    }
    return bytes;
}

// The length field has 16 bits, so a body must stay below 65 536 bytes; the largest ones made here
// have 8223. An empty body gives the bare header: id 0x000A becomes 0A 00 00 00.
QByteArray Record(quint16 id, const QByteArray &body)
{
    return LittleEndian16({id, body.size()}) + body;
}

// A workbook stream of sheets, written record by record: extra records of
// the globals after the sheets' BOUNDSHEET records, and each sheet's records.
QByteArray SheetsStream(const QByteArray &globals, const QVector<QByteArray> &sheets)
{
    // The first word, 0x0600, names the BIFF8 version, and the second tells what follows: 0x0005
    // for the workbook's globals, 0x0010 for a sheet.
    const QByteArray globalsBof = Record(0x0809, LittleEndian16({0x0600, 0x0005, 0, 0, 0, 0, 0, 0}));
    const QByteArray sheetBof = Record(0x0809, LittleEndian16({0x0600, 0x0010, 0, 0, 0, 0, 0, 0}));
    const QByteArray eof = Record(0x000A, QByteArray());
    QByteArray bound(4, '\0');
    // The record's body: four bytes for the offset, filled in below, two for the sheet's state and
    // type, a name length of 1, an option byte for one-byte characters, and the name itself. All
    // sheets share that name.
    bound += QByteArray("\0\0\x01\0a", 5);
    // Where the first sheet starts: behind the globals' BOF of 20 bytes, 13 bytes for each
    // BOUNDSHEET record, the extra globals and an EOF of 4. One sheet without extra globals starts
    // at 20 + 13 + 0 + 4 = 37, and each later one where the sheet before it ends.
    int sheetAt = globalsBof.size() + (4 + bound.size()) * sheets.size() + globals.size() + eof.size();
    QByteArray bounds;
    QByteArray parts;
    for (const QByteArray &sheet : sheets) {
        qToLittleEndian<quint32>(quint32(sheetAt), bound.data());
        bounds += Record(0x0085, bound);
        parts += sheetBof + sheet + eof;
        sheetAt += sheetBof.size() + sheet.size() + eof.size();
    }
    return globalsBof + bounds + globals + eof + parts;
}

QByteArray OneSheetStream(const QByteArray &globals, const QByteArray &sheet)
{
    return SheetsStream(globals, {sheet});
}

// A LABEL cell of one-byte characters.
QByteArray Label(int row, int col, const QByteArray &text)
{
    // With one character the record takes 4 + 8 + 1 + 1 = 14 bytes, the figure ManyLabels reserves
    // by.
    return Record(0x0204, LittleEndian16({row, col, 0x0F, text.size()}) + QByteArray(1, '\0') + text);
}

// Field titles over the first columns, every one by default, which the goods
// reader takes as its header.
QByteArray TitleRow(int columns = 256)
{
    // The 7 is the length of the title behind it and has to change with it. Only the column, at
    // byte 2, differs from cell to cell, so one body is patched and wrapped again for each.
    QByteArray title = LittleEndian16({0, 0, 0x0F, 7}) + QByteArray(1, '\0') + "ware_id";
    QByteArray row;
    for (int col = 0; col < columns; ++col) {
        qToLittleEndian<quint16>(quint16(col), title.data() + 2);
        row += Record(0x0204, title);
    }
    return row;
}

// Some 30 KB of MULBLANK records, each holding one format but naming every
// column of its row as blank, and one on the last row.
QByteArray ClaimingBlanks()
{
    QByteArray sheet = TitleRow();
    // The body names columns 0 to 255 but has a single format between them: 8 bytes, where 256
    // blanks need 518. With 2600 such records of 12 bytes, 31 200 bytes claim 665 600 cells, and
    // the last of them stretches the sheet to row 65 535.
    for (int row = 1; row < 2600; ++row)
        sheet += Record(0x00BE, LittleEndian16({row, 0, 0x0F, 255}));
    return OneSheetStream(QByteArray(), sheet + Record(0x00BE, LittleEndian16({65535, 0, 0x0F, 255})));
}

// An SST record and its CONTINUE records holding the bytes given, parts of
// 8223 bytes: whole three-byte strings.
QByteArray SharedStrings(quint32 count, const QByteArray &strings)
{
    const int part = 8223;
    QByteArray head(8, '\0');
    qToLittleEndian<quint32>(count, head.data());
    qToLittleEndian<quint32>(count, head.data() + 4);
    // The head holds the count twice, for all uses and for distinct strings, and it counts towards
    // the part: the SST record takes 8215 bytes of strings, and the first CONTINUE record goes on
    // from there.
    QByteArray records = Record(0x00FC, head + strings.left(part - 8));
    for (int at = part - 8; at < strings.size(); at += part)
        records += Record(0x003C, strings.mid(at, part));
    return records;
}

QByteArray LabelSst(int row, int col, quint32 index)
{
    // The two zeros at the end only make room: the 32-bit index is written over them at byte 6.
    QByteArray body = LittleEndian16({row, col, 0x0F, 0, 0});
    qToLittleEndian<quint32>(index, body.data() + 6);
    return Record(0x00FD, body);
}

// 20 million empty shared strings, the last one named by a cell.
QByteArray EmptySharedStrings()
{
    // An empty string is a length of two bytes and an option byte, so the table takes 60 MB, while
    // an object for each string would cost a reader many times that. The cell names string 19 999
    // 999, so the table cannot be left off early.
    const quint32 count = 20 * 1000 * 1000;
    return OneSheetStream(SharedStrings(count, QByteArray(int(count) * 3, '\0')), LabelSst(0, 0, count - 1));
}

// 100 shared strings with rich-text runs to step over, each followed by a
// chain of 100 000 empty CONTINUE records.
QByteArray ContinueChains()
{
    QByteArray head(8, '\0');
    qToLittleEndian<quint32>(100, head.data());
    qToLittleEndian<quint32>(100, head.data() + 4);
    // One character; the option byte 0x08 says that a run count follows, here 0, and then comes
    // the character. Each string opens a record of its own, so what comes after it is looked for
    // in the empty records of the chain.
    const QByteArray string = LittleEndian16({1}) + QByteArray("\x08\0\0a", 4);
    // 100 000 bare headers of 4 bytes make 400 000 bytes; behind each of 100 strings that comes to
    // 40 MB and ten million records. A reader that walks a chain again for each step, or goes one
    // call deeper for each record, would not come through.
    const QByteArray chain = Record(0x003C, QByteArray()).repeated(100 * 1000);
    QByteArray globals = Record(0x00FC, head + string) + chain;
    for (int i = 1; i < 100; ++i)
        globals += Record(0x003C, string) + chain;
    return OneSheetStream(globals, LabelSst(0, 0, 99));
}

// Four million LABEL records of one character, each in a place of its own.
QByteArray ManyLabels()
{
    QByteArray sheet;
    // The loops make 65 536 x 62 = 4 063 232 records, 56 885 248 bytes in all. Reserving about
    // that much spares the array its repeated growing and copying.
    sheet.reserve(4 * 1000 * 1000 * 14);
    for (int row = 0; row < 65536; ++row) {
        for (int col = 0; col < 62; ++col)
            sheet += Label(row, col, "a");
    }
    return OneSheetStream(QByteArray(), sheet);
}

// One shared string of 65 535 one-byte characters, its parts in CONTINUE
// records that each open with the characters' option byte, named by as many
// cells below a title.
QByteArray LongSharedString(int cells)
{
    const int length = 65535;
    const int part = 8223;
    QByteArray head(8, '\0');
    qToLittleEndian<quint32>(1, head.data());
    qToLittleEndian<quint32>(1, head.data() + 4);
    // The 3 covers the string's length and option byte, so the first record holds 8212 characters.
    // The other 57 323 go into seven CONTINUE records: six of 8222 and one of 7991.
    const int first = part - head.size() - 3;
    QByteArray globals = Record(0x00FC, head + LittleEndian16({length}) + QByteArray(1, '\0') + QByteArray(first, 'x'));
    for (int left = length - first; left > 0; left -= part - 1)
        globals += Record(0x003C, QByteArray(1, '\0') + QByteArray(qMin(left, part - 1), 'x'));
    QByteArray sheet = TitleRow(1);
    // All the cells name string 0. A reader that gives each cell its own copy in two-byte
    // characters would need some 256 MiB for 2048 cells and 8.5 GB for 65 535, so the text has to
    // be shared or the workbook refused.
    for (int row = 1; row <= cells; ++row)
        sheet += LabelSst(row, 0, 0);
    return OneSheetStream(globals, sheet);
}

// Empty sheets whose DIMENSIONS records each claim every row and column.
QByteArray EmptyWholeSheets()
{
    QByteArray dimensions = Record(0x0200, QByteArray(14, '\0'));
    // As in WithWholeExtent, the first 4 skips the header and the second number is the place in
    // the body.
    qToLittleEndian<quint32>(65536, dimensions.data() + 4 + 4);
    qToLittleEndian<quint16>(256, dimensions.data() + 4 + 10);
    // Each sheet is 42 bytes long, with BOF, DIMENSIONS and EOF, and claims 16 777 216 cells; 2000
    // of them fit into some 110 KB.
    return SheetsStream(QByteArray(), QVector<QByteArray>(2000, dimensions));
}

// Titles over the columns and 65 535 rows below them of the cell record
// made for each place.
QByteArray FilledSheet(int columns, const std::function<QByteArray(int row, int col)> &cell)
{
    // The title row counts as cells too: 32 columns give 32 titles and 2 097 120 cells below,
    // together the 2 097 152 of the row's name.
    QByteArray sheet = TitleRow(columns);
    for (int row = 1; row < 65536; ++row) {
        for (int col = 0; col < columns; ++col)
            sheet += cell(row, col);
    }
    return OneSheetStream(QByteArray(), sheet);
}

QByteArray WholeNumber(int row, int col)
{
    QByteArray body = LittleEndian16({row, col, 0x0F, 0, 0});
    // The low two bits of such a number are flags, and the 2 marks a whole number, so the value
    // moves up by two: row 1, column 0 is 32 and is stored as 130. Multiplying by 32 keeps the
    // values distinct as long as there are no more than 32 columns.
    qToLittleEndian<quint32>(quint32(row * 32 + col) << 2 | 2, body.data() + 6);
    return Record(0x027E, body);
}

// Numbers of 17 significant digits, whose texts are the longest a number gives.
QByteArray LongNumber(int row, int col)
{
    // Adding the place to the bit pattern changes only its lower end, by 16 777 215 at most, so
    // each cell gets a different number of about the same size and no two texts can be shared.
    const quint64 bits = 0x81B6BD2A0F2A7C10ull + quint64(row) * 256 + quint64(col);
    return Record(0x0203, LittleEndian16({row, col, 0x0F}) + QByteArray(reinterpret_cast<const char *>(&bits), 8));
}

// A short text of each place's own.
QByteArray OwnText(int row, int col)
{
    // Base 36 keeps the texts short: row 1, column 0 is 256 and gives "74", and the highest place,
    // 16 777 215, takes five characters. With at most 256 columns no text comes twice, so sharing
    // equal texts saves a reader nothing.
    return Label(row, col, QByteArray::number(row * 256 + col, 36));
}

} // namespace

bool tst_HostileInputs::WriteClaimFixtures()
{
    // Needs the file from WritePictures, so it has to run after it.
    QFile wide(m_fixtures.filePath(QStringLiteral("wide.jpg")));
    if (!wide.open(QIODevice::ReadOnly))
        return false;
    const QByteArray claiming = wide.readAll();
    Serve(QStringLiteral("/wide.jpg"), FakeHttpResponse::Text(claiming).SetHeader("Content-Type", "image/jpeg"));
    Serve(QStringLiteral("/white.png"), FakeHttpResponse::Text(Zentrova::test::WhitePng(20000)).SetHeader("Content-Type", "image/png"));
    using Zentrova::excel::CompoundFileWriter;
    const QString padded = m_fixtures.filePath(QStringLiteral("padded.xls"));
    const QString sparse = m_fixtures.filePath(QStringLiteral("sparse.xls"));
    const QString huge = m_fixtures.filePath(QStringLiteral("huge/a.jpg"));
    // The template itself is an ordinary one with a paper of 100 x 100 mm, so the password is the
    // only thing left that can make the package fail.
    if (!WriteFile(m_fixtures.filePath(QStringLiteral("protected/Templates/演示快递/template.ini")),
                   "[Info]\nWidth=100\nHeight=100\n")
        || Zentrova::test::Run7z({QStringLiteral("a"), QStringLiteral("-t7z"), QStringLiteral("-psecret"),
                                  m_fixtures.filePath(QStringLiteral("protected.zip")),
                                  m_fixtures.filePath(QStringLiteral("protected/Templates"))})
               != 0)
        return false;
    // The chain stops at the first step that fails. Read once for each name, the first workbook
    // would give 2000 x 3000 = 6 million cells and the second 300 x 55 000 = 16.5 million. The
    // padded one gains only zeros behind its content, the sparse one is nothing but zeros, and the
    // 3 GiB picture keeps a true JPEG header at its front.
    return WriteFile(m_fixtures.filePath(QStringLiteral("header.zip")), Zentrova::test::HugeEncodedHeader())
           && WriteFile(m_fixtures.filePath(QStringLiteral("solid.zip")), Zentrova::test::TemplateBehindSolidFiller())
           && WriteFile(m_fixtures.filePath(QStringLiteral("named2000.xls")),
                     CompoundFileWriter::Build(WithSheetNamedTimes(NumbersStream(3000), 2000)))
           && WriteFile(m_fixtures.filePath(QStringLiteral("named300.xls")),
                        CompoundFileWriter::Build(WithSheetNamedTimes(NumbersStream(55000), 300)))
           && WriteFile(padded, CompoundFileWriter::Build(WithWholeExtent(NumbersStream(200))))
           && QFile(padded).resize(4300 * 1000) && WriteFile(sparse, QByteArray())
           && QFile(sparse).resize(400 * 1000 * 1000) && WriteFile(huge, claiming)
           && QFile(huge).resize(3 * 1024 * kMebibyte)
           && WriteFile(m_fixtures.filePath(QStringLiteral("white.png")), Zentrova::test::WhitePng(20000));
}

void tst_HostileInputs::boundedByWhatTheyClaim_data()
{
    // Kinds that ClaimRefused does not know go on to Refused. The descriptions differ between the
    // two: here the input is a whole address for the src attribute, not a path on the server.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("input");

    const QString wide = m_fixtures.filePath(QStringLiteral("wide.jpg"));
    QFile file(wide);
    const QByteArray claiming = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    QTest::newRow("description picture claiming 20000 x 20000") << "description" << m_server->Url("/wide.jpg");
    QTest::newRow("description white picture of 20000 x 20000") << "description" << m_server->Url("/white.png");
    QTest::newRow("description data address claiming 20000 x 20000")
        << "description" << QStringLiteral("data:image/jpeg;base64,") + QString::fromLatin1(claiming.toBase64());
    // Twelve million characters of base64 stand for 9 MB of bytes. What counts is the length of
    // the markup, so the content need not be a picture.
    QTest::newRow("description data address of 12 MB")
        << "long description" << QStringLiteral("data:image/png;base64,") + QString(12 * 1000 * 1000, QLatin1Char('A'));
    QTest::newRow("message content with a data: picture of 8192 x 8192")
        << "message" << QStringLiteral("data:image/png;base64,") + QString::fromLatin1(Zentrova::test::WhitePng(8192).toBase64());
    QTest::newRow("message content naming a local picture of 20000 x 20000")
        << "message" << m_fixtures.filePath(QStringLiteral("white.png"));
    QTest::newRow("editor picture claiming 20000 x 20000") << "editor" << wide;
    QTest::newRow("imported picture claiming 20000 x 20000") << "import" << wide;
    QTest::newRow("imported picture of 3 GiB") << "import" << m_fixtures.filePath(QStringLiteral("huge/a.jpg"));
    QTest::newRow("workbook naming its sheet 2000 times")
        << "workbook" << m_fixtures.filePath(QStringLiteral("named2000.xls"));
    QTest::newRow("workbook of 1 MB naming its sheet 300 times")
        << "workbook" << m_fixtures.filePath(QStringLiteral("named300.xls"));
    QTest::newRow("workbook padded, claiming every cell")
        << "workbook" << m_fixtures.filePath(QStringLiteral("padded.xls"));
    QTest::newRow("workbook of 400 MB") << "workbook" << m_fixtures.filePath(QStringLiteral("sparse.xls"));
    QTest::newRow("waybill paper -1 mm") << "paper" << "Width=-1\nHeight=100\n";
    // Far below what a 32-bit integer holds, so the value has to be judged as the floating-point
    // number it is, before any conversion.
    QTest::newRow("waybill paper -1e30 mm") << "paper" << "Width=100\nHeight=-1e30\n";
    QTest::newRow("package behind a password") << "protected package" << QString();
}

void tst_HostileInputs::boundedByWhatTheyClaim()
{
    QFETCH(QString, kind);
    QFETCH(QString, input);
    ExpectCleanFailure([&](const QString &inside) { return ClaimRefused(kind, input, inside); });
}

// Workbooks whose records claim more than their bytes hold: read as the
// back-office import reads them, every column of the sheet, they are refused
// or read within the bounds. Each is written just before it is read.
void tst_HostileInputs::workbookBoundedByItsBytes_data()
{
    QTest::addColumn<QString>("kind");

    QTest::newRow("workbook of 30 KB of MULBLANK naming every column") << "blanks";
    QTest::newRow("workbook of 20 million empty shared strings") << "shared strings";
    QTest::newRow("workbook of CONTINUE chains") << "continue chains";
    QTest::newRow("workbook of 4 million LABEL records") << "labels";
    QTest::newRow("workbook of one long shared string in 2 048 cells") << "long string 2048";
    QTest::newRow("workbook of one long shared string in 65 535 cells") << "long string 65535";
    QTest::newRow("workbook of 2 000 empty sheets claiming every row") << "empty sheets";
    QTest::newRow("workbook of 2 097 152 whole numbers") << "whole numbers";
    QTest::newRow("workbook of the most cells taken, long numbers") << "long numbers";
    QTest::newRow("workbook of the most cells taken, texts of their own") << "own texts";
}

void tst_HostileInputs::workbookBoundedByItsBytes()
{
    QFETCH(QString, kind);
    // Whole columns of 65 536 rows that fit into the reader's bound, title row included. The
    // lambdas below use the value without capturing it, which works only while it is known at
    // compile time.
    const int mostColumns = int(Zentrova::excel::BasicExcel::kMaxCells / 65536);
    // The map holds functions, not streams, so only the workbook of this row is ever built; some
    // of them take tens of megabytes.
    const QMap<QString, std::function<QByteArray()>> streams{
        {QStringLiteral("blanks"), &ClaimingBlanks},
        {QStringLiteral("shared strings"), &EmptySharedStrings},
        {QStringLiteral("continue chains"), &ContinueChains},
        {QStringLiteral("labels"), &ManyLabels},
        {QStringLiteral("long string 2048"), [] { return LongSharedString(2048); }},
        {QStringLiteral("long string 65535"), [] { return LongSharedString(65535); }},
        {QStringLiteral("empty sheets"), &EmptyWholeSheets},
        {QStringLiteral("whole numbers"), [] { return FilledSheet(32, &WholeNumber); }},
        {QStringLiteral("long numbers"), [] { return FilledSheet(mostColumns, &LongNumber); }},
        {QStringLiteral("own texts"), [] { return FilledSheet(mostColumns, &OwnText); }},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("hostile.xls"));
    // The stream is built, wrapped and written before ExpectCleanFailure resets the peak, and its
    // memory is released at the end of this statement, so only the reading is measured. The file
    // lies in a folder of its own, outside the one being watched.
    QVERIFY(WriteFile(path, Zentrova::excel::CompoundFileWriter::Build(streams.value(kind)())));
    ExpectCleanFailure([&](const QString &) { return WorkbookReadOrRefused(path); });
}

// The other doors of goods imports and the pictures tab, each given the
// picture that claims 20000 x 20000 in a few hundred bytes.
void tst_HostileInputs::importPictureDoorsRefuse_data()
{
    QTest::addColumn<QString>("door");

    QTest::newRow("pictures tab picture claiming 20000 x 20000") << "pictures tab";
    QTest::newRow("csv main picture's size check, claiming 20000 x 20000") << "size check";
    QTest::newRow("csv picture by address claiming 20000 x 20000") << "fetched";
}

void tst_HostileInputs::importPictureDoorsRefuse()
{
    QFETCH(QString, door);
    ExpectCleanFailure([&](const QString &inside) { return ImportDoorRefused(door, inside); });
}

// A door that is neither of the two named falls through to the fetched picture.
bool tst_HostileInputs::ImportDoorRefused(const QString &door, const QString &inside)
{
    const QString wide = m_fixtures.filePath(QStringLiteral("wide.jpg"));
    bool silent = false;
    if (door == QLatin1String("pictures tab"))
        return Zentrova::ware::WareImgsPage::CheckChosenFile(wide, silent) == QStringLiteral("图片文件不合法，请重新选择图片！");
    if (door == QLatin1String("size check"))
        return !Zentrova::ware::CheckImageSize(QSize(350, 350), wide, QSize(800, 800));
    // As a download leaves it in the pictures folder.
    const QString fetched = inside + QStringLiteral("/a.jpg");
    // Works on a copy, because the refused file has to be deleted and the fixture serves other
    // rows. Here a text that is not empty is the refusal, the other way round from
    // CopyFileToDirUnderFreeName, whose empty name says no.
    return QFile::copy(wide, fetched) && !Zentrova::ware::KeepFetchedPicture(fetched).isEmpty()
           && !QFileInfo::exists(fetched);
}

// Either outcome passes: a refusal that gives its reason, or a reading of all columns. What is
// really tested is the cost, which ExpectCleanFailure measures around this call.
bool tst_HostileInputs::WorkbookReadOrRefused(const QString &workbook)
{
    Zentrova::ware::WareExcelImport reader;
    reader.SetFilePath(workbook);
    QString error;
    if (!reader.Open(error))
        return !error.isEmpty();
    // The back-office import keeps every column it read.
    QList<Zentrova::ware::VenderColumn> columns;
    // The loop has no step of its own: ReadColumn moves col on, and columns count from 1. The
    // columns read are kept until the end, so that the peak shows what they hold together.
    for (int col = 1; col <= reader.GetColumnCount();) {
        Zentrova::ware::VenderColumn column;
        if (!reader.ReadColumn(column, col))
            return false;
        columns.append(column);
    }
    return true;
}

bool tst_HostileInputs::ClaimRefused(const QString &kind, const QString &input, const QString &inside)
{
    const QMap<QString, std::function<bool()>> readers{
        {QStringLiteral("description"), [&] { return DescriptionShowsWithoutPicture(input); }},
        {QStringLiteral("long description"), [&] { return LongDescriptionIsTold(input); }},
        {QStringLiteral("editor"), [&] { return EditorPictureRefused(input); }},
        {QStringLiteral("import"), [&] { return ImportPictureRefused(input, inside); }},
        {QStringLiteral("protected package"), [&] { return ProtectedPackageLeavesNothing(inside); }},
        {QStringLiteral("message"), [&] { return MessagePictureNoted(input); }},
    };
    // The map is asked first, so a kind found in both maps, such as the description, gets the
    // reader from here.
    return readers.contains(kind) ? readers.value(kind)() : Refused(kind, input, inside);
}

// The page shows, painted as the previews paint it, with a broken picture.
bool tst_HostileInputs::DescriptionShowsWithoutPicture(const QString &source)
{
    DescriptionPage page;
    page.setViewportSize(QSize(400, 300));
    QSignalSpy finished(&page, &QWebPage::loadFinished);
    page.ShowHtml(QStringLiteral("<p>商品</p><img id=\"p\" src=\"%1\">").arg(source));
    if (finished.isEmpty() && !finished.wait(kWaitMs))
        return false;
    // Loading alone may leave a picture undecoded; painting the page is what makes the engine need
    // its pixels, so the cost of a decode falls inside the measured run.
    QImage canvas(page.viewportSize(), QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&canvas);
    page.mainFrame()->render(&painter);
    painter.end();
    const QWebElement picture = page.mainFrame()->findFirstElement(QStringLiteral("img#p"));
    // The load must succeed, the text must be there and the img element must still stand in the
    // page. A picture laid out at its own 20 000 pixels would be far past the 100 allowed; a
    // broken one is small.
    return finished.first().first().toBool() && page.mainFrame()->toPlainText().contains(QStringLiteral("商品"))
           && !picture.isNull() && picture.geometry().width() < 100;
}

// A description the page cannot hold is not given to it: the page says so.
bool tst_HostileInputs::LongDescriptionIsTold(const QString &source)
{
    DescriptionPage page;
    QSignalSpy finished(&page, &QWebPage::loadFinished);
    // Here ShowHtml must answer false, yet the page still loads, now with the message in place of
    // the description, so the wait below is needed all the same. Neither the text nor an img
    // element of the original may be there.
    if (page.ShowHtml(QStringLiteral("<p>商品</p><img id=\"p\" src=\"%1\">").arg(source)))
        return false;
    if (finished.isEmpty() && !finished.wait(kWaitMs))
        return false;
    return page.mainFrame()->toPlainText().contains(QStringLiteral("过长"))
           && page.mainFrame()->findFirstElement(QStringLiteral("img")).isNull();
}

bool tst_HostileInputs::EditorPictureRefused(const QString &picture)
{
    const QString tooLarge = Zentrova::picture::PictureGate::ReasonText(Zentrova::picture::PictureGate::TooLarge);
    // The flag must make no difference: both ways of asking have to give the gate's own text for a
    // picture that is too large.
    return Zentrova::ware::WareBasisInfo::ImageRefusal(picture, true) == tooLarge
           && Zentrova::ware::WareBasisInfo::ImageRefusal(picture, false) == tooLarge;
}

bool tst_HostileInputs::ImportPictureRefused(const QString &picture, const QString &inside)
{
    const QString images = inside + QStringLiteral("/images/");
    return Zentrova::ware::CopyFileToDirUnderFreeName(picture, QStringLiteral("a.jpg"), images).isEmpty()
           && !QFileInfo::exists(images + QStringLiteral("a.jpg"));
}

// The entry shows the message's text, painted, with a note where its picture was.
bool tst_HostileInputs::MessagePictureNoted(const QString &source)
{
    Zentrova::mainframe::MsgItem item;
    item.SetContent(QStringLiteral("<p>到货<img src=\"%1\"></p>").arg(source));
    item.OnShowDetails();
    auto *label = item.findChild<QLabel *>(QStringLiteral("m_ContentLabel"));
    if (!label)
        return false;
    // The grabbed picture is thrown away; drawing the label is what would make it load and decode
    // a picture left in its text.
    label->grab();
    // The label's text is markup, so it is reduced to plain text before the comparison. It must
    // match as a whole: the message's words, then the note, and nothing more.
    return QTextDocumentFragment::fromHtml(label->text()).toPlainText().trimmed()
           == QStringLiteral("到货") + Zentrova::core::ui::OutsideRichText::PictureNote();
}

// Its folders are listed in the clear, its files behind the password.
bool tst_HostileInputs::ProtectedPackageLeavesNothing(const QString &inside)
{
    return PackageRefused(m_fixtures.filePath(QStringLiteral("protected.zip")), inside);
}

// Each hostile picture at every door a picture from outside comes through:
// refused with a word for the merchant (the pushed pictures have none to
// tell), or taken as a picture within the bound.
void tst_HostileInputs::hostilePictureAtEveryDoor_data()
{
    using Zentrova::test::PictureDoors;
    QTest::addColumn<QString>("door");
    QTest::addColumn<QByteArray>("bytes");
    const QList<Zentrova::test::NamedPicture> pictures = Zentrova::test::HostilePictures();
    for (const QString &door : PictureDoors::Names()) {
        for (const Zentrova::test::NamedPicture &picture : pictures)
            QTest::addRow("%s: %s", qPrintable(door), picture.name.constData()) << door << picture.bytes;
        // Empty bytes mark the row in which the address answers the large body. The hostile
        // pictures must therefore never include an empty one, or it would be taken for this row.
        if (PictureDoors::FetchesAddresses(door))
            QTest::addRow("%s: a body of 512 MiB", qPrintable(door)) << door << QByteArray();
    }
}

void tst_HostileInputs::hostilePictureAtEveryDoor()
{
    QFETCH(QString, door);
    QFETCH(QByteArray, bytes);
    using Zentrova::test::PictureDoors;
    const PictureDoors doors([this](const QByteArray &picture) { return ServePicture(picture); });
    Serve(QStringLiteral("/icon512.png"), FakeHttpResponse::Huge(512 * kMebibyte, QByteArray(1, '\0')));
    // Runs the whole door inside the measurement, the writing and serving of the picture included.
    // With bytes the door goes through Open; without them, straight to Fetch with the prepared
    // address.
    ExpectCleanFailure([&](const QString &inside) {
        const PictureDoors::Outcome outcome = bytes.isEmpty()
                                                  ? doors.Fetch(door, m_server->Url("/icon512.png"), inside)
                                                  : doors.Open(door, bytes, inside);
        // An invalid size must be exactly QSize(); the -2 x -2 of a door that refused but left its
        // file behind is invalid as well and fails here.
        if (!outcome.shown.isValid())
            return outcome.shown == QSize() && !outcome.told.isEmpty();
        // Widened before multiplying, since two large sides can pass what a 32-bit int holds.
        return qint64(outcome.shown.width()) * outcome.shown.height() <= Zentrova::picture::PictureGate::kMaxPixels;
    });
}

// What merchants use shows at every door that takes its size and format, as
// Qt decodes it, within three times the work of a bare decode.
void tst_HostileInputs::merchantPictureAtEveryDoor_data()
{
    using Zentrova::test::PictureDoors;
    QTest::addColumn<QString>("door");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("taken");
    const QList<Zentrova::test::NamedPicture> pictures = Zentrova::test::MerchantPictures();
    for (const QString &door : PictureDoors::Names()) {
        for (const Zentrova::test::NamedPicture &picture : pictures) {
            // Works out beforehand what each door should do from its limits on length, format and
            // sides. A picture that misses one of them must be refused, so both outcomes are
            // checked for every pair of door and picture.
            const bool taken = picture.bytes.size() <= PictureDoors::MaxBytes(door)
                               && PictureDoors::TakesFormat(door, picture.bytes)
                               && PictureDoors::TakesSize(door, picture.bytes);
            QTest::addRow("%s: %s", qPrintable(door), picture.name.constData()) << door << picture.bytes << taken;
        }
    }
}

void tst_HostileInputs::merchantPictureAtEveryDoor()
{
    QFETCH(QString, door);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, taken);
    using Zentrova::test::PictureDoors;
    // The yardstick is measured on the same machine in the same row, so the bound moves with the
    // machine's speed.
    Zentrova::test::CpuClock bareClock;
    const QImage bare = QImage::fromData(bytes);
    const qint64 bareMs = bareClock.elapsedMs();
    QTemporaryDir inside;
    const PictureDoors doors([this](const QByteArray &picture) { return ServePicture(picture); });
    Zentrova::test::CpuClock clock;
    const PictureDoors::Outcome outcome = doors.Open(door, bytes, inside.path());
    const qint64 doorMs = clock.elapsedMs();
    qInfo("%s: %lld ms of CPU time, a bare decode %lld ms", QTest::currentDataTag(), doorMs, bareMs);
    // A picture taken must come out in exactly the size Qt decodes, neither scaled nor cut; a
    // refused one must give QSize(), with no file left.
    QCOMPARE(outcome.shown, taken ? bare.size() : QSize());
    QVERIFY2(taken || !outcome.told.isEmpty(), "a refusal without a word");
    // A bare decode of 20 ms allows 160 ms before the factor. The fixed 100 ms carry the small
    // pictures, whose decode may round down to 0 ms and would otherwise allow nothing.
    QVERIFY2(doorMs <= 3 * bareMs + 100 * Zentrova::test::kSanitizedSlowdown,
             qPrintable(QStringLiteral("%1 ms of CPU time").arg(doorMs)));
}

QString tst_HostileInputs::ServePicture(const QByteArray &bytes)
{
    // A new path for each call, so that no answer from an earlier row, cached or routed, can stand
    // in for this one. The name and the type say JPEG whatever the bytes are, so a reader has to
    // look at the content.
    static int served = 0;
    const QString path = QStringLiteral("/picture%1.jpg").arg(++served);
    Serve(path, FakeHttpResponse::Text(bytes).SetHeader("Content-Type", "image/jpeg"));
    return m_server->Url(path);
}

namespace {

// An SVG drawing whose every level uses the one below ten times: 10^levels
// rectangles from a few hundred bytes.
QString UseChain(int levels)
{
    QString svg = QStringLiteral("<svg xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"100\" height=\"100\"><defs>"
                                 "<rect id=\"l0\" width=\"1\" height=\"1\"/>");
    // Each group refers only to the level right below it, so there is no circle to detect: two
    // levels draw 100 rectangles, and ten levels ten thousand million.
    for (int level = 1; level <= levels; ++level) {
        svg += QStringLiteral("<g id=\"l%1\">").arg(level);
        for (int use = 0; use < 10; ++use)
            svg += QStringLiteral("<use xlink:href=\"#l%1\"/>").arg(level - 1);
        svg += QStringLiteral("</g>");
    }
    return svg + QStringLiteral("</defs><use xlink:href=\"#l%1\"/></svg>").arg(levels);
}

// Pictures the web engine decodes itself, each a PNG of 8192 × 8192 (256 MiB
// decoded) in a few kilobytes, in the spellings a filter of the markup
// would miss, and drawings the engine would expand.
// The hostile pictures of the gate's largest size that it takes, or the
// others. The engine holds a picture it shows more than once (its frame and
// what it paints from), so showing one of 16 Mpx is past the bound of a
// refusal: such a one belongs with the pictures that show.
QList<Zentrova::test::NamedPicture> HostilePictures(bool largestTaken)
{
    using Zentrova::picture::PictureGate;
    QList<Zentrova::test::NamedPicture> pictures;
    for (const Zentrova::test::NamedPicture &picture : Zentrova::test::HostilePictures()) {
        // A picture the gate refuses comes back null and counts 0 pixels, so it falls among the
        // others. The calls with true and with false thus split the list, with no picture lost or
        // in both halves.
        const QSize size = PictureGate::Load(picture.bytes).image.size();
        // More than a quarter of the gate's pixel limit counts as largest. The product is widened
        // first, as it may not fit an int.
        const bool largest = qint64(size.width()) * size.height() > PictureGate::kMaxPixels / 4;
        if (largest == largestTaken)
            pictures.append(picture);
    }
    return pictures;
}

// The doors through which outside HTML shows: the description's page (also
// the previews'), the editor, a marketplace's page and a plug-in's consent
// page.
QStringList WebDoors()
{
    // The names are keys of the map in ShownAtWebDoor. The converter is left out here because it
    // paints nothing and so gives no size for webDoorsStillShowRealPictures to compare; the other
    // slot adds it.
    return {QStringLiteral("description"), QStringLiteral("editor"), QStringLiteral("web page"),
            QStringLiteral("authorisation page")};
}

// Text in a font from source.
QString FontFaceOf(const QString &source)
{
    return QStringLiteral("<style>@font-face { font-family: given; src: url(%1); }</style>"
                          "<p style=\"font-family: given\">字</p>")
        .arg(source);
}

// A free function has no way to the test's server, so the caller passes in how a path becomes an
// address.
void AddWebMarkupRows(const QString &door, const std::function<QString(const char *)> &url)
{
    // Decoded at four bytes a pixel, this picture takes 8192 x 8192 x 4 = 268 435 456 bytes, twice
    // the growth allowed before the factor.
    const QString png = QString::fromLatin1(Zentrova::test::WhitePng(8192).toBase64());
    static const QString woff = QString::fromLatin1(Zentrova::test::WoffClaiming(1u << 30, 256).toBase64());
    // An empty div has no height and would paint no background, so the rows that use one need a
    // fixed size for the picture to be asked for.
    const QString box = QStringLiteral("width:300px;height:200px;");
    // The first rows write one and the same data: address in different ways: as a character
    // reference, with a named colon, with a space, with a CSS escape and inside a style sheet. The
    // engine resolves these before it loads, so a check has to sit where the address is already
    // resolved.
    const QList<QPair<const char *, QString>> rows{
        {"data: address by character reference", QStringLiteral("<img src=\"&#100;ata:image/png;base64,%1\">").arg(png)},
        {"data: address by named colon", QStringLiteral("<img src=\"data&colon;image/png;base64,%1\">").arg(png)},
        {"data: address with a space after base64,", QStringLiteral("<img src=\"data:image/png;base64, %1\">").arg(png)},
        {"data: address by CSS escape",
         QStringLiteral("<div style=\"%1background:url(d\\61ta:image/png;base64,%2)\"></div>").arg(box, png)},
        {"data: address in a style sheet",
         QStringLiteral("<style>div{background:url('data:image/png;base64,%2')}</style><div style=\"%1\"></div>")
             .arg(box, png)},
        {"inline SVG of a blurred 8000 x 8000 drawing", BlurredDrawing()},
        {"SVG use chain of ten levels", UseChain(10)},
        {"picture gzip bomb by http", QStringLiteral("<img src=\"%1\">").arg(url("/bomb.png"))},
        {"picture of 2.1 GiB by http", QStringLiteral("<img src=\"%1\">").arg(url("/huge.png"))},
        {"picture without end by http", QStringLiteral("<img src=\"%1\">").arg(url("/endless.png"))},
        {"picture claiming 20000 x 20000 by http", QStringLiteral("<img src=\"%1\">").arg(url("/wide.jpg"))},
        {"white picture of 20000 x 20000 by http", QStringLiteral("<img src=\"%1\">").arg(url("/white.png"))},
        {"PNG behind 990 compressed text chunks by http", QStringLiteral("<img src=\"%1\">").arg(url("/chunks.png"))},
        {"SVG as text by http", QStringLiteral("<img src=\"%1\">").arg(url("/text.svg"))},
        {"SVG as octets by http", QStringLiteral("<img src=\"%1\">").arg(url("/octets.svg"))},
        {"SVG without a type by http", QStringLiteral("<img src=\"%1\">").arg(url("/untyped.svg"))},
        {"data: WOFF claiming 1 GiB", FontFaceOf(QStringLiteral("data:font/woff;base64,") + woff)},
        {"WOFF claiming 1 GiB by http", FontFaceOf(url("/claiming.woff"))},
    };
    for (const auto &row : rows)
        QTest::newRow(qPrintable(door + QStringLiteral(": ") + QLatin1String(row.first))) << door << row.second;
}

} // namespace

void tst_HostileInputs::webDoorsShowNoUncheckedPicture_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("input");

    const auto url = [this](const char *path) { return m_server->Url(QLatin1String(path)); };
    const QList<Zentrova::test::NamedPicture> pictures = HostilePictures(false);
    // The upload's converter reads a description on a page it never shows.
    for (const QString &door : WebDoors() + QStringList{QStringLiteral("converter")}) {
        AddWebMarkupRows(door, url);
        for (const Zentrova::test::NamedPicture &picture : pictures) {
            // The routes are set while the rows are being made, so all of them stand before the
            // first row runs.
            QTest::addRow("%s: %s by http", qPrintable(door), picture.name.constData())
                << door << QStringLiteral("<img src=\"%1\">").arg(ServePicture(picture.bytes));
        }
    }
}

// The pictures merchants use, and the largest ones the gate takes, pass
// every web door whole: the engine holds such a picture more than once,
// beyond the bound of a refusal.
void tst_HostileInputs::webDoorsStillShowRealPictures_data()
{
    QTest::addColumn<QString>("door");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QSize>("size");

    for (const QString &door : WebDoors()) {
        for (const Zentrova::test::NamedPicture &picture :
             Zentrova::test::MerchantPictures() + HostilePictures(true)) {
            // The expected size comes from Qt's own decoding of the same bytes, so no table of
            // sizes has to be kept beside the pictures.
            QTest::addRow("%s: %s", qPrintable(door), picture.name.constData())
                << door << ServePicture(picture.bytes) << QImage::fromData(picture.bytes).size();
        }
    }
}

void tst_HostileInputs::webDoorsStillShowRealPictures()
{
    QFETCH(QString, door);
    QFETCH(QString, address);
    QFETCH(QSize, size);
    // The id is the one PaintedWithText looks for. The door's answer proves only that the text
    // shows, so the picture's size is compared separately.
    QVERIFY(ShownAtWebDoor(door, QStringLiteral("<img id=\"real\" src=\"%1\">").arg(address)));
    QCOMPARE(m_markedSize, size);
}

void tst_HostileInputs::webDoorsShowNoUncheckedPicture()
{
    QFETCH(QString, kind);
    QFETCH(QString, input);
    // Unlike in the other slots, true means here that the page did show its text: a picture held
    // back must not take the description down with it. The bounds on work and memory tell whether
    // the picture was kept from the engine.
    ExpectCleanFailure([&](const QString &) { return ShownAtWebDoor(kind, input); });
}

bool tst_HostileInputs::ShownAtWebDoor(const QString &door, const QString &markup)
{
    const QMap<QString, std::function<bool()>> doors{
        {QStringLiteral("description"), [&] { return DescriptionMarkupShown(markup); }},
        {QStringLiteral("editor"), [&] { return EditorMarkupShown(markup); }},
        {QStringLiteral("web page"), [&] { return WebPageMarkupShown(markup); }},
        {QStringLiteral("authorisation page"), [&] { return AuthorisationMarkupShown(markup); }},
        {QStringLiteral("converter"), [&] { return ConverterMarkupRead(markup); }},
    };
    // As in Refused, a name missing from the map throws instead of passing quietly.
    return doors.value(door)();
}

namespace {

const QString kShownText = QStringLiteral("商品");

bool Loaded(QSignalSpy &finished)
{
    // A signal recorded while the page was being filled is enough; waiting then would look for a
    // second one. Whether the load succeeded is not asked, as the callers check the text instead.
    return !finished.isEmpty() || finished.wait(kWaitMs);
}

} // namespace

// Paints the page as a view would, which has its pictures decoded, and
// keeps the size of a picture the row marked.
bool tst_HostileInputs::PaintedWithText(QWebPage *page)
{
    page->setViewportSize(QSize(400, 300));
    QImage canvas(page->viewportSize(), QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&canvas);
    page->mainFrame()->render(&painter);
    painter.end();
    // The size comes from the layout, so it is the picture's own size unless the markup sets one.
    // Without a marked picture the element is null and the size empty, which also clears what an
    // earlier row left.
    m_markedSize = page->mainFrame()->findFirstElement(QStringLiteral("img#real")).geometry().size();
    return page->mainFrame()->toPlainText().contains(kShownText);
}

bool tst_HostileInputs::DescriptionMarkupShown(const QString &markup)
{
    DescriptionPage page;
    QSignalSpy finished(&page, &QWebPage::loadFinished);
    page.ShowHtml(QStringLiteral("<p>%1</p>").arg(kShownText) + markup);
    return Loaded(finished) && PaintedWithText(&page);
}

// The editor keeps the markup as given.
bool tst_HostileInputs::EditorMarkupShown(const QString &markup)
{
    Markpane editor;
    // The editor keeps its page inside a web view among its children; the spy and the painting
    // need that inner page.
    QWebPage *page = editor.findChild<QWebView *>()->page();
    QSignalSpy finished(page, &QWebPage::loadFinished);
    const QString html = QStringLiteral("<p>%1</p>").arg(kShownText) + markup;
    editor.SetHtml(html);
    QString back;
    editor.GetHtml(back);
    // The engine may write the markup back in another form, so it is not compared letter by
    // letter. More than half its length must return: a long data: address stripped from the text,
    // rather than only kept from showing, would fall below that.
    return Loaded(finished) && PaintedWithText(page) && back.contains(kShownText) && back.size() > markup.size() / 2;
}

bool tst_HostileInputs::WebPageMarkupShown(const QString &markup)
{
    // The hash gives each markup its own page address, so one row does not load another's page.
    const QString path = QStringLiteral("/page-%1.html").arg(qHash(markup));
    Serve(path, FakeHttpResponse::Html(QStringLiteral("<p>%1</p>%2").arg(kShownText, markup).toUtf8()));
    Zentrova::webpictures::GatedWebPage page;
    QSignalSpy finished(&page, &QWebPage::loadFinished);
    // Loaded by address, as a marketplace's page is, so that the markup itself arrives over HTTP
    // and not only its pictures.
    page.mainFrame()->load(QUrl(m_server->Url(path)));
    return Loaded(finished) && PaintedWithText(&page);
}

bool tst_HostileInputs::AuthorisationMarkupShown(const QString &markup)
{
    Zentrova::Plugin::AuthHtmlWidget view;
    QSignalSpy finished(view.page(), &QWebPage::loadFinished);
    view.ShowHtml(QStringLiteral("<p>%1</p>").arg(kShownText) + markup);
    return Loaded(finished) && PaintedWithText(view.page());
}

// The converter keeps the markup as given; it has no local picture to send.
bool tst_HostileInputs::ConverterMarkupRead(const QString &markup)
{
    Zentrova::ware::HtmlConverter converter;
    const QString html = QStringLiteral("<p>%1</p>").arg(kShownText) + markup;
    converter.SetHtml(html);
    // Compared letter by letter, unlike in the editor: the converter has to hand back the very
    // text it was given.
    return converter.Convert() && converter.GetHtml() == html;
}

// Creates the application object before the slots run; the label, the editor and the web pages all
// need one.
QTEST_MAIN(tst_HostileInputs)
#include "tst_HostileInputs.moc"
