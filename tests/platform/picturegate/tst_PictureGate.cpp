/*
 * Feeds picture bytes to PictureGate and compares its verdicts and images with what Qt makes of
 * the same bytes. The data functions pair pictures, taken from the support helpers or built here,
 * with the expected verdict; the tests pass them through Load, JudgeBytes, CheckedCopy or the file
 * functions. One rule runs through the tests: an image or a copy exists exactly when the verdict
 * is Fits. The hostile pictures are measured too, in CPU time and in growth of resident memory.
 */
#include "platform/picturegate/PictureGate.h"
#include "support/CpuClock.h"
#include "support/HostilePictures.h"
#include "support/PictureBytes.h"
#include "support/ResidentPeak.h"
#include "support/SanitizedSlowdown.h"

#include <QBuffer>
#include <QtEndian>
#include <QtTest>

#include <atomic>
#include <thread>
#include <vector>

using Zentrova::picture::CheckedPicture;
using Zentrova::picture::PictureGate;

// Lets a verdict be stored in a QVariant, which the test columns and QFETCH need.
Q_DECLARE_METATYPE(PictureGate::Verdict)

namespace QTest {
template <>
char *toString(const PictureGate::Verdict &verdict)
{
    // Indexed by the verdict's number, so the names must stand in the order of the enumerators,
    // and a new enumerator needs a name here.
    static const char *const names[] = {"Fits", "TooLarge", "Unreadable", "WrongFormat", "TooCostly"};
    // Qt Test frees the returned text with delete[], so it gets a copy and not the static string.
    return qstrdup(names[verdict]);
}
} // namespace QTest

