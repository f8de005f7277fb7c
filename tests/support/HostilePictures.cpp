/*
 * Makes test pictures in two ways: Qt's image writer encodes real ones, some of which are then
 * cut, repeated or patched at their JPEG markers, and small builders put GIF, BMP and PNG files
 * together from raw bytes. The GIF path runs from LZW codes through bit packing to sub-blocks, and
 * the BMP builders share one header function. HostilePictures and MerchantPictures gather the
 * results under names. Patching relies on the encoder having written the marker looked for, and
 * JpegDeclaring alone checks for it.
 */
#include "support/HostilePictures.h"

#include "support/Deflate.h"
#include "support/FakePluginService.h"
#include "support/PictureBytes.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QtEndian>

namespace Zentrova {
namespace test {

namespace {

// Gives an empty array when Qt cannot write the format. Progressive scan applies to formats that
// support it, here JPEG.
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

// Takes the lowest byte first: 0x1234 in 2 bytes gives 34 12. Higher bytes that do not fit are
// dropped.
QByteArray LittleEndian(quint32 value, int bytes)
{
    QByteArray out;
    for (int i = 0; i < bytes; ++i)
        out += char((value >> (8 * i)) & 0xFF);
    return out;
}

// LZW codes packed as GIF packs them, from the lowest bit on.
class CodeWriter
{
public:
    void Write(int code, int width)
    {
        // A new code goes above the bits still waiting. At most 7 wait between calls, so even a
        // 12-bit code needs 19 of the 64 bits. For example, 256 in 9 bits puts out a zero byte and
        // leaves a single 1 bit, which becomes the lowest bit of the next byte.
        m_bits |= quint64(code) << m_count;
        m_count += width;
        while (m_count >= 8) {
            m_bytes += char(m_bits & 0xFF);
            m_bits >>= 8;
            m_count -= 8;
        }
    }
    QByteArray Finished()
    {
        // The last bits go out in a byte filled up with zeros. They are not cleared from the
        // writer, so this is called once, after the last code.
        if (m_count > 0)
            m_bytes += char(m_bits & 0xFF);
        return m_bytes;
    }

private:
    QByteArray m_bytes;
    quint64 m_bits = 0;
    int m_count = 0;
};

// Codes of 8-bit LZW that each name the string before and one pixel more,
// up to the table's last code of 3 839 pixels, which then repeats: `pixels`
// pixels of colour 0 from a few bytes a thousand.
QByteArray LongStringCodes(qint64 pixels)
{
    CodeWriter codes;
    // Code 256 empties the table and 257 ends the data, so the first string added to the table is
    // 258.
    codes.Write(256, 9);
    codes.Write(0, 9);
    qint64 written = 1;
    int next = 258;
    for (; next < 4096 && written < pixels; ++next) {
        // Each code is the one the decoder is just about to add, which LZW defines as the previous
        // string plus its own first pixel. Code 258 thus draws 2 pixels, 259 draws 3, and code n
        // draws n - 256. For 10 pixels the codes are 0, 258, 259 and 260: 1 + 2 + 3 + 4. The width
        // grows as soon as a code no longer fits, at 512, 1024 and 2048, in step with the decoder.
        codes.Write(next, next < 512 ? 9 : next < 1024 ? 10 : next < 2048 ? 11 : 12);
        written += next - 256;
    }
    // The table is full at 4096 entries, so the longest string is repeated. The last one may draw
    // past the number asked for.
    for (; written < pixels; written += 4095 - 256)
        codes.Write(4095, 12);
    codes.Write(257, 12);
    return codes.Finished();
}

// A length byte leads each block, hence at most 255 bytes in one; an empty block ends the list.
// 600 bytes become blocks of 255, 255 and 90.
QByteArray SubBlocks(const QByteArray &data)
{
    QByteArray blocks;
    for (int at = 0; at < data.size(); at += 255) {
        const QByteArray block = data.mid(at, 255);
        blocks += char(block.size()) + block;
    }
    return blocks + '\0';
}

// One frame of `frame` on a screen of the same size whose codes draw
// `pixels` pixels.
QByteArray GifOfCodes(const QSize &frame, qint64 pixels)
{
    QByteArray table;
    for (int i = 0; i < 256; ++i)
        table += QByteArray(1, char(i)) + char(i) + char(255 - i);
    // The same four bytes serve as screen size and as frame size. Neither depends on the pixel
    // count, so the codes may draw far more than the frame holds.
    const QByteArray size = LittleEndian(quint32(frame.width()), 2) + LittleEndian(quint32(frame.height()), 2);
    return "GIF89a" + size + QByteArray("\xF7\x00\x00", 3) + table + '\x2C' + LittleEndian(0, 4) + size + '\0'
           + '\x08' + SubBlocks(LongStringCodes(pixels)) + '\x3B';
}

// A BMP of an info header, then the palette or masks, then the rows as given.
QByteArray Bmp(int width, int height, int bits, quint32 compression, const QByteArray &table, const QByteArray &rows)
{
    // Pixels start after the 14-byte file header, the 40-byte info header and the table: at 118
    // for 16 colours, at 66 for three masks.
    const quint32 pixelsAt = 14 + 40 + quint32(table.size());
    // Palette entries take 4 bytes. Above 8 bits the table holds masks or nothing, so the header
    // must declare no colours.
    const int colours = bits <= 8 ? table.size() / 4 : 0;
    return "BM" + LittleEndian(pixelsAt + quint32(rows.size()), 4) + LittleEndian(0, 4) + LittleEndian(pixelsAt, 4)
           + LittleEndian(40, 4) + LittleEndian(quint32(width), 4) + LittleEndian(quint32(height), 4)
           + LittleEndian(1, 2) + LittleEndian(quint32(bits), 2) + LittleEndian(compression, 4)
           + LittleEndian(quint32(rows.size()), 4) + LittleEndian(2835, 4) + LittleEndian(2835, 4)
           + LittleEndian(quint32(colours), 4) + LittleEndian(0, 4) + table + rows;
}

QByteArray Palette(int colours)
{
    QByteArray palette;
    // Entries are blue, green, red and a zero byte. The division needs at least two colours; green
    // and red simply wrap around in their byte.
    for (int i = 0; i < colours; ++i)
        palette += QByteArray(1, char(i * 255 / (colours - 1))) + char(200 - i * 7) + char(i * 40) + '\0';
    return palette;
}

// Stripes of colour (row / 40 + column / 160) run-length coded, 8 or 4 bits
// a pixel: a run is a count and the index, or two indices of four bits.
QByteArray RleBmp(int width, int height, int bits)
{
    const int colours = bits == 8 ? 256 : 16;
    QByteArray rows;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width;) {
            const int colour = (y / 40 + x / 160) % colours;
            // A run ends at the stripe's or the row's edge, whichever comes first, so its count
            // fits one byte. A row of 640 pixels takes four runs of 160.
            const int run = qMin(160 - x % 160, qMin(255, width - x));
            rows += char(run);
            // With 4 bits both halves carry the same index, as the decoder alternates between
            // them: colour 3 is written as 0x33.
            rows += char(bits == 8 ? colour : colour << 4 | colour);
            x += run;
        }
        // A zero count is an escape: followed by 0 it ends the row, followed by 1 the whole
        // picture.
        rows += QByteArray("\0\0", 2);
    }
    rows += QByteArray("\0\1", 2);
    return Bmp(width, height, bits, bits == 8 ? 1 : 2, Palette(colours), rows);
}

// Gradients in 16 bits of 5-6-5 or 32 bits of 8-8-8, their masks given.
QByteArray BitfieldsBmp(int width, int height, int bits)
{
    const bool deep = bits == 32;
    const QByteArray masks = deep ? LittleEndian(0xFF0000, 4) + LittleEndian(0xFF00, 4) + LittleEndian(0xFF, 4)
                                  : LittleEndian(0xF800, 4) + LittleEndian(0x07E0, 4) + LittleEndian(0x001F, 4);
    QByteArray rows;
    // BMP rows fill whole groups of 4 bytes: 3 pixels of 16 bits take 6 bytes and are padded to 8.
    const int rowBytes = (width * bits / 8 + 3) / 4 * 4;
    for (int y = 0; y < height; ++y) {
        QByteArray row;
        for (int x = 0; x < width; ++x) {
            const quint32 red = quint32(x * 255 / width), green = quint32(y * 255 / height), blue = 128;
            row += deep ? LittleEndian(red << 16 | green << 8 | blue, 4)
                        : LittleEndian((red >> 3) << 11 | (green >> 2) << 5 | blue >> 3, 2);
        }
        rows += row + QByteArray(rowBytes - row.size(), '\0');
    }
    return Bmp(width, height, bits, 3, masks, rows);
}

// A grey side x side BMP of 24 bits a pixel, uncompressed.
QByteArray GreyBmp(int side)
{
    return Bmp(side, side, 24, 0, QByteArray(), QByteArray(qint64(side) * ((side * 3 + 3) / 4 * 4), '\x80'));
}

// A black side x side PNG of 8-bit RGBA: 64 MiB decoded for 4096.
QByteArray RgbaPng(int side)
{
    QByteArray header;
    for (const quint32 value : {quint32(side), quint32(side)})
        header += char(value >> 24) + QByteArray(1, char(value >> 16)) + char(value >> 8) + char(value);
    header += QByteArray("\x08\x06\x00\x00\x00", 5);
    // Each row has a filter byte before its pixels. For 4096 that makes 64 MiB and 4096 bytes, so
    // 65 MiB of zeros are asked for to cover the last row.
    const int mebibytes = int((qint64(side) * (1 + side * 4) >> 20) + 1);
    return QByteArray("\x89PNG\r\n\x1A\n", 8) + PngChunk("IHDR", header) + PngChunk("IDAT", ZlibOfZeros(mebibytes))
           + PngChunk("IEND", QByteArray());
}

// Frames of half the side step down the diagonal and stay on the screen: with side 200 and 8
// frames the last starts at 87 and ends before 187.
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
            // A xorshift generator with a fixed, nonzero seed gives the same grain in every run;
            // from zero it would stay at zero.
            noise ^= noise << 13;
            noise ^= noise >> 17;
            noise ^= noise << 5;
            const int grain = int(noise & 15);
            // Grain can lift a value past 255, where it wraps: 254 + 15 becomes 13.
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
    // From the last scan's marker up to the two bytes of the end marker. The copies carry no
    // tables and decode with those already in force.
    const QByteArray scan = jpeg.mid(last, jpeg.size() - 2 - last);
    // Stuffed bytes keep the marker out of coded data.
    const int written = jpeg.count("\xFF\xDA");
    // If the encoder wrote 10 scans, asking for 32 adds 22 copies. Asking for fewer than it wrote
    // adds none and removes none.
    return jpeg.left(jpeg.size() - 2) + scan.repeated(scans - written) + "\xFF\xD9";
}

