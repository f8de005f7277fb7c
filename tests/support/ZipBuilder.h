#pragma once

#include <QByteArray>
#include <QList>

namespace Zentrova {
namespace test {

// One member of a hand-made zip archive; the fields go into the headers as
// they are, so a test can make them lie.
struct ZipMember
{
    QByteArray name;
    QByteArray payload;
    quint16 method = 0;
    quint32 crc = 0;
    quint32 size = 0;
    quint32 unixMode = 0100644;

    static ZipMember Stored(const QByteArray &name, const QByteArray &data, quint32 unixMode = 0100644);
    static ZipMember Deflated(const QByteArray &name, const QByteArray &data);
};

// A zip archive with local headers, central directory and end record, made by
// Unix (host 3) so that the mode bits carry the file type.
QByteArray BuildZip(const QList<ZipMember> &members);

} // namespace test
} // namespace Zentrova
