/*
 * Walks the chunks of a PNG, copies those needed for its pixels and inflates the image data to
 * check that it yields just the rows declared. WalkPng has ReadChunk gather the header, the kept
 * chunks and the IDAT pieces in a PngWalk up to IEND. The cheap size checks come next, and only a
 * picture that passes them is inflated. Unlike the GIF and JPEG walks, this one refuses a file
 * that is cut short.
 */
#include "platform/picturegate/PictureStructure.h"

#include <QtEndian>

#include <zlib.h>

namespace Zentrova {
namespace picture {

namespace {

const int kSignatureBytes = 8;
const int kHeaderBytes = 13;

struct PngHeader
{
    quint32 width = 0;
    quint32 height = 0;
    int depth = 0;
    int colour = 0;
    bool interlaced = false;
};

struct PngWalk : ByteWalk
{
    explicit PngWalk(const QByteArray &bytes)
        : ByteWalk(bytes, kSignatureBytes)
    {
    }

    PngHeader header;
    // The signature and the needed chunks, which become the decodable bytes.
    QByteArray kept;
    // Views into the caller's bytes, not copies, so they are good only while those bytes live.
    QList<QByteArray> compressed;
    bool ended = false;
};

int Channels(int colour)
{
    // Samples a pixel for each colour type; 0 marks an unknown type, which DepthFits refuses.
    switch (colour) {
    case 0: case 3: return 1;
    case 4: return 2;
    case 2: return 3;
    case 6: return 4;
    default: return 0;
    }
}

bool DepthFits(int colour, int depth)
{
    if (colour == 0)
        return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
    if (colour == 3)
        return depth == 1 || depth == 2 || depth == 4 || depth == 8;
    return Channels(colour) > 0 && (depth == 8 || depth == 16);
}

qint64 PassBytes(const PngHeader &header, quint32 width, quint32 height)
{
    if (width == 0 || height == 0)
        return 0;
    const qint64 bits = qint64(width) * Channels(header.colour) * header.depth;
    // Each row has a filter byte and is rounded up to whole bytes: 5 pixels of one bit take 1 + 1
    // = 2. WalkPng gets here only with a size within the pixel bound, which keeps the product in
    // range.
    return qint64(height) * (1 + (bits + 7) / 8);
}

// What the stream must inflate to: a filter byte and the pixels of every row
// of every pass.
qint64 RowBytes(const PngHeader &header)
{
    if (!header.interlaced)
        return PassBytes(header, header.width, header.height);
    static const int startX[] = {0, 4, 0, 2, 0, 1, 0}, startY[] = {0, 0, 4, 0, 2, 0, 1};
    static const int stepX[] = {8, 8, 4, 4, 2, 2, 1}, stepY[] = {8, 8, 8, 4, 4, 2, 2};
    qint64 total = 0;
    for (int pass = 0; pass < 7; ++pass) {
        // Columns of this pass, rounded up. In the second pass, which starts at column 4 with step
        // 8, a width of 5 gives (5 - 4 + 7) / 8 = 1. The comparison keeps the unsigned subtraction
        // from wrapping on narrower pictures.
        const quint32 width = header.width > quint32(startX[pass]) ? (header.width - startX[pass] + stepX[pass] - 1) / stepX[pass] : 0;
        const quint32 height = header.height > quint32(startY[pass]) ? (header.height - startY[pass] + stepY[pass] - 1) / stepY[pass] : 0;
        total += PassBytes(header, width, height);
    }
    return total;
}

bool ReadHeader(PngWalk &walk, const uchar *chunk, quint32 length)
{
    if (length != kHeaderBytes)
        return false;
    PngHeader &header = walk.header;
    header.width = qFromBigEndian<quint32>(chunk);
    header.height = qFromBigEndian<quint32>(chunk + 4);
    header.depth = chunk[8];
    header.colour = chunk[9];
    header.interlaced = chunk[12] == 1;
    // Sides above 0x7FFFFFFF would turn negative when WalkPng casts them to int.
    return header.width > 0 && header.height > 0 && header.width <= 0x7FFFFFFF && header.height <= 0x7FFFFFFF
           && DepthFits(header.colour, header.depth) && chunk[10] == 0 && chunk[11] == 0 && chunk[12] <= 1;
}

// Only what the pixels need is kept: text, profiles and the rest may hold
// compressed streams of their own.
bool IsKept(const QByteArray &type)
{
    return type == "IHDR" || type == "PLTE" || type == "IDAT" || type == "tRNS" || type == "IEND";
}

bool ReadChunk(PngWalk &walk)
{
    int &pos = walk.pos;
    // Twelve bytes frame a chunk: length, type and checksum, four each. This test also keeps the
    // subtraction below from going negative.
    if (pos + 12 > walk.size)
        return false;
    const quint32 length = qFromBigEndian<quint32>(walk.data + pos);
    const QByteArray type(reinterpret_cast<const char *>(walk.data) + pos + 4, 4);
    if (length > quint32(walk.size - pos - 12))
        return false;
    const uchar *chunk = walk.data + pos + 8;
    const bool first = pos == kSignatureBytes;
    // IHDR must be the first chunk and may not come again, so the header is set once, before other
    // chunks are read.
    if (first != (type == "IHDR") || (first && !ReadHeader(walk, chunk, length)))
        return false;
    // A lower-case first letter (bit 0x20) marks an ancillary chunk, which can be dropped. An
    // unknown critical one is refused, as the pixels may depend on it.
    if (!IsKept(type) && !(type[0] & 0x20))
        return false;
    // Copied whole, with its length, type and checksum, so that the kept bytes still form a PNG.
    if (IsKept(type))
        walk.kept.append(reinterpret_cast<const char *>(walk.data) + pos, int(length) + 12);
    if (type == "IDAT")
        walk.compressed << QByteArray::fromRawData(reinterpret_cast<const char *>(chunk), int(length));
    walk.ended = type == "IEND";
    pos += int(length) + 12;
    return true;
}

// The stream inflated into a scratch buffer, never past one byte beyond the
// rows: one that goes on after its last row costs no more than the rows.
PictureGate::Verdict InflateWithin(const QList<QByteArray> &compressed, qint64 expected)
{
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return PictureGate::Unreadable;
    // Reused by later calls on the thread and overwritten on each round: the inflated bytes are
    // only counted.
    static thread_local QByteArray scratch(1 << 16, Qt::Uninitialized);
    qint64 produced = 0;
    int result = Z_OK;
    for (const QByteArray &piece : compressed) {
        stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(piece.constData()));
        stream.avail_in = uInt(piece.size());
        while (stream.avail_in > 0 && result == Z_OK && produced <= expected) {
            stream.next_out = reinterpret_cast<Bytef *>(scratch.data());
            // Leaves room for one byte too many: with 100 expected and 100 produced the room is 1,
            // and a 101st byte ends the loop as TooCostly.
            stream.avail_out = uInt(qMin<qint64>(scratch.size(), expected + 1 - produced));
            const uInt room = stream.avail_out;
            result = inflate(&stream, Z_NO_FLUSH);
            produced += room - stream.avail_out;
        }
        // Stops at the end of the stream as well as on an error; later pieces are not read.
        if (result != Z_OK)
            break;
    }
    inflateEnd(&stream);
    if (produced > expected)
        return PictureGate::TooCostly;
    // Too few bytes or a stream without its end is Unreadable.
    return result == Z_STREAM_END && produced == expected ? PictureGate::Fits : PictureGate::Unreadable;
}

} // namespace

PictureStructure WalkPng(const QByteArray &bytes)
{
    PngWalk walk(bytes);
    walk.kept = bytes.left(kSignatureBytes);
    // Ends at IEND or at the first chunk refused; each chunk read moves the position by at least
    // 12 bytes.
    while (!walk.ended) {
        if (!ReadChunk(walk))
            return PictureStructure::Refused(PictureGate::Unreadable);
    }
    PictureStructure structure =
        PictureStructure::Walked("png", QSize(int(walk.header.width), int(walk.header.height)), walk.kept);
    // Sixteen bits a sample decode to eight bytes a pixel.
    if (walk.header.depth == 16)
        structure.decodedBytes *= 2;
    // At 16 bits, 4000 by 3000 pixels pass the pixel bound but take 96,000,000 bytes, above the
    // 67,108,864 allowed.
    if (structure.verdict == PictureGate::Fits && structure.decodedBytes > PictureGate::kMaxDecodedBytes)
        structure.verdict = PictureGate::TooLarge;
    // Inflating is the costly step, so it waits until the size has passed.
    if (structure.verdict == PictureGate::Fits)
        structure.verdict = InflateWithin(walk.compressed, RowBytes(walk.header));
    return structure;
}

} // namespace picture
} // namespace Zentrova