QByteArray ProgressiveJpegWithSegment(int side, const QByteArray &segment, int scans)
{
    QByteArray jpeg = ProgressiveJpegWithScans(side, scans);
    const int firstScan = jpeg.indexOf("\xFF\xDA");
    // The length field counts its own two bytes but not the marker, so this lands on the first
    // coded byte.
    int end = firstScan + 2 + (uchar(jpeg.at(firstScan + 2)) << 8 | uchar(jpeg.at(firstScan + 3)));
    // Past the coded data, to the first marker that is no stuffed byte.
    while (!(jpeg.at(end) == '\xFF' && jpeg.at(end + 1) != '\0' && jpeg.at(end + 1) != '\xFF'))
        ++end;
    return jpeg.insert(end, segment);
}

QByteArray FullySampledJpeg(int side, int components)
{
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(QColor(30, 140, 90));
    QByteArray jpeg = Written(image, "jpeg", true);
    const int frame = jpeg.indexOf("\xFF\xC2");
    // The old frame header is measured so that it can be replaced whole, as the new one may differ
    // in length.
    const int length = uchar(jpeg.at(frame + 2)) << 8 | uchar(jpeg.at(frame + 3));
    QByteArray header = QByteArray(1, '\x08') + char(side >> 8) + char(side & 0xFF) + char(side >> 8)
                        + char(side & 0xFF) + char(components);
    for (int c = 1; c <= components; ++c)
        header += QByteArray(1, char(c)) + '\x11' + char(c == 1 ? 0 : 1);
    // Adds the length field itself: four components need 6 + 12 + 2 = 20 bytes, three need 17.
    const int total = header.size() + 2;
    return jpeg.replace(frame, length + 2, "\xFF\xC2" + QByteArray(1, char(total >> 8)) + char(total & 0xFF) + header);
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
    // Both sides are 16-bit fields, so 65535 is the largest that can be declared.
    qToBigEndian<quint16>(quint16(side), jpeg.data() + frame + 7);
    return jpeg;
}

