/*
 * Assembles PNG, GIF, ICO, XBM and gzipped SVG data in memory. PNGs are a signature followed by
 * chunks, each given its length and checksum by PngChunk. GIFs are a header, one shared colour
 * table and a run of frames, whose indices pass through LzwOf and then SubBlocks. Multi-byte
 * numbers go through BigEndian for PNG and LittleEndian for GIF and ICO.
 */
#include "support/PictureBytes.h"

#include "support/Deflate.h"

#include <QtEndian>

#include <zlib.h>

namespace Zentrova {
namespace test {

// Encodes all four bytes, then keeps the first size of them, so size is at most 4: 300 in two
// bytes gives 2C 01, and higher bytes are dropped.
QByteArray LittleEndian(quint32 value, int size)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian<quint32>(value, bytes.data());
    return bytes.left(size);
}

QByteArray SubBlocks(const QByteArray &data)
{
    QByteArray blocks;
    // 600 bytes become blocks of 255, 255 and 90, each behind its length byte; empty data leaves
    // just the closing zero.
    for (int at = 0; at < data.size(); at += 255) {
        const QByteArray block = data.mid(at, 255);
        blocks += char(block.size()) + block;
    }
    return blocks + '\0';
}

namespace {

QByteArray BigEndian(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToBigEndian<quint32>(value, bytes.data());
    return bytes;
}

// width, height, bit depth, colour type; the default methods, no interlace.
QByteArray PngHeader(int width, int height, int depth, int colour)
{
    return PngChunk("IHDR", BigEndian(quint32(width)) + BigEndian(quint32(height)) + char(depth) + char(colour)
                                + QByteArray(3, '\0'));
}

const QByteArray kPngSignature("\x89PNG\r\n\x1A\n", 8);

// Codes of nine bits, the table cleared before it would need ten: no
// compression, so any decoder reads it.
QByteArray LzwOf(const QByteArray &indices)
{
    const int clear = 256, end = 257;
    QByteArray packed;
    quint32 bits = 0;
    int held = 0;
    auto put = [&](int code) {
        // Codes fill each byte from its lowest bit. At most seven bits wait from the code before,
        // so held never passes 16.
        bits |= quint32(code) << held;
        for (held += 9; held >= 8; held -= 8, bits >>= 8)
            packed.append(char(bits & 0xFF));
    };
    for (int i = 0; i < indices.size(); ++i) {
        // A decoder adds an entry for each code after the first one since a clear. 250 codes
        // therefore fill 258 to 506, short of the 512 at which codes would grow to ten bits.
        if (i % 250 == 0)
            put(clear);
        put(uchar(indices[i]));
    }
    put(end);
    // The last code rarely ends on a byte edge; its remaining bits go out padded with zeros.
    if (held > 0)
        packed.append(char(bits & 0xFF));
    return packed;
}

QByteArray GifFrame(const QRect &frame, int colour)
{
    // The explicit lengths keep the zero bytes, at which a plain literal would end. The delay of
    // 10 counts hundredths of a second.
    const QByteArray control = QByteArray("\x21\xF9\x04\x00", 4) + LittleEndian(10, 2) + QByteArray(2, '\0');
    const QByteArray descriptor = '\x2C' + LittleEndian(quint32(frame.x()), 2) + LittleEndian(quint32(frame.y()), 2)
                                  + LittleEndian(quint32(frame.width()), 2) + LittleEndian(quint32(frame.height()), 2)
                                  + '\0';
    // The 8 is the minimum code size: it makes 256 the clear code and nine bits the first width,
    // as LzwOf assumes.
    return control + descriptor + '\x08' + SubBlocks(LzwOf(QByteArray(frame.width() * frame.height(), char(colour))));
}

} // namespace

QByteArray PngChunk(const char *type, const QByteArray &data)
{
    // type must hold four characters. The checksum covers type and data, while the length counts
    // the data alone.
    const QByteArray body = QByteArray(type, 4) + data;
    return BigEndian(quint32(data.size())) + body
           + BigEndian(quint32(crc32(0, reinterpret_cast<const Bytef *>(body.constData()), uInt(body.size()))));
}

QByteArray WhitePng(int side)
{
    // Each row starts with filter byte 0, and its bits are rounded up to whole bytes: side 10
    // takes two bytes.
    const QByteArray row = QByteArray(1, '\0') + QByteArray((side + 7) / 8, '\xFF');
    return kPngSignature + PngHeader(side, side, 1, 0) + PngChunk("IDAT", Deflate(row.repeated(side), MAX_WBITS))
           + PngChunk("IEND", QByteArray());
}

QByteArray PngAfterTextChunks(int chunks, int mebibytes)
{
    // The nine bytes are the keyword, the zero that ends it, and compression method 0; the
    // compressed text must follow directly.
    const QByteArray text = PngChunk("zTXt", QByteArray("Comment\0\0", 9) + ZlibOfZeros(mebibytes));
    const QByteArray row = QByteArray(1, '\0') + QByteArray(16, '\x80');
    return kPngSignature + PngHeader(16, 16, 8, 0) + text.repeated(chunks)
           + PngChunk("IDAT", Deflate(row.repeated(16), MAX_WBITS)) + PngChunk("IEND", QByteArray());
}

QByteArray PngGoingOnAfterRows(int side, int mebibytes)
{
    // The zeros serve as filter bytes and black pixels alike. The rows use side × (side + 1) of
    // them, 272 for side 16, and the stream carries on after that.
    return kPngSignature + PngHeader(side, side, 8, 0) + PngChunk("IDAT", ZlibOfZeros(mebibytes))
           + PngChunk("IEND", QByteArray());
}

QByteArray Gif(const QSize &screen, const QList<QRect> &frames)
{
    QByteArray table;
    // Starting from a QByteArray makes + append; two chars would be added as numbers. As 37 is
    // odd, i * 37 gives 256 different reds modulo 256, so no two entries are alike.
    for (int i = 0; i < 256; ++i)
        table += QByteArray(1, char(i * 37)) + char(255 - i) + char(i * 91);
    QByteArray gif = "GIF89a" + LittleEndian(quint32(screen.width()), 2) + LittleEndian(quint32(screen.height()), 2)
                     + QByteArray("\xF7\x00\x00", 3) + table;
    // The repeat count of zero means without end; a single frame has nothing to repeat.
    if (frames.size() > 1)
        gif += QByteArray("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19);
    // Frame i is filled with table entry i + 1, cut to one byte, so colours stay distinct for up
    // to 256 frames.
    for (int i = 0; i < frames.size(); ++i)
        gif += GifFrame(frames.at(i), i + 1);
    return gif + '\x3B';
}

QByteArray IcoAround(const QByteArray &png, int declaredSide)
{
    // The directory has one byte for a side and writes 256 as 0. The value is independent of the
    // PNG's real size.
    const char side = char(declaredSide >= 256 ? 0 : declaredSide);
    // The PNG starts at offset 22, after the 6-byte header and one 16-byte directory entry.
    return QByteArray("\0\0\1\0\1\0", 6) + side + side + QByteArray(2, '\0') + LittleEndian(1, 2) + LittleEndian(32, 2)
           + LittleEndian(quint32(png.size()), 4) + LittleEndian(22, 4) + png;
}

QByteArray Xbm(int side)
{
    const QByteArray head = QStringLiteral("#define p_width %1\n#define p_height %1\nstatic char p_bits[] = {\n")
                                .arg(side)
                                .toLatin1();
    // Each row takes whole bytes, so side 10 writes 20 of them. C allows the comma after the last.
    return head + QByteArray("0x55,").repeated(side * ((side + 7) / 8)) + "};\n";
}

QByteArray GzipSvg(int elements)
{
    const QByteArray svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4000\" height=\"4000\">"
                           + QByteArray("<rect width=\"4000\" height=\"4000\" fill=\"red\" opacity=\"0.5\"/>")
                                 .repeated(elements)
                           + "</svg>";
    // Adding 16 to the window bits asks zlib for a gzip wrapper in place of its own.
    return Deflate(svg, 16 + MAX_WBITS);
}

} // namespace test
} // namespace Zentrova
