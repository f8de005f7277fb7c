#include "support/HostilePictures.h"

#include "support/FakePluginService.h"
#include "support/PictureBytes.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QtEndian>

namespace Zentrova {
namespace test {

namespace {

QByteArray Written(const QImage &image, const char *format, bool progressive = false)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setProgressiveScanWrite(progressive);
    writer.setQuality(90);
    return writer.write(image) ? bytes : QByteArray();
}

QList<QRect> Frames(int side, int count)
{
    QList<QRect> frames;
    for (int i = 0; i < count; ++i)
        frames << QRect(i * side / (2 * count), i * side / (2 * count), side / 2, side / 2);
    return frames;
}

} // namespace

QByteArray PhotoJpeg(int side, bool progressive)
{
    QImage image(side, side, QImage::Format_RGB32);
    quint32 noise = 2463534242u;
    for (int y = 0; y < side; ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < side; ++x) {
            noise ^= noise << 13;
            noise ^= noise >> 17;
            noise ^= noise << 5;
            const int grain = int(noise & 15);
            line[x] = qRgb((x * 255 / side + grain) & 0xFF, (y * 255 / side + grain) & 0xFF, ((x + y) * 127 / side) & 0xFF);
        }
    }
    return Written(image, "jpeg", progressive);
}

QByteArray ProgressiveJpegWithScans(int side, int scans)
{
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(QColor(128, 128, 128));
    const QByteArray jpeg = Written(image, "jpeg", true);
    const int last = jpeg.lastIndexOf("\xFF\xDA");
    const QByteArray scan = jpeg.mid(last, jpeg.size() - 2 - last);
    // Stuffed bytes keep the marker out of coded data.
    const int written = jpeg.count("\xFF\xDA");
    return jpeg.left(jpeg.size() - 2) + scan.repeated(scans - written) + "\xFF\xD9";
}

QByteArray JpegDeclaring(int side)
{
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(Qt::white);
    QByteArray jpeg = Written(image, "jpeg");
    const int frame = jpeg.indexOf("\xFF\xC0");
    if (frame < 0)
        return QByteArray();
    // The baseline frame header: marker, length, precision, then height and width.
    qToBigEndian<quint16>(quint16(side), jpeg.data() + frame + 5);
    qToBigEndian<quint16>(quint16(side), jpeg.data() + frame + 7);
    return jpeg;
}

QList<NamedPicture> HostilePictures()
{
    return {
        {"png behind 120 compressed text chunks of 1 MiB", PngAfterTextChunks(120, 1)},
        {"gzip-compressed svg", GzipSvg(100000)},
        {"xbm of 2048 x 2048", Xbm(2048)},
        {"gif screen of 8192 x 8192 around a 10 x 10 frame", Gif(QSize(8192, 8192), {QRect(0, 0, 10, 10)})},
        {"ico saying 16 x 16 around a png of 8192 x 8192", IcoAround(WhitePng(8192), 16)},
        {"progressive jpeg 800 x 800 of 5000 scans", ProgressiveJpegWithScans(800, 5000)},
        {"progressive jpeg 4000 x 4000 of 3000 scans", ProgressiveJpegWithScans(4000, 3000)},
        // The most work a picture may ask for and be taken.
        {"progressive jpeg 4096 x 4096 of 32 scans", ProgressiveJpegWithScans(4096, 32)},
        {"png stream going on 1 GiB after its last row", PngGoingOnAfterRows(1024, 1024)},
        {"jpeg frame claiming 20000 x 20000", JpegDeclaring(20000)},
        {"white png of 20000 x 20000", WhitePng(20000)},
    };
}

QList<NamedPicture> MerchantPictures()
{
    QImage drawing(640, 480, QImage::Format_RGB32);
    drawing.fill(QColor(40, 120, 200));
    return {
        {"demo goods picture", FakePluginService::DrawnIcon(0x2d8cf0, 2)},
        {"jpeg 800 x 800", PhotoJpeg(800, false)},
        {"progressive jpeg 800 x 800", PhotoJpeg(800, true)},
        {"photo 4000 x 4000", PhotoJpeg(4000, false)},
        {"animated gif 200 x 200 of 8 frames", Gif(QSize(200, 200), Frames(200, 8))},
        {"bmp 640 x 480", Written(drawing, "bmp")},
    };
}

} // namespace test
} // namespace Zentrova