QList<NamedPicture> HostilePictures()
{
    // Every call builds all the pictures anew, including several of many megabytes, so a caller
    // does well to keep the list.
    return {
        {"png behind 120 compressed text chunks of 1 MiB", PngAfterTextChunks(120, 1)},
        {"gzip-compressed svg", GzipSvg(100000)},
        {"xbm of 2048 x 2048", Xbm(2048)},
        {"gif screen of 8192 x 8192 around a 10 x 10 frame", Gif(QSize(8192, 8192), {QRect(0, 0, 10, 10)})},
        {"ico saying 16 x 16 around a png of 8192 x 8192", IcoAround(WhitePng(8192), 16)},
        {"progressive jpeg 800 x 800 of 5000 scans", ProgressiveJpegWithScans(800, 5000)},
        // A walk that stops at the segment sees one scan; the decoder goes on.
        {"progressive jpeg 4000 x 4000 of 1500 scans behind a DNL segment",
         ProgressiveJpegWithSegment(4000, QByteArray("\xFF\xDC\x00\x04\x0F\xA0", 6), 1500)},
        {"gif frame of 10 x 10 whose codes draw 2.3 G pixels", GifOfCodes(QSize(10, 10), qint64(6) * 100000 * 3839)},
        // The largest pictures taken, each of 16 Mpx.
        {"progressive jpeg 4096 x 4096 of 32 scans", ProgressiveJpegWithScans(4096, 32)},
        {"progressive cmyk jpeg 4096 x 4096 of full sampling", FullySampledJpeg(4096, 4)},
        {"progressive ycc jpeg 4096 x 4096 of full sampling", FullySampledJpeg(4096, 3)},
        {"gif 4096 x 4096", GifOfCodes(QSize(4096, 4096), qint64(4096) * 4096)},
        {"rgba png 4096 x 4096", RgbaPng(4096)},
        {"bmp 4096 x 4096 of 24 bits", GreyBmp(4096)},
        {"png stream going on 1 GiB after its last row", PngGoingOnAfterRows(1024, 1024)},
        {"jpeg frame claiming 20000 x 20000", JpegDeclaring(20000)},
        {"white png of 20000 x 20000", WhitePng(20000)},
    };
}

