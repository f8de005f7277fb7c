#include "support/CraftedSevenZip.h"

#include <QString>
#include <QtEndian>

#include <zlib.h>

namespace Zentrova {
namespace test {

namespace {

const quint64 kMib = 1024 * 1024;

// A 7z number: the first byte's leading ones count the bytes after it.
QByteArray SevenZipNumber(quint64 value)
{
    int extra = 0;
    while (extra < 8 && value >= quint64(1) << (7 * (extra + 1)))
        ++extra;
    QByteArray bytes(1, char(extra == 8 ? 0xFF : ((0xFF00 >> extra) & 0xFF) | int(value >> (8 * extra))));
    for (int i = 0; i < extra; ++i)
        bytes += char(value >> (8 * i));
    return bytes;
}

// The pack stream and the one LZMA folder that decodes it to unpacked bytes.
QByteArray OneFolderStreams(int packed, quint64 unpacked)
{
    const QByteArray lzma("\x01\x23\x03\x01\x01\x05\x5D\x00\x00\x10\x00", 11);
    return "\x06" + SevenZipNumber(0) + SevenZipNumber(1) + "\x09" + SevenZipNumber(quint64(packed))
           + QByteArray(1, '\0') + "\x07\x0B" + SevenZipNumber(1) + QByteArray(1, '\0') + lzma + "\x0C"
           + SevenZipNumber(unpacked) + QByteArray(1, '\0');
}

// A 7z archive of a pack stream of filler bytes and the header given, its
// checksums right, as the engine reads it.
QByteArray SevenZipArchive(int packed, const QByteArray &header)
{
    const auto crc = [](const QByteArray &bytes) {
        return quint32(crc32(0, reinterpret_cast<const Bytef *>(bytes.constData()), uInt(bytes.size())));
    };
    QByteArray start(20, '\0');
    qToLittleEndian<quint64>(quint64(packed), start.data());
    qToLittleEndian<quint64>(quint64(header.size()), start.data() + 8);
    qToLittleEndian<quint32>(crc(header), start.data() + 16);
    QByteArray startCrc(4, '\0');
    qToLittleEndian<quint32>(crc(start), startCrc.data());
    return QByteArray("7z\xBC\xAF\x27\x1C\x00\x04", 8) + startCrc + start + QByteArray(packed, '\x5A') + header;
}

} // namespace

QByteArray HugeEncodedHeader()
{
    return SevenZipArchive(16, "\x17" + OneFolderStreams(16, 1536 * kMib) + QByteArray(1, '\0'));
}

QByteArray TemplateBehindSolidFiller()
{
    const quint64 filler = 8 * 1024 * kMib;
    const QByteArray substreams = "\x08\x0D" + SevenZipNumber(2) + "\x09" + SevenZipNumber(filler) + QByteArray(1, '\0');
    QByteArray names(1, '\0');
    for (const QString &name : {QStringLiteral("filler.bin"), QStringLiteral("Templates/a/template.ini")})
        names += QByteArray(reinterpret_cast<const char *>(name.utf16()), (name.size() + 1) * 2);
    const QByteArray files = "\x05" + SevenZipNumber(2) + "\x11" + SevenZipNumber(quint64(names.size())) + names
                             + QByteArray(1, '\0');
    return SevenZipArchive(64, "\x01\x04" + OneFolderStreams(64, filler + 64) + substreams + QByteArray(1, '\0') + files
                                   + QByteArray(1, '\0'));
}

} // namespace test
} // namespace Zentrova
