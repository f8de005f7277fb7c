#include "TradePlugin/templatefiles/WaybillTemplateFile.h"
#include "TradePlugin/core/AwbCreateFactory.h"
#include "TradePlugin/export/TemplatePackImport.h"
#include "TradePlugin/printing/TemplatePicture.h"
#include "TradePlugin/printing/WaybillTemplate.h"
#include "WarePlugin/csvimport/CopyFileToDir.h"
#include "WarePlugin/csvimport/WareCSV.h"
#include "WarePlugin/excelimport/WareExcelImport.h"
#include "common/network/http/GzipReply.h"
#include "markpane/DescriptionPage.h"
#include "support/AwbTemplateEnv.h"
#include "support/CpuClock.h"
#include "support/LogCapture.h"
#include "support/SanitizedSlowdown.h"
#include "support/Deflate.h"
#include "support/FakeHttpServer.h"
#include "support/ResidentPeak.h"
#include "support/SevenZipProgram.h"
#include "support/XlsFixture.h"

#include <QBuffer>
#include <QDirIterator>
#include <QImage>
#include <QJsonArray>
#include <QSignalSpy>
#include <QThread>
#include <QtTest>

#include <functional>

using Zentrova::test::FakeHttpResponse;
using Zentrova::test::FakeHttpServer;

namespace {

const qint64 kMebibyte = 1024 * 1024;
const qint64 kMaxGrowth = 128 * kMebibyte * Zentrova::test::kSanitizedMemoryFactor;
// Work, as the process's CPU time counts it, so that a busy machine does not
// stretch it; waits for an event get longer.
const qint64 kMaxCpuMs = 2000 * Zentrova::test::kSanitizedSlowdown;
const int kWaitMs = 30000;

bool WriteFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Every file below root, but those below inside.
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
    void initTestCase();
    void cleanupTestCase();
    void failsQuicklySmallAndInside_data();
    void failsQuicklySmallAndInside();

private:
    // Runs one input's reader with inside as its folder; true when it failed
    // as it should.
    bool Refused(const QString &kind, const QString &input, const QString &inside);
    bool PackageRefused(const QString &package, const QString &inside);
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

    QTemporaryDir m_fixtures;
    QThread m_serverThread;
    FakeHttpServer *m_server = nullptr;
};

void tst_HostileInputs::initTestCase()
{
    QVERIFY(m_fixtures.isValid());
    const QString many = m_fixtures.filePath(QStringLiteral("many/Templates"));
    for (int i = 0; i < 20000; ++i)
        QVERIFY(WriteFile(QStringLiteral("%1/%2/%3").arg(many).arg(i / 100).arg(i % 100), QByteArray()));
    QCOMPARE(Zentrova::test::Run7z({QStringLiteral("a"), QStringLiteral("-t7z"),
                                    m_fixtures.filePath(QStringLiteral("many.zip")), many}),
             0);
    // 400 MB of zeros pack into some 90 KB. The fastest level: the default's
    // dictionaries, one per thread, take 1.4 GB and some 15 s of CPU to fill.
    const QString large = m_fixtures.filePath(QStringLiteral("large/Templates/a/template.jpg"));
    QVERIFY(WriteFile(large, QByteArray()));
    QVERIFY(QFile(large).resize(400 * 1000 * 1000));
    QCOMPARE(Zentrova::test::Run7z({QStringLiteral("a"), QStringLiteral("-t7z"), QStringLiteral("-mx=1"),
                                    m_fixtures.filePath(QStringLiteral("large.zip")),
                                    m_fixtures.filePath(QStringLiteral("large/Templates"))}),
             0);
    QVERIFY(QFile::remove(large));

    QVERIFY(WriteWaybillScripts());

    QJsonArray cells;
    for (int c = 0; c < 256; ++c)
        cells.append(QJsonArray{0, c, QStringLiteral("商品编号")});
    cells.append(QJsonArray{65535, 0, 1});
    QJsonArray sheets;
    sheets.append(cells);
    QVERIFY(Zentrova::test::WriteXls(m_fixtures.filePath(QStringLiteral("far.xls")), sheets));

    QVERIFY(WritePictures());

    QVERIFY(WriteFile(m_fixtures.filePath(QStringLiteral("long.csv")),
                      "1,a\r\n2," + QByteArray(64 * kMebibyte, 'x') + "\r\n3,c\r\n"));

    m_server = new FakeHttpServer;
    m_server->moveToThread(&m_serverThread);
    connect(&m_serverThread, &QThread::finished, m_server, &QObject::deleteLater);
    m_serverThread.start();
    bool listening = false;
    QMetaObject::invokeMethod(
        m_server, [this, &listening] { listening = m_server->Listen(); }, Qt::BlockingQueuedConnection);
    QVERIFY(listening);
    Serve(QStringLiteral("/bomb.png"),
          FakeHttpResponse::Text(Zentrova::test::GzipBomb(1024)).SetHeader("Content-Encoding", "gzip"));
    Serve(QStringLiteral("/huge.png"), FakeHttpResponse::Huge(2100 * kMebibyte, QByteArray(1, '\0')));
    Serve(QStringLiteral("/endless.png"), FakeHttpResponse::Endless(QByteArray(1, '\0')));
}

void tst_HostileInputs::cleanupTestCase()
{
    m_serverThread.quit();
    m_serverThread.wait();
}

