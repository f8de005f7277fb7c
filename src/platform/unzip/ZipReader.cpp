/*
 * Reads a zip archive from its end. Open finds the end record, checks the figures in it and turns
 * the central directory's records into ZipEntry values. Extract takes one of these, finds the
 * start of its data through the local header, and copies or inflates it while checking size and
 * CRC. The steps share one open file and its read position, so Open must have succeeded before
 * Extract, and CopyStored and Inflate read on from where Extract has placed the file.
 */
#include "platform/unzip/ZipReader.h"

#include <QTextCodec>

#include <zlib.h>

namespace {

const quint32 kEndSignature = 0x06054b50;
const quint32 kCentralSignature = 0x02014b50;
const quint32 kLocalSignature = 0x04034b50;
const int kEndRecordSize = 22;
const int kMaxCommentSize = 0xFFFF;
const int kCentralRecordSize = 46;
// A central record with the longest name, extra field and comment.
const qint64 kMaxCentralRecordSize = kCentralRecordSize + 3 * 0xFFFF;
const int kLocalRecordSize = 30;
const qint64 kChunk = 64 * 1024;
const int kHostUnix = 3;
const int kHostMac = 19;
const quint32 kFileTypeMask = 0xF000;
const quint32 kSymbolicLinkType = 0xA000;

// Zip numbers are little-endian; joining them byte by byte works on any host and at odd positions.
// The bytes 0x50 0x4B give 0x4B50. There is no bounds check here: the caller makes sure the bytes
// exist.
quint16 U16(const QByteArray &data, int pos)
{
    const uchar *p = reinterpret_cast<const uchar *>(data.constData()) + pos;
    return quint16(p[0] | (p[1] << 8));
}

quint32 U32(const QByteArray &data, int pos)
{
    return quint32(U16(data, pos)) | (quint32(U16(data, pos + 2)) << 16);
}

// The high byte of versionMadeBy names the host system, and for the two hosts tested the high half
// of the attributes is a Unix mode. Attributes of 0xA1FF0000 give mode 0xA1FF, which the mask
// reduces to 0xA000, a link.
bool IsSymbolicLink(quint16 versionMadeBy, quint32 externalAttributes)
{
    const int host = versionMadeBy >> 8;
    const quint32 mode = externalAttributes >> 16;
    return (host == kHostUnix || host == kHostMac) && (mode & kFileTypeMask) == kSymbolicLinkType;
}

} // namespace

ZipReader::ZipReader(const QString &path)
    : m_file(path)
{
}

bool ZipReader::Open(int maxEntries)
{
    m_entries.clear();
    if (!m_file.open(QIODevice::ReadOnly))
        return false;
    const qint64 end = FindEndOfCentralDirectory();
    if (end < 0 || !m_file.seek(end))
        return false;
    const QByteArray record = m_file.read(kEndRecordSize);
    // In the end record, the member count is at 10, the directory's size in bytes at 12 and its
    // start in the file at 16. An archive with count 0 must also state size 0 to pass the checks
    // below.
    const int count = U16(record, 10);
    const quint32 size = U32(record, 12);
    const quint32 offset = U32(record, 16);
    // 0xFFFF and 0xFFFFFFFF announce zip64 records, which we do not read.
    if (count == 0xFFFF || offset == 0xFFFFFFFFu || count > maxEntries)
        return false;
    // The directory lies before its end record and holds no more than its
    // entries can need: anything else is read nowhere.
    if (qint64(offset) + size > end || size > count * kMaxCentralRecordSize)
        return false;
    return ReadCentralDirectory(offset, size, count);
}

const QList<ZipEntry> &ZipReader::Entries() const
{
    return m_entries;
}

// Only a comment of up to 65535 bytes may follow the end record, so the last 65557 bytes are
// enough to search. The scan goes backwards from the last place where a whole record fits. In a
// file of 100000 bytes the tail starts at 34443, and a record without a comment is found at the
// first try, at 99978.
qint64 ZipReader::FindEndOfCentralDirectory()
{
    const qint64 size = m_file.size();
    if (size < kEndRecordSize)
        return -1;
    const qint64 tailStart = qMax<qint64>(0, size - kEndRecordSize - kMaxCommentSize);
    if (!m_file.seek(tailStart))
        return -1;
    const QByteArray tail = m_file.read(size - tailStart);
    for (int pos = tail.size() - kEndRecordSize; pos >= 0; --pos) {
        if (U32(tail, pos) == kEndSignature)
            return tailStart + pos;
    }
    return -1;
}

bool ZipReader::ReadCentralDirectory(qint64 offset, qint64 size, int count)
{
    if (!m_file.seek(offset))
        return false;
    // A short read needs no check of its own: ReadCentralEntry measures each record against the
    // bytes that arrived.
    const QByteArray directory = m_file.read(size);
    int pos = 0;
    for (int i = 0; i < count; ++i) {
        if (!ReadCentralEntry(directory, pos))
            return false;
    }
    return true;
}

