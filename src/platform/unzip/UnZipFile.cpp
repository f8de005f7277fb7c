#include "platform/unzip/UnZipFile.h"

#include "platform/unzip/ZipReader.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <zlib.h>

namespace {

const int kInflateChunk = 16 * 1024;

bool IsBombRatio(qint64 inflated, qint64 consumed)
{
    return inflated > UnZipFile::kRatioFreeBytes && inflated > consumed * UnZipFile::kMaxInflateRatio;
}

// The size a gzip member's trailer states (modulo 4 GiB), or -1 without one.
qint64 ClaimedSize(const QByteArray &data)
{
    const int kTrailerSizeField = 4;
    if (data.size() < kTrailerSizeField)
        return -1;
    const uchar *field = reinterpret_cast<const uchar *>(data.constData()) + data.size() - kTrailerSizeField;
    return qint64(field[0]) | (qint64(field[1]) << 8) | (qint64(field[2]) << 16) | (qint64(field[3]) << 24);
}

// The whole archive is checked before anything is written, so a refused
// archive leaves the folder as it was.
bool IsAcceptable(const QList<ZipEntry> &entries, qint64 maxBytes)
{
    qint64 total = 0;
    for (const ZipEntry &entry : entries) {
        if (entry.symbolicLink || !entry.IsSupported() || !UnZipFile::IsSafeEntryName(entry.name))
            return false;
        total += entry.size;
        if (total > maxBytes)
            return false;
    }
    return true;
}

bool ExtractEntry(ZipReader &reader, const ZipEntry &entry, const QDir &folder)
{
    const QString target = folder.filePath(entry.name);
    if (entry.IsDirectory())
        return folder.mkpath(entry.name);
    if (!QDir().mkpath(QFileInfo(target).absolutePath()))
        return false;
    QSaveFile file(target);
    return file.open(QIODevice::WriteOnly) && reader.Extract(entry, file) && file.commit();
}

} // namespace

QByteArray UnZipFile::gUncompress(const QByteArray &data, qint64 maxBytes)
{
    // What the trailer states is refused before anything is inflated, and
    // inflating past it is a lie: memory stays within what the ratio allows.
    const qint64 claimed = ClaimedSize(data);
    z_stream stream = {};
    if (claimed < 0 || claimed > maxBytes || IsBombRatio(claimed, data.size())
        || inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK)
        return QByteArray();
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
    stream.avail_in = uInt(data.size());
    QByteArray result;
    char buffer[kInflateChunk];
    int status = Z_OK;
    while (status == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef *>(buffer);
        stream.avail_out = sizeof(buffer);
        status = inflate(&stream, Z_NO_FLUSH);
        const int produced = int(sizeof(buffer) - stream.avail_out);
        const qint64 inflated = result.size() + qint64(produced);
        if (inflated > claimed || IsBombRatio(inflated, qint64(stream.total_in)))
            status = Z_MEM_ERROR;
        else if (status == Z_OK || status == Z_STREAM_END)
            result.append(buffer, produced);
    }
    inflateEnd(&stream);
    // Truncated input ends in Z_BUF_ERROR, corrupt input in Z_DATA_ERROR.
    return status == Z_STREAM_END ? result : QByteArray();
}

QStringList UnZipFile::ExtractDir(const QString &zipPath, const QString &folder, qint64 maxBytes,
                                  const std::function<bool()> &stopRequested)
{
    ZipReader reader(zipPath);
    if (!reader.Open(kMaxExtractEntries) || !IsAcceptable(reader.Entries(), maxBytes))
        return QStringList();
    const QDir dir(folder);
    if (!dir.mkpath(QStringLiteral(".")))
        return QStringList();
    QStringList names;
    for (const ZipEntry &entry : reader.Entries()) {
        if ((stopRequested && stopRequested()) || !ExtractEntry(reader, entry, dir))
            return QStringList();
        names.append(entry.name);
    }
    return names;
}

bool UnZipFile::IsSafeEntryName(const QString &name)
{
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.startsWith(QLatin1Char(':'))
        || name.contains(QLatin1Char('\\')) || name.contains(QChar(0)))
        return false;
    if (name.size() >= 2 && name.at(0).isLetter() && name.at(1) == QLatin1Char(':'))
        return false;
    // QDir::filePath keeps a name that Qt itself calls absolute (resource or
    // drive paths) as it is, outside the folder.
    if (QDir::isAbsolutePath(name))
        return false;
    return !name.split(QLatin1Char('/')).contains(QStringLiteral(".."));
}
