/*
 * Works out how many bytes a 7z header takes once decoded, without decoding anything. DecodedBytes
 * follows the 32-byte start header to the main header and returns the size of a plain one
 * directly. For an encoded one, a single Reader is handed through the parsing functions, each
 * leaving it just behind what it consumed, so their order must match the order of the file. A
 * failed read or an odd value in them ends as kUnreadable.
 */
#include "platform/sevenzip/SevenZipHeader.h"

#include <QFile>
#include <QtEndian>

namespace Zentrova {
namespace archive {

namespace {

const char kSignature[] = {'7', 'z', '\xBC', '\xAF', '\x27', '\x1C'};
const int kStartHeaderBytes = 32;
// An encoded header is described in a few dozen bytes; a plain one is
// measured by its size alone.
const int kDescriptionBytes = 4096;

enum Id : quint8 {
    kEnd = 0x00,
    kHeader = 0x01,
    kPackInfo = 0x06,
    kUnpackInfo = 0x07,
    kSize = 0x09,
    kCrc = 0x0A,
    kFolder = 0x0B,
    kCodersUnpackSize = 0x0C,
    kEncodedHeader = 0x17
};

// The header's numbers and bytes, every read checked against its end.
class Reader
{
public:
    explicit Reader(const QByteArray &bytes)
        : m_bytes(bytes)
    {
    }

    bool Byte(quint8 &value)
    {
        if (m_at >= m_bytes.size())
            return false;
        value = quint8(m_bytes.at(m_at++));
        return true;
    }

    // The first byte's leading ones count the bytes that follow.
    bool Number(quint64 &value)
    {
        // Example: 0x81 0x02 gives 258. The top bit asks for one more byte, 0x02, which becomes
        // the low eight bits; the next bit is clear, so the remaining bits of 0x81, here 1, are
        // shifted up by 8. A first byte of 0xFF takes all eight following bytes.
        quint8 first = 0;
        if (!Byte(first))
            return false;
        value = 0;
        quint8 mask = 0x80;
        for (int i = 0; i < 8; ++i, mask >>= 1) {
            if (!(first & mask)) {
                value |= quint64(first & (mask - 1)) << (8 * i);
                return true;
            }
            quint8 next = 0;
            if (!Byte(next))
                return false;
            value |= quint64(next) << (8 * i);
        }
        return true;
    }

