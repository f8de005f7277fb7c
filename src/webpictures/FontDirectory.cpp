/*
 * Judges a font by its header and table directory alone, without unpacking anything.
 * HasFontSignature needs only the first bytes, while Fits needs the whole font and chooses the
 * check by signature: WOFF and plain fonts go entry by entry through EntriesFit, WOFF2 by its
 * stated total. U32At and U16At don't check bounds, so the size has to be compared before they are
 * called.
 */
#include "webpictures/FontDirectory.h"

#include <QtEndian>

namespace Zentrova {
namespace webpictures {
namespace FontDirectory {

namespace {

const QByteArray kWoff = QByteArrayLiteral("wOFF");
const QByteArray kWoff2 = QByteArrayLiteral("wOF2");
const int kWoffHeaderBytes = 44;
const int kSfntHeaderBytes = 12;
const int kTotalSfntSizeAt = 16;

quint32 U32At(const QByteArray &bytes, int at)
{
    return qFromBigEndian<quint32>(bytes.constData() + at);
}

quint16 U16At(const QByteArray &bytes, int at)
{
    return qFromBigEndian<quint16>(bytes.constData() + at);
}

// Where an entry of a table directory keeps its table's offset, its length
// in the file and its length unpacked.
struct Entry
{
    int bytes;
    int offsetAt;
    int storedAt;
    int unpackedAt;
};
const Entry kWoffEntry{20, 4, 8, 12};
// A plain font stores its tables unpacked, so the same length field serves as stored and unpacked
// size.
const Entry kSfntEntry{16, 8, 12, 12};

bool EntriesFit(const QByteArray &font, int first, int count, const Entry &layout)
{
    // This makes the loop's reads below stay within the font.
    if (qint64(first) + qint64(count) * layout.bytes > font.size())
        return false;
    quint64 unpacked = 0;
    for (int entry = first; entry < first + count * layout.bytes; entry += layout.bytes) {
        // The sum is taken in 64 bits: in 32, an offset of 0xFFFFFFF0 and a length of 0x20 would
        // wrap to 0x10 and seem to fit.
        const quint64 end = quint64(U32At(font, entry + layout.offsetAt)) + U32At(font, entry + layout.storedAt);
        unpacked += U32At(font, entry + layout.unpackedAt);
        if (end > quint64(font.size()) || unpacked > kMaxUnpackedBytes)
            return false;
    }
    return true;
}

bool WoffFits(const QByteArray &font)
{
    return font.size() >= kWoffHeaderBytes && U32At(font, kTotalSfntSizeAt) <= kMaxUnpackedBytes
           && EntriesFit(font, kWoffHeaderBytes, U16At(font, 12), kWoffEntry);
}

} // namespace

bool HasFontSignature(const QByteArray &head)
{
    // The length is given because this signature contains zero bytes.
    static const QByteArray signatures[] = {kWoff, kWoff2, QByteArray("\0\1\0\0", 4), QByteArrayLiteral("OTTO"),
                                            QByteArrayLiteral("true")};
    for (const QByteArray &signature : signatures) {
        if (head.startsWith(signature))
            return true;
    }
    return false;
}

bool Fits(const QByteArray &font)
{
    if (font.startsWith(kWoff))
        return WoffFits(font);
    // A WOFF2 directory is packed: its total says what the tables unpack to.
    if (font.startsWith(kWoff2))
        return font.size() > kTotalSfntSizeAt + 4 && U32At(font, kTotalSfntSizeAt) <= kMaxUnpackedBytes;
    return HasFontSignature(font) && font.size() >= kSfntHeaderBytes
           && EntriesFit(font, kSfntHeaderBytes, U16At(font, 4), kSfntEntry);
}

} // namespace FontDirectory
} // namespace webpictures
} // namespace Zentrova