void tst_HostileInputs::Serve(const QString &path, const FakeHttpResponse &reply)
{
    QMetaObject::invokeMethod(
        m_server, [this, path, reply] { m_server->Route("*", path, reply); }, Qt::BlockingQueuedConnection);
}

void tst_HostileInputs::failsQuicklySmallAndInside_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("input");

    QTest::newRow("package of 20 000 items") << "package" << m_fixtures.filePath(QStringLiteral("many.zip"));
    QTest::newRow("package of one 400 MB item") << "package" << m_fixtures.filePath(QStringLiteral("large.zip"));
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
    QTest::newRow("csv picture linked outside") << "link" << QString();
    QTest::newRow("reply gzip at a reply's ratio") << "gzip" << "noisy";
    QTest::newRow("reply gzip of zeros") << "gzip" << "zeros";
    QTest::newRow("description picture gzip bomb") << "description" << "/bomb.png";
    QTest::newRow("description picture of 2.1 GiB") << "description" << "/huge.png";
    QTest::newRow("description picture endless") << "description" << "/endless.png";
}

void tst_HostileInputs::failsQuicklySmallAndInside()
{
    QFETCH(QString, kind);
    QFETCH(QString, input);
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString inside = root.filePath(QStringLiteral("inside"));
    QVERIFY(QDir().mkpath(inside));
    QVERIFY(WriteFile(root.filePath(QStringLiteral("outside/kept.txt")), "kept"));
    const QStringList outsideBefore = FilesOutside(root.path(), inside);
    Zentrova::test::ResidentPeak peak;
    QVERIFY(peak.Reset());
    Zentrova::test::CpuClock clock;

    QVERIFY(Refused(kind, input, inside));

    const qint64 elapsed = clock.elapsedMs();
    const qint64 growth = peak.GrowthBytes();
    QVERIFY2(elapsed < kMaxCpuMs, qPrintable(QStringLiteral("%1 ms of CPU time").arg(elapsed)));
    QVERIFY2(growth >= 0 && growth < kMaxGrowth,
             qPrintable(QStringLiteral("peak %1 MiB above the start").arg(growth / kMebibyte)));
    QCOMPARE(FilesOutside(root.path(), inside), outsideBefore);
    qInfo("%s: %lld ms of CPU time, peak %lld KiB above the start", qPrintable(kind), elapsed, growth / 1024);
}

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
    };
    return readers.value(kind)();
}

bool tst_HostileInputs::PackageRefused(const QString &package, const QString &inside)
{
    return !Zentrova::trade::TemplatePackImport::Unpack(package, inside, nullptr)
           && QDir(inside).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty();
}

// A template's script of non-ASCII filler behind working functions, and a
// file of 1 GiB that holds nothing.
bool tst_HostileInputs::WriteWaybillScripts()
{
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
    if (!QDir().mkpath(folder) || !QFile::rename(script, folder + QStringLiteral("/AwbEngine")))
        return false;
    Zentrova::test::LogCapture log;
    Zentrova::trade::AwbCreateFactory factory(QStringLiteral("hostile"));
    return factory.CreateAwb(QStringLiteral("DEMO000100")).isEmpty()
           && !factory.CheckValidity(QStringLiteral("DEMO000100"))
           && log.Has("ERROR", "trade", QStringLiteral("未载入"));
}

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
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(Qt::white);
    const int frame = image.save(&buffer, "JPG") ? jpeg.indexOf("\xFF\xC0") : -1;
    if (frame < 0)
        return false;
    QByteArray wide = jpeg;
    wide.replace(frame + 5, 4, QByteArray("\x4E\x20\x4E\x20", 4));
    const QString longPath = m_fixtures.filePath(QStringLiteral("long.jpg"));
    return WriteFile(m_fixtures.filePath(QStringLiteral("wide.jpg")), wide) && WriteFile(longPath, jpeg)
           && QFile(longPath).resize(33 * kMebibyte);
}

bool tst_HostileInputs::PictureRefused(const QString &picture)
{
    QString refusal;
    return Zentrova::trade::TemplatePicture::Read(picture, &refusal).isNull()
           && refusal == Zentrova::trade::TemplatePicture::RefusalText(picture);
}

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
    if (!reader.Open(QIODevice::ReadOnly) || reader.CountLines() != 3 || reader.ReadLine() != QLatin1String("1,a"))
        return false;
    const bool skipped = reader.ReadLine().isEmpty() && !reader.GetLastError().isEmpty();
    return skipped && reader.ReadLine() == QLatin1String("3,c");
}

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
    const QByteArray bomb =
        name == QLatin1String("noisy") ? Zentrova::test::NoisyGzipBomb(400) : Zentrova::test::GzipBomb(1024);
    return Zentrova::network::http::InflateGzipReply(bomb, 256 * kMebibyte).isEmpty();
}

// The page asked for the picture and finished without it.
bool tst_HostileInputs::DescriptionPictureFails(const QString &path)
{
    DescriptionPage page;
    QSignalSpy finished(&page, &QWebPage::loadFinished);
    page.ShowHtml(QStringLiteral("<p>商品</p><img src=\"%1\">").arg(m_server->Url(path)));
    if (finished.isEmpty() && !finished.wait(kWaitMs))
        return false;
    int asked = 0;
    QMetaObject::invokeMethod(
        m_server, [this, path, &asked] { asked = m_server->RequestsTo(path).size(); }, Qt::BlockingQueuedConnection);
    return asked == 1;
}

QTEST_MAIN(tst_HostileInputs)
#include "tst_HostileInputs.moc"
