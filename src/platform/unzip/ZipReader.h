#pragma once

#include "platform/unzip/ZipEntry.h"

#include <QFile>
#include <QList>

// Reads a zip archive through its central directory: stored and deflated
// members, no encryption and no zip64.
class ZipReader
{
public:
    explicit ZipReader(const QString &path);

    // Opens the file and reads the member list; false for anything that is no
    // readable zip archive, and for one whose end record counts more than
    // maxEntries members, before their list is read.
    bool Open(int maxEntries);
    const QList<ZipEntry> &Entries() const;
    // Writes the member's data to out; false when the data is corrupt, larger
    // than announced or of an unknown method.
    bool Extract(const ZipEntry &entry, QIODevice &out);

private:
    qint64 FindEndOfCentralDirectory();
    bool ReadCentralDirectory(qint64 offset, qint64 size, int count);
    bool ReadCentralEntry(const QByteArray &record, int &pos);
    qint64 DataOffset(const ZipEntry &entry);
    bool CopyStored(const ZipEntry &entry, QIODevice &out);
    bool Inflate(const ZipEntry &entry, QIODevice &out);
    static QString DecodeName(const QByteArray &raw, quint16 flags);

    QFile m_file;
    QList<ZipEntry> m_entries;
};