    bool Skip(quint64 count)
    {
        // Comparing with what is left, not adding to m_at, keeps a huge count from overflowing and
        // makes the cast below fit.
        if (count > quint64(m_bytes.size() - m_at))
            return false;
        m_at += int(count);
        return true;
    }

private:
    // Only a reference, so the bytes must outlive the reader.
    const QByteArray &m_bytes;
    int m_at = 0;
};

// A folder's coders; the count of their output streams.
bool ReadFolder(Reader &in, quint64 &outputs)
{
    quint64 coders = 0;
    quint64 inputs = 0;
    if (!in.Number(coders) || coders == 0 || coders > 64)
        return false;
    outputs = 0;
    for (quint64 i = 0; i < coders; ++i) {
        quint8 flags = 0;
        quint64 coderInputs = 1;
        quint64 coderOutputs = 1;
        quint64 properties = 0;
        // The low four bits of flags give the length of the codec id. 0x10 announces stream
        // counts, which otherwise stay at one each, and 0x20 announces properties with their
        // length. The conditions read as they test, so their order is the order of the bytes.
        if (!in.Byte(flags) || (flags & 0x80) || !in.Skip(flags & 0x0F)
            || ((flags & 0x10) && (!in.Number(coderInputs) || !in.Number(coderOutputs)))
            || ((flags & 0x20) && (!in.Number(properties) || !in.Skip(properties)))
            || coderInputs > 64 || coderOutputs > 64)
            return false;
        inputs += coderInputs;
        outputs += coderOutputs;
    }
    // One output is the folder's result; each other one is bound to an input by a pair of indexes,
    // read here only to get past them.
    const quint64 bindings = outputs - 1;
    quint64 index = 0;
    for (quint64 i = 0; i < 2 * bindings; ++i) {
        if (!in.Number(index))
            return false;
    }
    // Inputs not fed by a binding come from packed streams. Two simple coders have 2 inputs and 1
    // binding, so 1 packed stream, and no index is stored for it. With 7 inputs and 3 bindings, 4
    // indexes follow.
    const quint64 packed = inputs >= bindings ? inputs - bindings : 0;
    for (quint64 i = 0; packed > 1 && i < packed; ++i) {
        if (!in.Number(index))
            return false;
    }
    return packed > 0;
}

// A CRC for each stream that a bit, or one for all, says is there.
bool SkipDigests(Reader &in, quint64 streams)
{
    quint8 allDefined = 0;
    if (!in.Byte(allDefined))
        return false;
    quint64 defined = streams;
    if (!allDefined) {
        defined = 0;
        quint8 bits = 0;
        for (quint64 i = 0; i < streams; ++i) {
            // Bits are taken from the highest down, with a new byte every eight streams: 10
            // streams use two bytes.
            if (i % 8 == 0 && !in.Byte(bits))
                return false;
            defined += (bits >> (7 - i % 8)) & 1;
        }
    }
    // Each CRC is four bytes, so 3 defined ones skip 12.
    return in.Skip(4 * defined);
}

// The pack streams of the encoded header, stepped over.
bool SkipPackInfo(Reader &in)
{
    quint64 position = 0;
    quint64 streams = 0;
    quint8 id = 0;
    if (!in.Number(position) || !in.Number(streams) || streams > 64)
        return false;
    while (in.Byte(id) && id != kEnd) {
        quint64 value = 0;
        if (id == kSize) {
            for (quint64 i = 0; i < streams; ++i) {
                if (!in.Number(value))
                    return false;
            }
        } else if (id != kCrc || !SkipDigests(in, streams)) {
            return false;
        }
    }
    return id == kEnd;
}

// The sum of every coder's unpack size of the folders that encode the
// header: what decoding it writes, at least.
qint64 UnpackedBytes(Reader &in)
{
    quint64 folders = 0;
    quint8 id = 0;
    quint8 external = 0;
    // A nonzero external byte says the folder records are stored elsewhere, so they cannot be
    // measured here.
    if (!in.Byte(id) || id != kFolder || !in.Number(folders) || folders == 0 || folders > 64 || !in.Byte(external)
        || external != 0)
        return -1;
    quint64 outputs = 0;
    for (quint64 i = 0; i < folders; ++i) {
        quint64 folderOutputs = 0;
        if (!ReadFolder(in, folderOutputs))
            return -1;
        outputs += folderOutputs;
    }
    if (!in.Byte(id) || id != kCodersUnpackSize)
        return -1;
    quint64 total = 0;
    for (quint64 i = 0; i < outputs; ++i) {
        quint64 size = 0;
        // Both terms stay at or below 2^62, so the sum cannot wrap and the total fits a qint64.
        if (!in.Number(size) || size > quint64(1) << 62 || total + size > quint64(1) << 62)
            return -1;
        total += size;
    }
    return qint64(total);
}

qint64 EncodedHeaderBytes(const QByteArray &description)
{
    Reader in(description);
    quint8 id = 0;
    // The second read replaces the header's id with that of its first section.
    if (!in.Byte(id) || id != kEncodedHeader || !in.Byte(id))
        return -1;
    if (id == kPackInfo && (!SkipPackInfo(in) || !in.Byte(id)))
        return -1;
    return id == kUnpackInfo ? UnpackedBytes(in) : -1;
}

} // namespace

qint64 SevenZipHeader::DecodedBytes(const QString &archivePath)
{
    QFile file(archivePath);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray start = file.read(kStartHeaderBytes);
    if (!start.startsWith(QByteArray(kSignature, sizeof kSignature)))
        return 0;
    // The signature matched but the start header is cut short: unlike a foreign file, this counts
    // as unreadable.
    if (start.size() != kStartHeaderBytes)
        return kUnreadable;
    const auto *bytes = reinterpret_cast<const uchar *>(start.constData());
    // The offset counts from the end of the start header, not from the start of the file.
    const quint64 offset = qFromLittleEndian<quint64>(bytes + 12);
    const quint64 size = qFromLittleEndian<quint64>(bytes + 20);
    const quint64 room = quint64(file.size() - kStartHeaderBytes);
    // Subtracting from room avoids the wrap that offset + size could have with values near 2^64.
    if (offset > room || size > room - offset || size == 0 || !file.seek(kStartHeaderBytes + qint64(offset)))
        return kUnreadable;
    // A description longer than this limit is cut, and a read past the cut makes it unreadable.
    const QByteArray description = file.read(qMin<qint64>(qint64(size), kDescriptionBytes));
    if (description.isEmpty())
        return kUnreadable;
    if (quint8(description.at(0)) == kHeader)
        return qint64(size);
    const qint64 encoded = EncodedHeaderBytes(description);
    return encoded < 0 ? kUnreadable : encoded;
}

} // namespace archive
} // namespace Zentrova
