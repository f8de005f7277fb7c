/*
 * Checks a BMP from its headers alone, without reading its pixels. WalkBmp finds the pixel offset
 * and header size, ReadHeader brings either header layout into one BmpHeader, and Consistent tests
 * that the declared rows fit the file. A failure at any of these steps is Unreadable; the pixel
 * bound is judged last, by Walked.
 */
#include "platform/picturegate/PictureStructure.h"

#include <QtEndian>

namespace Zentrova {
namespace picture {

namespace {

const int kFileHeaderBytes = 14;
const int kCoreHeaderBytes = 12;
const int kBitfields = 3;

struct BmpHeader
{
    // Held in 64 bits, so that neither qAbs of the lowest 32-bit height nor the row arithmetic
    // overflows.
    qint64 width = 0;
    qint64 height = 0;
    int planes = 0;
    int bits = 0;
    quint32 compression = 0;
};

bool IsInfoHeader(quint32 size)
{
    return size == 40 || size == 52 || size == 56 || size == 108 || size == 124;
}

bool ReadHeader(const uchar *data, int size, quint32 headerBytes, BmpHeader &header)
{
    // Added in 64 bits: a header size near the top of quint32 would otherwise wrap and pass.
    if (kFileHeaderBytes + qint64(headerBytes) > size)
        return false;
    const uchar *info = data + kFileHeaderBytes + 4;
    if (headerBytes == kCoreHeaderBytes) {
        // The core header has 16-bit sizes and no compression field, hence the 0.
        header = {qFromLittleEndian<quint16>(info), qFromLittleEndian<quint16>(info + 2),
                  qFromLittleEndian<quint16>(info + 4), qFromLittleEndian<quint16>(info + 6), 0};
        return true;
    }
    if (!IsInfoHeader(headerBytes))
        return false;
    header = {qFromLittleEndian<qint32>(info), qFromLittleEndian<qint32>(info + 4), qFromLittleEndian<quint16>(info + 8),
              qFromLittleEndian<quint16>(info + 10), qFromLittleEndian<quint32>(info + 12)};
    return true;
}

// Uncompressed rows only, as cameras and editors write them: the rows the
// header declares must be in the file.
bool Consistent(const BmpHeader &header, qint64 pixelsAt, qint64 fileBytes)
{
    const int bits = header.bits;
    const bool depth = bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
    const bool coding = header.compression == 0 || (header.compression == kBitfields && (bits == 16 || bits == 32));
    if (!depth || !coding || header.planes != 1 || header.width <= 0 || header.height == 0 || header.width > 0xFFFF
        || qAbs(header.height) > 0xFFFF)
        return false;
    // Rows are padded to whole 32-bit words: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 * 4
    // = 16 bytes.
    const qint64 rowBytes = (header.width * bits + 31) / 32 * 4;
    return pixelsAt + rowBytes * qAbs(header.height) <= fileBytes;
}

} // namespace

PictureStructure WalkBmp(const QByteArray &bytes)
{
    const uchar *data = reinterpret_cast<const uchar *>(bytes.constData());
    if (bytes.size() < kFileHeaderBytes + 4)
        return PictureStructure::Refused(PictureGate::Unreadable);
    const quint32 pixelsAt = qFromLittleEndian<quint32>(data + 10);
    const quint32 headerBytes = qFromLittleEndian<quint32>(data + kFileHeaderBytes);
    BmpHeader header;
    // ReadHeader comes first: it has shown that the headers lie in the file, so the unsigned sum
    // after it cannot wrap.
    if (!ReadHeader(data, bytes.size(), headerBytes, header) || pixelsAt < kFileHeaderBytes + headerBytes
        || !Consistent(header, pixelsAt, bytes.size()))
        return PictureStructure::Refused(PictureGate::Unreadable);
    // A negative height means rows stored top down; the size takes its absolute value.
    return PictureStructure::Walked("bmp", QSize(int(header.width), int(qAbs(header.height))), bytes);
}

} // namespace picture
} // namespace Zentrova