namespace {

const qint64 kMaxCpuMs = 2000 * Zentrova::test::kSanitizedSlowdown;
// The first factor is 64 bits wide, so the whole product is computed in 64 bits. With a memory
// factor of 1 it is 134217728 bytes.
const qint64 kMaxGrowth = qint64(128) * 1024 * 1024 * Zentrova::test::kSanitizedMemoryFactor;

QByteArray Saved(int width, int height, const char *format)
{
    QImage image(width, height, QImage::Format_RGB32);
    // A new QImage holds undefined pixels; filling it makes the saved bytes the same in every run.
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

QByteArray Jpeg(int side)
{
    return Saved(side, side, "JPG");
}

// The frame of a JPEG written by Qt with its marker changed.
QByteArray JpegWithFrame(char marker, char precision)
{
    QByteArray jpeg = Jpeg(16);
    // FF C0 opens the header of a baseline frame. Two length bytes follow, so offset 1 is the
    // marker code and offset 4 the sample precision. The scan data stays as Qt wrote it and need
    // not match the new marker.
    const int frame = jpeg.indexOf("\xFF\xC0");
    jpeg[frame + 1] = marker;
    jpeg[frame + 4] = precision;
    return jpeg;
}

QByteArray Bmp(int width, int height)
{
    return Saved(width, height, "BMP");
}

// A 16-bit RGBA PNG header of side × side with an empty stream.
QByteArray DeepPng(int side)
{
    // The 13 bytes of IHDR: width at 0, height at 4, bit depth at 8, colour type at 9 (6 is RGBA).
    // The zeros left over select the standard compression and filter and no interlacing.
    QByteArray header(13, '\0');
    qToBigEndian<quint32>(quint32(side), header.data());
    qToBigEndian<quint32>(quint32(side), header.data() + 4);
    header[8] = 16;
    header[9] = 6;
    using Zentrova::test::PngChunk;
    return QByteArray("\x89PNG\r\n\x1A\n", 8) + PngChunk("IHDR", header) + PngChunk("IDAT", QByteArray())
           + PngChunk("IEND", QByteArray());
}

} // namespace

// The decoder every picture from outside passes: the pictures merchants use
// come out as Qt decodes them, hostile ones end within two seconds of work and
// 128 MiB, refused or as small as their bytes.
class tst_PictureGate : public QObject
{
    Q_OBJECT

private slots:
    void merchantPicturesComeOutAsQtDecodesThem_data();
    void merchantPicturesComeOutAsQtDecodesThem();
    void hostilePicturesEndBounded_data();
    void hostilePicturesEndBounded();
    void formsQtReadsPass_data();
    void formsQtReadsPass();
    void picturesLoadInManyThreadsAtOnce();
    void checkedCopyIsAPlainPngOfThePixels_data();
    void checkedCopyIsAPlainPngOfThePixels();
    void fileBeyondTheBoundIsNotRead();
    void everyRefusalHasWordsForTheMerchant();
};

void tst_PictureGate::merchantPicturesComeOutAsQtDecodesThem_data()
{
    QTest::addColumn<QByteArray>("bytes");
    for (const Zentrova::test::NamedPicture &picture : Zentrova::test::MerchantPictures())
        QTest::newRow(picture.name.constData()) << picture.bytes;
}

void tst_PictureGate::merchantPicturesComeOutAsQtDecodesThem()
{
    QFETCH(QByteArray, bytes);
    const CheckedPicture checked = PictureGate::Load(bytes);
    QCOMPARE(checked.verdict, PictureGate::Fits);
    // Compares with Qt's own decoding in this process, so the gate may change neither pixels nor
    // format.
    QCOMPARE(checked.image, QImage::fromData(bytes));
    QByteArray copy(bytes);
    QBuffer buffer(&copy);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    // The size read from the header alone must be that of the decoded image.
    QCOMPARE(PictureGate::DeclaredSize(&buffer), checked.image.size());
}

void tst_PictureGate::hostilePicturesEndBounded_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<PictureGate::Verdict>("verdict");
    // Expected verdicts by picture name. At 4 bytes a pixel, 4096 x 4096 is exactly 64 MiB and
    // still fits, while 8192 x 8192 would be 256 MiB and is too large. TooCostly is for pictures
    // of acceptable size that take too much work, such as the 10 x 10 GIF frame that draws 2.3 G
    // pixels.
    const QMap<QByteArray, PictureGate::Verdict> verdicts{
        // The text goes unread; the 16 × 16 picture is fine.
        {"png behind 120 compressed text chunks of 1 MiB", PictureGate::Fits},
        {"gzip-compressed svg", PictureGate::WrongFormat},
        {"xbm of 2048 x 2048", PictureGate::WrongFormat},
        {"gif screen of 8192 x 8192 around a 10 x 10 frame", PictureGate::TooLarge},
        {"ico saying 16 x 16 around a png of 8192 x 8192", PictureGate::WrongFormat},
        {"progressive jpeg 800 x 800 of 5000 scans", PictureGate::Fits},
        {"progressive jpeg 4000 x 4000 of 1500 scans behind a DNL segment", PictureGate::TooCostly},
        {"gif frame of 10 x 10 whose codes draw 2.3 G pixels", PictureGate::TooCostly},
        {"progressive jpeg 4096 x 4096 of 32 scans", PictureGate::Fits},
        {"progressive cmyk jpeg 4096 x 4096 of full sampling", PictureGate::Fits},
        {"progressive ycc jpeg 4096 x 4096 of full sampling", PictureGate::Fits},
        {"gif 4096 x 4096", PictureGate::Fits},
        {"rgba png 4096 x 4096", PictureGate::Fits},
        {"bmp 4096 x 4096 of 24 bits", PictureGate::Fits},
        // Qt stops at the last row.
        {"png stream going on 1 GiB after its last row", PictureGate::Fits},
        {"jpeg frame claiming 20000 x 20000", PictureGate::TooLarge},
        {"white png of 20000 x 20000", PictureGate::TooLarge},
    };
    for (const Zentrova::test::NamedPicture &picture : Zentrova::test::HostilePictures()) {
        // A name missing from the map would get the default value 0, which is Fits, and the row
        // would quietly expect the wrong thing. The check makes a new hostile picture need its
        // verdict here.
        QVERIFY2(verdicts.contains(picture.name), picture.name.constData());
        QTest::newRow(picture.name.constData()) << picture.bytes << verdicts.value(picture.name);
    }
}

void tst_PictureGate::hostilePicturesEndBounded()
{
    QFETCH(QByteArray, bytes);
    QFETCH(PictureGate::Verdict, verdict);
    Zentrova::test::ResidentPeak peak;
    // Restarts the peak right before the load, so memory used by earlier rows does not count.
    QVERIFY(peak.Reset());
    Zentrova::test::CpuClock clock;
    const CheckedPicture checked = PictureGate::Load(bytes);
    // Read before the comparisons, so their work is not charged to the gate.
    const qint64 elapsed = clock.elapsedMs();
    QCOMPARE(checked.verdict, verdict);
    QCOMPARE(checked.image.isNull(), verdict != PictureGate::Fits);
    QVERIFY2(elapsed < kMaxCpuMs, qPrintable(QStringLiteral("%1 ms of CPU time").arg(elapsed)));
    QVERIFY2(peak.GrowthBytes() < kMaxGrowth, qPrintable(QStringLiteral("%1 KiB").arg(peak.GrowthBytes() / 1024)));
}

