/*
 * Lays out a compound file around one stream, all in memory. Build first settles how many FAT and
 * DIFAT sectors are needed, which fixes the number of every sector, then fills the FAT and the
 * header from those numbers, and at last appends the parts. The parts must be appended in the same
 * order as they were numbered, or the links would lead to the wrong sectors.
 */
#include "platform/basicexcel/CompoundFileWriter.h"

#include "platform/basicexcel/CompoundFileLayout.h"

#include <QVector>
#include <QtEndian>

namespace Zentrova {
namespace excel {

namespace {

const int kSectorSize = 512;
const quint32 kIdsPerSector = kSectorSize / 4;
const int kMiniCutoff = 4096;
const quint32 kFatSector = 0xFFFFFFFD;
const quint32 kDifatSector = 0xFFFFFFFC;

void Put16(QByteArray &out, int at, quint16 value)
{
    qToLittleEndian(value, reinterpret_cast<uchar *>(out.data() + at));
}

void Put32(QByteArray &out, int at, quint32 value)
{
    qToLittleEndian(value, reinterpret_cast<uchar *>(out.data() + at));
}

quint32 SectorsFor(qint64 bytes)
{
    return quint32((bytes + kSectorSize - 1) / kSectorSize);
}

// One 128-byte directory entry; name in UTF-16 with its terminating zero.
QByteArray DirectoryEntry(const QString &name, int type, quint32 child, quint32 start, quint32 size)
{
    // The name may have at most 31 characters, so that it and its zero fit in the 64 bytes before
    // the length field.
    QByteArray entry(128, '\0');
    for (int i = 0; i < name.size(); ++i)
        Put16(entry, 2 * i, name.at(i).unicode());
    // In bytes, with the terminating zero counted: "Workbook" gives 18.
    Put16(entry, 0x40, quint16(2 * (name.size() + 1)));
    entry[0x42] = char(type);
    entry[0x43] = 1; // black
    Put32(entry, 0x44, kNoStream);
    Put32(entry, 0x48, kNoStream);
    Put32(entry, 0x4C, child);
    Put32(entry, 0x74, start);
    Put32(entry, 0x78, size);
    return entry;
}

} // namespace

// Layout: the stream's sectors, one directory sector, the FAT, the DIFAT.
QByteArray CompoundFileWriter::Build(const QByteArray &workbookStream)
{
    QByteArray stream = workbookStream;
    // The padding counts as part of the stream: 1000 bytes become 4096, and the directory entry
    // records 4096.
    if (stream.size() < kMiniCutoff)
        stream.append(QByteArray(kMiniCutoff - stream.size(), '\0'));
    const quint32 streamSectors = SectorsFor(stream.size());
    const quint32 directorySector = streamSectors;
    // FAT and DIFAT sectors hold entries for themselves too: grow until stable.
    quint32 fatSectors = 1;
    quint32 difatSectors = 0;
    for (;;) {
        const quint32 total = streamSectors + 1 + fatSectors + difatSectors;
        // A stream of 4096 bytes takes 8 sectors; with the directory and one FAT sector the total
        // is 10, which one FAT sector of 128 entries covers, so the first pass is stable.
        const quint32 needFat = (total + kIdsPerSector - 1) / kIdsPerSector;
        const quint32 extra = needFat > quint32(kHeaderDifatEntries) ? needFat - kHeaderDifatEntries : 0;
        // Rounds up to 127 FAT sectors per DIFAT sector: 127 extra need one, 128 need two, none
        // need none.
        const quint32 needDifat = (extra + kIdsPerSector - 2) / (kIdsPerSector - 1);
        if (needFat == fatSectors && needDifat == difatSectors)
            break;
        fatSectors = needFat;
        difatSectors = needDifat;
    }
    const quint32 firstFat = directorySector + 1;
    const quint32 firstDifat = firstFat + fatSectors;

    // Entries past the last sector keep kNoStream, which marks them as free.
    QVector<quint32> fat(int(fatSectors * kIdsPerSector), kNoStream);
    // Each sector points to the next: with 8 of them, 0 leads to 1 and 7 ends the chain.
    for (quint32 i = 0; i < streamSectors; ++i)
        fat[int(i)] = i + 1 == streamSectors ? kEndOfChain : i + 1;
    fat[int(directorySector)] = kEndOfChain;
    for (quint32 i = 0; i < fatSectors; ++i)
        fat[int(firstFat + i)] = kFatSector;
    for (quint32 i = 0; i < difatSectors; ++i)
        fat[int(firstDifat + i)] = kDifatSector;

    QByteArray header(kSectorSize, '\0');
    header.replace(0, 8, QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8));
    Put16(header, 0x18, 0x003E);
    Put16(header, 0x1A, 3);
    Put16(header, 0x1C, 0xFFFE);
    Put16(header, 0x1E, 9);
    Put16(header, 0x20, 6);
    Put32(header, 0x2C, fatSectors);
    Put32(header, 0x30, directorySector);
    Put32(header, 0x38, kMiniCutoff);
    Put32(header, 0x3C, kEndOfChain);
    Put32(header, 0x44, difatSectors ? firstDifat : kEndOfChain);
    Put32(header, 0x48, difatSectors);
    for (int i = 0; i < kHeaderDifatEntries; ++i)
        Put32(header, 0x4C + 4 * i, quint32(i) < fatSectors ? firstFat + quint32(i) : kNoStream);

    QByteArray out = header;
    out.append(stream);
    // Fills up the last stream sector, so that the directory begins exactly at directorySector.
    out.append(QByteArray(int(streamSectors * kSectorSize) - stream.size(), '\0'));
    // Child 1 is the position of the Workbook entry that follows. The root has no mini stream,
    // hence the empty chain and size 0.
    QByteArray directory = DirectoryEntry(QStringLiteral("Root Entry"), kRootType, 1, kEndOfChain, 0);
    directory.append(DirectoryEntry(QStringLiteral("Workbook"), kStreamType, kNoStream, 0, quint32(stream.size())));
    directory.append(QByteArray(kSectorSize - directory.size(), '\0'));
    // The two unused entries need their links set, since a zero would point to entry 0, the root.
    for (int at = 0x80 * 2; at < kSectorSize; at += 0x80) {
        Put32(directory, at + 0x44, kNoStream);
        Put32(directory, at + 0x48, kNoStream);
        Put32(directory, at + 0x4C, kNoStream);
    }
    out.append(directory);
    QByteArray fatBytes(fat.size() * 4, '\0');
    for (int i = 0; i < fat.size(); ++i)
        Put32(fatBytes, 4 * i, fat.at(i));
    out.append(fatBytes);
    // Each DIFAT sector: 127 FAT sector ids and the next DIFAT sector.
    QByteArray difat(int(difatSectors * kSectorSize), char(0xFF));
    for (quint32 i = kHeaderDifatEntries; i < fatSectors; ++i) {
        const quint32 n = i - kHeaderDifatEntries;
        // The sectors' last slots are skipped: FAT sector 109 goes to offset 0, and number 236 (n
        // = 127) to offset 512, the start of the second DIFAT sector.
        Put32(difat, int((n / (kIdsPerSector - 1)) * kSectorSize + (n % (kIdsPerSector - 1)) * 4), firstFat + i);
    }
    for (quint32 s = 0; s < difatSectors; ++s)
        Put32(difat, int(s * kSectorSize + (kIdsPerSector - 1) * 4),
              s + 1 == difatSectors ? kEndOfChain : firstDifat + s + 1);
    out.append(difat);
    return out;
}

} // namespace excel
} // namespace Zentrova
