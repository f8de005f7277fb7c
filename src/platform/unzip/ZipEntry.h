#pragma once

#include <QString>

// One member of a zip archive as its central directory describes it.
struct ZipEntry
{
    QString name;
    quint16 flags = 0;
    quint16 method = 0;
    quint32 crc = 0;
    qint64 compressedSize = 0;
    qint64 size = 0;
    qint64 localHeaderOffset = 0;
    bool symbolicLink = false;

    bool IsDirectory() const { return name.endsWith(QLatin1Char('/')); }
    // Stored or deflated, not encrypted.
    bool IsSupported() const { return (flags & 0x0001) == 0 && (method == 0 || method == 8); }
};