// Moves pos to the next record on success; on failure neither pos nor the list changes. The
// variable parts follow the 46 fixed bytes, so a record at 0 with a name of 5 bytes and nothing
// else ends at 51.
bool ZipReader::ReadCentralEntry(const QByteArray &record, int &pos)
{
    if (pos + kCentralRecordSize > record.size() || U32(record, pos) != kCentralSignature)
        return false;
    const int nameLength = U16(record, pos + 28);
    const int extraLength = U16(record, pos + 30);
    const int commentLength = U16(record, pos + 32);
    const int next = pos + kCentralRecordSize + nameLength + extraLength + commentLength;
    if (next > record.size())
        return false;
    ZipEntry entry;
    entry.flags = U16(record, pos + 8);
    entry.method = U16(record, pos + 10);
    entry.crc = U32(record, pos + 16);
    entry.compressedSize = U32(record, pos + 20);
    entry.size = U32(record, pos + 24);
    entry.localHeaderOffset = U32(record, pos + 42);
    entry.symbolicLink = IsSymbolicLink(U16(record, pos + 4), U32(record, pos + 38));
    entry.name = DecodeName(record.mid(pos + kCentralRecordSize, nameLength), entry.flags);
    m_entries.append(entry);
    pos = next;
    return true;
}

QString ZipReader::DecodeName(const QByteArray &raw, quint16 flags)
{
    // Flag bit 11 declares the name to be UTF-8, and it is then taken as such even with invalid
    // bytes. An unmarked name counts as UTF-8 if it decodes without errors, which plain ASCII
    // does.
    const bool markedUtf8 = flags & 0x0800;
    QTextCodec::ConverterState state;
    const QString utf8 = QTextCodec::codecForName("UTF-8")->toUnicode(raw.constData(), raw.size(), &state);
    if (markedUtf8 || state.invalidChars == 0)
        return utf8;
    // Archivers on Chinese Windows write names in the local code page.
    return QTextCodec::codecForName("GB18030")->toUnicode(raw);
}

qint64 ZipReader::DataOffset(const ZipEntry &entry)
{
    if (!m_file.seek(entry.localHeaderOffset))
        return -1;
    const QByteArray local = m_file.read(kLocalRecordSize);
    if (local.size() != kLocalRecordSize || U32(local, 0) != kLocalSignature)
        return -1;
    // The lengths come from the local header because its extra field may differ from the central
    // one. A header at 0 with a name of 5 bytes and an extra field of 28 puts the data at 63.
    return entry.localHeaderOffset + kLocalRecordSize + U16(local, 26) + U16(local, 28);
}

bool ZipReader::Extract(const ZipEntry &entry, QIODevice &out)
{
    const qint64 offset = DataOffset(entry);
    if (offset < 0 || offset + entry.compressedSize > m_file.size() || !m_file.seek(offset))
        return false;
    if (entry.method == 0)
        return CopyStored(entry, out);
    if (entry.method == 8)
        return Inflate(entry, out);
    return false;
}

bool ZipReader::CopyStored(const ZipEntry &entry, QIODevice &out)
{
    if (entry.compressedSize != entry.size)
        return false;
    uLong crc = crc32(0, nullptr, 0);
    for (qint64 left = entry.size; left > 0;) {
        const QByteArray chunk = m_file.read(qMin(left, kChunk));
        // An empty chunk means a read error or the file's end; without this test the loop would
        // never finish.
        if (chunk.isEmpty() || out.write(chunk) != chunk.size())
            return false;
        crc = crc32(crc, reinterpret_cast<const Bytef *>(chunk.constData()), uInt(chunk.size()));
        left -= chunk.size();
    }
    // The CRC is known only after the last byte, so out already holds data when this answers
    // false. The caller has to discard it, as ExtractEntry does by not committing its QSaveFile.
    return crc == entry.crc;
}

bool ZipReader::Inflate(const ZipEntry &entry, QIODevice &out)
{
    z_stream stream = {};
    // Negative window bits select raw deflate data, since zip members carry no zlib header or
    // trailer.
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
        return false;
    uLong crc = crc32(0, nullptr, 0);
    qint64 written = 0;
    qint64 left = entry.compressedSize;
    QByteArray input;
    QByteArray output(int(kChunk), Qt::Uninitialized);
    int status = Z_OK;
    while (status == Z_OK) {
        // Input is refilled only once zlib has used it up, because next_in points into the buffer.
        // When no more bytes come, inflate can make no progress and returns Z_BUF_ERROR, which
        // ends the loop.
        if (stream.avail_in == 0 && left > 0) {
            input = m_file.read(qMin(left, kChunk));
            left -= input.size();
            stream.next_in = reinterpret_cast<Bytef *>(input.data());
            stream.avail_in = uInt(input.size());
        }
        stream.next_out = reinterpret_cast<Bytef *>(output.data());
        stream.avail_out = uInt(output.size());
        status = inflate(&stream, Z_NO_FLUSH);
        const qint64 produced = output.size() - stream.avail_out;
        written += produced;
        // Never write more than the directory announced: the total cap relies on it.
        if ((status != Z_OK && status != Z_STREAM_END) || written > entry.size
            || out.write(output.constData(), produced) != produced)
            break;
        crc = crc32(crc, reinterpret_cast<const Bytef *>(output.constData()), uInt(produced));
    }
    inflateEnd(&stream);
    // Leaving the loop for too much data can still leave Z_STREAM_END in status; the size
    // comparison then refuses the member.
    return status == Z_STREAM_END && written == entry.size && crc == entry.crc;
}