QList<NamedPicture> MerchantPictures()
{
    QImage drawing(640, 480, QImage::Format_RGB32);
    drawing.fill(QColor(40, 120, 200));
    // Run-length and bit-field BMPs are made by hand because Qt's writer produces neither. The GIF
    // frame that leaves its screen reaches 280 on a screen of 200.
    return {
        {"demo goods picture", FakePluginService::DrawnIcon(0x2d8cf0, 2)},
        {"jpeg 800 x 800", PhotoJpeg(800, false)},
        {"progressive jpeg 800 x 800", PhotoJpeg(800, true)},
        {"photo 4000 x 4000", PhotoJpeg(4000, false)},
        {"progressive photo 4000 x 4000", PhotoJpeg(4000, true)},
        {"animated gif 200 x 200 of 8 frames", Gif(QSize(200, 200), Frames(200, 8))},
        {"gif whose frame leaves its screen", Gif(QSize(200, 200), {QRect(120, 120, 160, 160)})},
        {"bmp 640 x 480", Written(drawing, "bmp")},
        {"rle8 bmp 640 x 480", RleBmp(640, 480, 8)},
        {"rle4 bmp 640 x 480", RleBmp(640, 480, 4)},
        {"bitfields bmp 640 x 480 of 16 bits", BitfieldsBmp(640, 480, 16)},
        {"bitfields bmp 640 x 480 of 32 bits", BitfieldsBmp(640, 480, 32)},
    };
}

} // namespace test
} // namespace Zentrova
