#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

namespace Zentrova {
namespace excel {

// The compound-file container of Excel 97 workbooks: sectors chained through
// the FAT (reached through the DIFAT), the directory, and the mini stream for
// small streams. Every chain is checked against the file: an index outside it,
// a loop or a stream longer than its chain refuses the file or the stream.
class CompoundFile
{
public:
    // Files beyond this are refused before they are read: the goods
    // workbooks this program reads hold at most 65 536 rows of some twenty
    // short fields and a description, far below it.
    static constexpr qint64 kMaxFileSize = 64 * 1024 * 1024;
    // The header that opens the first sector.
    static constexpr int kHeaderBytes = 512;

    // Whether header starts as a compound file does.
    static bool HasSignature(const QByteArray &header);

    // Reads the header, FAT, directory and mini FAT of the file's bytes; false
    // for anything that is no readable compound file.
    bool Open(const QByteArray &file);
    // The content of the stream called name (case ignored) below the root
    // storage; false when there is none or it cannot be read whole. A stream
    // whose sectors lie in order shares the bytes given to Open, and is valid
    // as long as they are.
    bool ReadStream(const QString &name, QByteArray &out) const;

private:
    struct Entry
    {
        QString name;
        int type = 0;
        quint32 left = 0;
        quint32 right = 0;
        quint32 child = 0;
        quint32 start = 0;
        quint64 size = 0;
    };

    bool ReadHeader();
    bool ReadFat();
    bool ReadDifatSectors(QVector<quint32> &fatSectors) const;
    bool ReadDirectory();
    bool ReadMiniStream();
    bool Chain(const QVector<quint32> &table, quint32 start, quint32 limit, QVector<quint32> &out) const;
    bool ReadChain(quint32 start, quint64 size, QByteArray &out) const;
    static bool IsRun(const QVector<quint32> &chain);
    bool ReadMiniChain(quint32 start, quint64 size, QByteArray &out) const;
    int FindInStorage(quint32 child, const QString &name) const;
    const char *Sector(quint32 index) const;
    quint32 SectorCount() const;

    QByteArray m_file;
    // The last sector, padded, when the file ends inside it.
    QByteArray m_tail;
    int m_sectorShift = 9;
    quint32 m_miniCutoff = 4096;
    quint32 m_fatSectorCount = 0;
    quint32 m_firstDirectory = 0;
    quint32 m_firstMiniFat = 0;
    quint32 m_miniFatSectorCount = 0;
    quint32 m_firstDifat = 0;
    quint32 m_difatSectorCount = 0;
    QVector<quint32> m_fat;
    QVector<quint32> m_miniFat;
    QVector<Entry> m_entries;
    QByteArray m_miniStream;
};

} // namespace excel
} // namespace Zentrova