// Whatever Qt reads within the bounds passes, however odd its structure: the
// host bounds the work, not a walk that predicts it.
void tst_PictureGate::formsQtReadsPass_data()
{
    using namespace Zentrova::test;
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<PictureGate::Verdict>("verdict");
    const QByteArray png = WhitePng(64);
    const QByteArray jpeg = Jpeg(64);
    QTest::newRow("nothing") << QByteArray() << PictureGate::Unreadable;
    QTest::newRow("plain svg") << QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\"/>") << PictureGate::WrongFormat;
    // The closing IEND chunk takes 12 bytes: length, type and checksum of 4 each. Cutting 20 also
    // removes 8 bytes of the chunk before it, while the next row removes just IEND.
    QTest::newRow("png cut in its stream") << png.left(png.size() - 20) << PictureGate::Unreadable;
    QTest::newRow("png without its end") << png.left(png.size() - 12) << PictureGate::Unreadable;
    // 4100 x 4100 pixels of 8 bytes are 134480000 bytes. The stream is empty, so the refusal has
    // to rest on the header.
    QTest::newRow("png of 16 bits, 4100 x 4100: past 64 MiB decoded") << DeepPng(4100) << PictureGate::TooLarge;
    // Unlike a cut PNG, a JPEG that has lost its tail still gives a picture, and the gate follows
    // Qt in this.
    QTest::newRow("jpeg cut after its first scan") << jpeg.left(jpeg.size() - 30) << PictureGate::Fits;
    // FF DA starts a scan; cutting there leaves the headers without any picture data.
    QTest::newRow("jpeg cut before any scan") << jpeg.left(jpeg.indexOf("\xFF\xDA")) << PictureGate::Unreadable;
    QTest::newRow("jpeg saying it is arithmetic-coded") << JpegWithFrame('\xC9', 8) << PictureGate::Fits;
    QTest::newRow("jpeg of 12 bits") << JpegWithFrame('\xC1', 12) << PictureGate::Unreadable;
    // This row and the next, like the GIFs of 2000 and 2001 frames, differ by one and expect the
    // same verdict: the count of scans or frames is no limit in itself.
    QTest::newRow("progressive jpeg of 100 scans") << ProgressiveJpegWithScans(64, 100) << PictureGate::Fits;
    QTest::newRow("progressive jpeg of 101 scans") << ProgressiveJpegWithScans(64, 101) << PictureGate::Fits;
    QTest::newRow("progressive jpeg 4096 x 4096 of 33 scans")
        << ProgressiveJpegWithScans(4096, 33) << PictureGate::Fits;
    QTest::newRow("gif frame past its screen") << Gif(QSize(10, 10), {QRect(5, 5, 10, 10)}) << PictureGate::Fits;
    QTest::newRow("gif of 2000 frames") << Gif(QSize(4, 4), QVector<QRect>(2000, QRect(0, 0, 4, 4)).toList())
                                        << PictureGate::Fits;
    QTest::newRow("gif of 2001 frames") << Gif(QSize(4, 4), QVector<QRect>(2001, QRect(0, 0, 4, 4)).toList())
                                        << PictureGate::Fits;
    // One screen is 16 MiB at 4 bytes a pixel, so 1000 of them would be far past the bound. The
    // picture fits, hence the size counts once and not per frame.
    QTest::newRow("gif of 1000 frames on a screen of 2048 x 2048")
        << Gif(QSize(2048, 2048), QVector<QRect>(1000, QRect(0, 0, 1, 1)).toList()) << PictureGate::Fits;
    QTest::newRow("bmp") << Bmp(30, 20) << PictureGate::Fits;
    // A row is 30 x 3 = 90 bytes, padded to 92. After the 54 header bytes, 1000 bytes hold ten
    // full rows of the twenty.
    QTest::newRow("bmp missing its last rows") << Bmp(30, 20).left(1000) << PictureGate::Fits;
}

void tst_PictureGate::formsQtReadsPass()
{
    QFETCH(QByteArray, bytes);
    QFETCH(PictureGate::Verdict, verdict);
    QCOMPARE(PictureGate::Load(bytes).verdict, verdict);
    // Judging without asking for the image must come to the same verdict as loading it.
    QCOMPARE(PictureGate::JudgeBytes(bytes), verdict);
}

