/*
 * Opens a compound file held in memory and hands out its streams by name. Open runs four steps
 * whose order matters: the header gives the sector size and starting points, the FAT is read from
 * the counts found there, the directory is a chain through that FAT, and the mini stream starts
 * from the directory's first entry. ReadStream then finds an entry and follows its chain through
 * the FAT or the mini FAT, depending on its size. Sector indices come from the file itself, so
 * each is checked against SectorCount or the mini stream's size before its bytes are touched.
 */
#include "platform/basicexcel/CompoundFile.h"

#include "platform/basicexcel/CompoundFileLayout.h"

#include <QtEndian>

namespace Zentrova {
namespace excel {

namespace {

const int kEntrySize = 128;
const int kMiniSectorSize = 64;

// The bytes need not be aligned, but the caller makes sure that four of them lie at this place.
quint32 U32(const char *at)
{
    return qFromLittleEndian<quint32>(reinterpret_cast<const uchar *>(at));
}

quint16 U16(const char *at)
{
    return qFromLittleEndian<quint16>(reinterpret_cast<const uchar *>(at));
}

} // namespace

bool CompoundFile::HasSignature(const QByteArray &header)
{
    // The size is tested first, so the byte-order mark at 0x1C is read only from a header that is
    // long enough.
    static const char signature[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
    return header.size() >= kHeaderBytes && header.startsWith(QByteArray::fromRawData(signature, 8))
           && U16(header.constData() + 0x1C) == 0xFFFE;
}

bool CompoundFile::Open(const QByteArray &file)
{
    *this = CompoundFile();
    // The upper bound also keeps offsets and sizes within the int range that QByteArray uses here.
    if (file.size() < kHeaderBytes || file.size() > kMaxFileSize)
        return false;
    m_file = file;
    return ReadHeader() && ReadFat() && ReadDirectory() && ReadMiniStream();
}

bool CompoundFile::ReadHeader()
{
    const char *h = m_file.constData();
    if (!HasSignature(m_file))
        return false;
    m_sectorShift = U16(h + 0x1E);
    // A shift of 9 means 512-byte sectors, 12 means 4096. The shift of mini sectors must be 6,
    // since kMiniSectorSize is fixed at 64.
    if ((m_sectorShift != 9 && m_sectorShift != 12) || U16(h + 0x20) != 6)
        return false;
    m_fatSectorCount = U32(h + 0x2C);
    m_firstDirectory = U32(h + 0x30);
    m_miniCutoff = U32(h + 0x38);
    m_firstMiniFat = U32(h + 0x3C);
    m_miniFatSectorCount = U32(h + 0x40);
    m_firstDifat = U32(h + 0x44);
    m_difatSectorCount = U32(h + 0x48);
    // A last sector written short reads as if padded with zeros.
    const int sectorSize = 1 << m_sectorShift;
    // A file of 1300 bytes with 512-byte sectors has its tail start at 1024: 276 bytes, padded to
    // 512.
    if (m_file.size() % sectorSize != 0)
        m_tail = m_file.mid(m_file.size() / sectorSize * sectorSize).leftJustified(sectorSize, '\0');
    // At least one byte must follow the header's sector. Bounding the FAT's sector count here also
    // bounds the memory ReadFat reserves.
    return m_file.size() > sectorSize && m_fatSectorCount <= SectorCount();
}

quint32 CompoundFile::SectorCount() const
{
    const int sectorSize = 1 << m_sectorShift;
    // Rounds up to count a short last sector, then leaves out the header's: 1300 bytes give 3 - 1
    // = 2 sectors, with indices 0 and 1.
    return quint32((m_file.size() + sectorSize - 1) >> m_sectorShift) - 1;
}

const char *CompoundFile::Sector(quint32 index) const
{
    // Index 0 is the sector after the header, hence the added one. The index must be below
    // SectorCount(); then the only sector that does not fit in the file is the short last one,
    // which m_tail holds.
    const qint64 offset = qint64(index + 1) << m_sectorShift;
    return offset + (1 << m_sectorShift) <= m_file.size() ? m_file.constData() + offset : m_tail.constData();
}

bool CompoundFile::ReadFat()
{
    QVector<quint32> fatSectors;
    for (int i = 0; i < kHeaderDifatEntries && quint32(fatSectors.size()) < m_fatSectorCount; ++i)
        fatSectors.append(U32(m_file.constData() + 0x4C + 4 * i));
    if (!ReadDifatSectors(fatSectors) || quint32(fatSectors.size()) != m_fatSectorCount)
        return false;
    const int perSector = (1 << m_sectorShift) / 4;
    m_fat.reserve(fatSectors.size() * perSector);
    for (quint32 sector : fatSectors) {
        if (sector >= SectorCount())
            return false;
        // The FAT's sectors are joined in list order, so that entry n of m_fat is the successor of
        // sector n.
        for (int i = 0; i < perSector; ++i)
            m_fat.append(U32(Sector(sector) + 4 * i));
    }
    return true;
}

// Past the header's 109 entries the FAT's sectors are listed in a chain of
// DIFAT sectors, each ending with the index of the next.
bool CompoundFile::ReadDifatSectors(QVector<quint32> &fatSectors) const
{
    // A 512-byte sector holds 128 indices: 127 FAT sectors and the link to the next DIFAT sector.
    const int perSector = (1 << m_sectorShift) / 4 - 1;
    quint32 sector = m_firstDifat;
    // Does not run when the header's list was enough. The bounds on n end a chain that loops.
    for (quint32 n = 0; quint32(fatSectors.size()) < m_fatSectorCount; ++n) {
        if (n >= m_difatSectorCount || n >= SectorCount() || sector >= SectorCount())
            return false;
        for (int i = 0; i < perSector && quint32(fatSectors.size()) < m_fatSectorCount; ++i)
            fatSectors.append(U32(Sector(sector) + 4 * i));
        sector = U32(Sector(sector) + 4 * perSector);
    }
    return true;
}

// A chain longer than the sectors it may use must loop.
bool CompoundFile::Chain(const QVector<quint32> &table, quint32 start, quint32 limit, QVector<quint32> &out) const
{
    out.clear();
    // A start of kEndOfChain gives an empty chain and succeeds. Other special values, such as
    // kNoStream, lie beyond limit and are refused.
    for (quint32 at = start; at != kEndOfChain; at = table.at(int(at))) {
        if (at >= limit || at >= quint32(table.size()) || quint32(out.size()) >= limit)
            return false;
        out.append(at);
    }
    return true;
}

bool CompoundFile::ReadChain(quint32 start, quint64 size, QByteArray &out) const
{
    QVector<quint32> chain;
    const int sectorSize = 1 << m_sectorShift;
    // The chain may be longer than size needs, but not shorter. This check also bounds size by the
    // file's length, so the casts to int below hold.
    if (!Chain(m_fat, start, SectorCount(), chain) || quint64(chain.size()) * sectorSize < size)
        return false;
    // Sectors in order within the file are its bytes as they lie.
    const qint64 first = chain.isEmpty() ? 0 : qint64(chain.first() + 1) << m_sectorShift;
    // A run that reaches into the padded last sector is copied instead, because the padding lies
    // in m_tail and not in m_file.
    if (IsRun(chain) && first + qint64(size) <= m_file.size()) {
        out = QByteArray::fromRawData(m_file.constData() + first, int(size));
        return true;
    }
    out.clear();
    out.reserve(int(size));
    // A size of 1200 takes 512, 512 and 176 bytes; sectors beyond that add nothing.
    for (quint32 sector : chain)
        out.append(Sector(sector), int(qMin<quint64>(sectorSize, size - quint64(out.size()))));
    return true;
}

bool CompoundFile::IsRun(const QVector<quint32> &chain)
{
    for (int i = 1; i < chain.size(); ++i) {
        if (chain.at(i) != chain.at(i - 1) + 1)
            return false;
    }
    return !chain.isEmpty();
}

bool CompoundFile::ReadMiniChain(quint32 start, quint64 size, QByteArray &out) const
{
    QVector<quint32> chain;
    // The limit counts whole mini sectors only, so each 64-byte piece lies within m_miniStream.
    if (!Chain(m_miniFat, start, quint32(m_miniStream.size() / kMiniSectorSize), chain)
        || quint64(chain.size()) * kMiniSectorSize < size)
        return false;
    out.clear();
    out.reserve(int(size));
    for (quint32 sector : chain)
        out.append(m_miniStream.constData() + qint64(sector) * kMiniSectorSize,
                   int(qMin<quint64>(kMiniSectorSize, size - quint64(out.size()))));
    return true;
}

bool CompoundFile::ReadDirectory()
{
    QVector<quint32> chain;
    if (!Chain(m_fat, m_firstDirectory, SectorCount(), chain) || chain.isEmpty())
        return false;
    const int perSector = (1 << m_sectorShift) / kEntrySize;
    for (quint32 sector : chain) {
        for (int i = 0; i < perSector; ++i) {
            const char *e = Sector(sector) + i * kEntrySize;
            Entry entry;
            // The stored length is in bytes and includes the terminating zero: 18 gives 8
            // characters. The bounds keep a zero or oversized length within the 64-byte name
            // field.
            const int nameChars = qBound(0, U16(e + 0x40) / 2 - 1, 31);
            entry.name = QString::fromUtf16(reinterpret_cast<const ushort *>(e), nameChars);
            entry.type = uchar(e[0x42]);
            entry.left = U32(e + 0x44);
            entry.right = U32(e + 0x48);
            entry.child = U32(e + 0x4C);
            entry.start = U32(e + 0x74);
            // Version 3 files may leave garbage in the size's upper half.
            entry.size = m_sectorShift == 9 ? U32(e + 0x78) : qFromLittleEndian<quint64>(e + 0x78);
            // Unused entries are kept too, since the links between entries are positions in this
            // list.
            m_entries.append(entry);
        }
    }
    return m_entries.first().type == kRootType;
}

bool CompoundFile::ReadMiniStream()
{
    // The first entry's start and size describe the mini stream itself, which lies in ordinary
    // sectors.
    const Entry &root = m_entries.first();
    if (root.size > 0 && !ReadChain(root.start, root.size, m_miniStream))
        return false;
    QVector<quint32> chain;
    // With m_miniFat left empty, ReadMiniChain can follow no chain that has a sector in it.
    if (m_miniFatSectorCount == 0 || m_firstMiniFat == kEndOfChain)
        return true;
    if (!Chain(m_fat, m_firstMiniFat, SectorCount(), chain))
        return false;
    const int perSector = (1 << m_sectorShift) / 4;
    for (quint32 sector : chain) {
        for (int i = 0; i < perSector; ++i)
            m_miniFat.append(U32(Sector(sector) + 4 * i));
    }
    return true;
}

// The entries of a storage form a tree through their left and right links;
// each entry is visited at most once, so a cycle ends the search.
int CompoundFile::FindInStorage(quint32 child, const QString &name) const
{
    QVector<quint32> pending{child};
    QVector<bool> seen(m_entries.size(), false);
    while (!pending.isEmpty()) {
        // The order of visits does not matter, as the search does not rely on the tree being
        // sorted. Child links are not followed, so entries of nested storages are not found.
        const quint32 at = pending.takeLast();
        if (at == kNoStream || at >= quint32(m_entries.size()) || seen.at(int(at)))
            continue;
        seen[int(at)] = true;
        const Entry &entry = m_entries.at(int(at));
        if (entry.name.compare(name, Qt::CaseInsensitive) == 0)
            return int(at);
        pending << entry.left << entry.right;
    }
    return -1;
}

bool CompoundFile::ReadStream(const QString &name, QByteArray &out) const
{
    if (m_entries.isEmpty())
        return false;
    const int at = FindInStorage(m_entries.first().child, name);
    if (at < 0 || m_entries.at(at).type != kStreamType)
        return false;
    const Entry &entry = m_entries.at(at);
    // The size alone decides where a stream lies: with a cutoff of 4096, one of 4095 bytes is in
    // mini sectors and one of 4096 in ordinary ones.
    if (entry.size < m_miniCutoff)
        return ReadMiniChain(entry.start, entry.size, out);
    return ReadChain(entry.start, entry.size, out);
}

} // namespace excel
} // namespace Zentrova
