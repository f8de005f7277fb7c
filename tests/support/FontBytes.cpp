/*
 * Builds TrueType and WOFF files in memory from a list of tables. In both, a directory precedes
 * the data, and each table's offset counts from the start of the file. Woff chooses packed or
 * plain bytes for each table and leaves the layout to WoffOf, which WoffClaiming also uses with a
 * size that need not match its data.
 */
#include "support/FontBytes.h"

#include "support/Deflate.h"

#include <QtEndian>

namespace Zentrova {
namespace test {

namespace {

const int kWoffHeaderBytes = 44;
const int kWoffEntryBytes = 20;

void Append32(QByteArray &bytes, quint32 value)
{
    char big[4];
    qToBigEndian(value, big);
    bytes.append(big, 4);
}

void Append16(QByteArray &bytes, quint16 value)
{
    char big[2];
    qToBigEndian(value, big);
    bytes.append(big, 2);
}

QByteArray Padded(QByteArray table)
{
    // Adds up to three zeros: 5 bytes gain 3, while 8 bytes gain (4 - 0) % 4 = 0. The directories
    // record the length without this padding.
    return table.append(QByteArray((4 - table.size() % 4) % 4, '\0'));
}

// A stored table: offset, length in the file and unpacked, and its bytes.
struct Stored
{
    QByteArray tag;
    quint32 unpacked;
    QByteArray bytes;
};

QByteArray WoffOf(const QList<Stored> &tables, quint32 totalSfntSize)
{
    QByteArray directory;
    QByteArray data;
    // Data starts behind header and directory: 44 + 2 * 20 = 84 for two tables.
    quint32 offset = kWoffHeaderBytes + kWoffEntryBytes * quint32(tables.size());
    for (const Stored &table : tables) {
        directory += table.tag;
        Append32(directory, offset + quint32(data.size()));
        Append32(directory, quint32(table.bytes.size()));
        Append32(directory, table.unpacked);
        Append32(directory, 0);
        data += Padded(table.bytes);
    }
    QByteArray woff("wOFF");
    Append32(woff, 0x00010000);
    Append32(woff, offset + quint32(data.size()));
    Append16(woff, quint16(tables.size()));
    Append16(woff, 0);
    Append32(woff, totalSfntSize);
    // 20 header bytes are written by now; the 24 zeros complete the 44 and declare no metadata or
    // private block.
    woff += QByteArray(kWoffHeaderBytes - woff.size(), '\0');
    return woff + directory + data;
}

} // namespace

QByteArray Sfnt(const FontTables &tables)
{
    QByteArray sfnt;
    Append32(sfnt, 0x00010000);
    Append16(sfnt, quint16(tables.size()));
    sfnt += QByteArray(6, '\0');
    QByteArray data;
    // 12 header bytes and 16 for each directory entry, so a single table starts at 28.
    const quint32 offset = 12 + 16 * quint32(tables.size());
    for (const auto &table : tables) {
        sfnt += table.first;
        Append32(sfnt, 0);
        Append32(sfnt, offset + quint32(data.size()));
        Append32(sfnt, quint32(table.second.size()));
        data += Padded(table.second);
    }
    return sfnt + data;
}

QByteArray Woff(const FontTables &tables)
{
    QList<Stored> stored;
    // Adds up to the size of the file Sfnt makes from the same tables, padding included.
    quint32 total = 12 + 16 * quint32(tables.size());
    for (const auto &table : tables) {
        // A table that deflates to no less is stored as it is.
        const QByteArray deflated = Deflate(table.second, 15);
        // WOFF marks an unpacked table by equal lengths, so the packed form is taken when strictly
        // shorter.
        stored.append({table.first, quint32(table.second.size()),
                       deflated.size() < table.second.size() ? deflated : table.second});
        total += quint32(Padded(table.second).size());
    }
    return WoffOf(stored, total);
}

QByteArray WoffClaiming(quint32 claimed, int mebibytes)
{
    return WoffOf({{QByteArrayLiteral("glyf"), claimed, ZlibOfZeros(mebibytes)}}, claimed);
}

} // namespace test
} // namespace Zentrova