// Worker and QML threads load pictures at once, each through a host of its
// own from the shared pool.
void tst_PictureGate::picturesLoadInManyThreadsAtOnce()
{
    const QList<Zentrova::test::NamedPicture> pictures = Zentrova::test::MerchantPictures().mid(0, 3);
    // Counts mismatches from several threads, hence atomic. The comparison that can fail the test
    // is made in the main thread.
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 6; ++t) {
        threads.emplace_back([&pictures, &wrong, t] {
            for (int i = 0; i < 5; ++i) {
                // Starting at t makes neighbouring threads load different pictures at a time:
                // thread 0 takes 0, 1, 2, 0, 1 and thread 1 takes 1, 2, 0, 1, 2.
                const QByteArray &bytes = pictures.at((t + i) % pictures.size()).bytes;
                if (PictureGate::Load(bytes).image != QImage::fromData(bytes))
                    ++wrong;
            }
        });
    }
    // The threads hold references to the local pictures and counter, so they must have ended
    // before the function does.
    for (std::thread &thread : threads)
        thread.join();
    QCOMPARE(wrong.load(), 0);
}

void tst_PictureGate::checkedCopyIsAPlainPngOfThePixels_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<PictureGate::Verdict>("verdict");
    for (const Zentrova::test::NamedPicture &picture : Zentrova::test::MerchantPictures().mid(0, 8))
        QTest::newRow(picture.name.constData()) << picture.bytes << PictureGate::Fits;
    QTest::newRow("xbm") << Zentrova::test::Xbm(64) << PictureGate::WrongFormat;
    QTest::newRow("jpeg frame claiming 20000 x 20000") << Zentrova::test::JpegDeclaring(20000) << PictureGate::TooLarge;
}

// What a page gets: a PNG with nothing but the pixels, an animation's first
// frame, made in the host.
void tst_PictureGate::checkedCopyIsAPlainPngOfThePixels()
{
    QFETCH(QByteArray, bytes);
    QFETCH(PictureGate::Verdict, verdict);
    // No row expects Unreadable, so a matching verdict shows that CheckedCopy really set it.
    PictureGate::Verdict told = PictureGate::Unreadable;
    const QByteArray copy = PictureGate::CheckedCopy(bytes, &told);
    QCOMPARE(told, verdict);
    QCOMPARE(copy.isEmpty(), verdict != PictureGate::Fits);
    if (verdict != PictureGate::Fits)
        return;
    QVERIFY(copy.startsWith("\x89PNG\r\n\x1A\n"));
    const QImage bare = QImage::fromData(bytes);
    // QImage counts different pixel formats as unequal, and the PNG may load in another format
    // than the source. Both sides are brought to ARGB32 so that only pixels are compared.
    QCOMPARE(QImage::fromData(copy, "png").convertToFormat(QImage::Format_ARGB32),
             bare.convertToFormat(QImage::Format_ARGB32));
}

// A file past the bound is refused by its size, before a byte is read.
void tst_PictureGate::fileBeyondTheBoundIsNotRead()
{
    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("huge.png")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.write(Zentrova::test::WhitePng(16)) > 0);
    // Growing the file leaves a valid 16 x 16 PNG at its start, so its length of 512 MiB is the
    // one thing to object to.
    QVERIFY(file.resize(512 * 1024 * 1024));
    file.close();
    Zentrova::test::ResidentPeak peak;
    QVERIFY(peak.Reset());
    QCOMPARE(PictureGate::LoadFile(file.fileName()).verdict, PictureGate::TooLarge);
    // Reading the file into memory would add about 512 MiB, far over this limit.
    QVERIFY(peak.GrowthBytes() < 16 * 1024 * 1024);
    QCOMPARE(PictureGate::JudgeFile(folder.filePath(QStringLiteral("missing.png"))), PictureGate::Unreadable);
    QCOMPARE(PictureGate::JudgeFile(folder.path()), PictureGate::Unreadable);
}

void tst_PictureGate::everyRefusalHasWordsForTheMerchant()
{
    QVERIFY(PictureGate::ReasonText(PictureGate::Fits).isEmpty());
    QSet<QString> texts;
    for (PictureGate::Verdict verdict :
         {PictureGate::TooLarge, PictureGate::Unreadable, PictureGate::WrongFormat, PictureGate::TooCostly})
        texts << PictureGate::ReasonText(verdict);
    // Two verdicts sharing the same words would leave fewer than four entries in the set.
    QCOMPARE(texts.size(), 4);
    QVERIFY(!texts.contains(QString()));
}

QTEST_GUILESS_MAIN(tst_PictureGate)
#include "tst_PictureGate.moc"
