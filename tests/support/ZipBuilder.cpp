/*
 * Assembles a zip archive in memory from members whose method, checksum and sizes are already set.
 * Stored and Deflated fill those fields from plain data, and BuildZip copies them into the headers
 * without checking them. Two buffers grow side by side, local headers with payloads in one and the
 * matching central records in the other; the second is then appended to the first and the end
 * record closes it.
 */
#include "support/ZipBuilder.h"

#include "support/Deflate.h"

#include <QDataStream>

#include <zlib.h>

namespace Zentrova {
namespace test {

ZipMember ZipMember::Stored(const QByteArray &name, const QByteArray &data, quint32 unixMode)
{
    ZipMember member;
    member.name = name;
    member.payload = data;
    member.crc = quint32(crc32(0, reinterpret_cast<const Bytef *>(data.constData()), uInt(data.size())));
    member.size = quint32(data.size());
    member.unixMode = unixMode;
    return member;
}

ZipMember ZipMember::Deflated(const QByteArray &name, const QByteArray &data)
{
    ZipMember member = Stored(name, data);
    // Negative window bits ask zlib for a raw deflate stream, the form a zip member holds. The
    // checksum and size stay those of the plain data.
    member.payload = Deflate(data, -MAX_WBITS);
    member.method = 8;
    return member;
}

QByteArray BuildZip(const QList<ZipMember> &members)
{
    QByteArray archive;
    QByteArray directory;
    QDataStream out(&archive, QIODevice::WriteOnly);
    QDataStream dir(&directory, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    dir.setByteOrder(QDataStream::LittleEndian);
    for (const ZipMember &m : members) {
        // Taken before the local header is written, because the central record must point at that
        // header's start.
        const quint32 offset = quint32(archive.size());
        out << quint32(0x04034b50) << quint16(20) << quint16(0) << m.method << quint32(0) << m.crc
            << quint32(m.payload.size()) << m.size << quint16(m.name.size()) << quint16(0);
        out.writeRawData(m.name.constData(), m.name.size());
        out.writeRawData(m.payload.constData(), m.payload.size());
        dir << quint32(0x02014b50) << quint16(0x0314) << quint16(20) << quint16(0) << m.method << quint32(0)
            << m.crc << quint32(m.payload.size()) << m.size << quint16(m.name.size()) << quint16(0) << quint16(0)
            << quint16(0) << quint16(0) << quint32(m.unixMode << 16) << offset;
        dir.writeRawData(m.name.constData(), m.name.size());
    }
    // Also the end of the last payload, so it has to be read before the directory is appended.
    const quint32 directoryOffset = quint32(archive.size());
    out.writeRawData(directory.constData(), directory.size());
    out << quint32(0x06054b50) << quint16(0) << quint16(0) << quint16(members.size()) << quint16(members.size())
        << quint32(directory.size()) << directoryOffset << quint16(0);
    return archive;
}

} // namespace test
} // namespace Zentrova
