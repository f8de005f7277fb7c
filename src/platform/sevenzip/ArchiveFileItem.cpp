/*
 * Collects what the engine asks about a file into one item, and converts between QDateTime and
 * FILETIME, which counts 100-nanosecond steps from 1601 in two 32-bit halves.
 */
#include "platform/sevenzip/ArchiveFileItem.h"

#include <QFileInfo>

namespace Zentrova {
namespace archive {

namespace {

// 100-nanosecond steps from 1601-01-01 to 1970-01-01.
const qint64 kUnixEpochInFileTime = 116444736000000000LL;
const qint64 kStepsPerMillisecond = 10000;

} // namespace

ArchiveFileItem ArchiveFileItem::FromFile(const QFileInfo &file, const QString &nameInArchive)
{
    ArchiveFileItem item;
    item.size = static_cast<quint64>(file.size());
    const QDateTime written = file.lastModified();
    const QDateTime born = file.birthTime();
    // Where the file system gives no birth time, the last write stands in.
    item.creationTime = ToFileTime(born.isValid() ? born : written);
    item.lastAccessTime = ToFileTime(file.lastRead());
    item.lastWriteTime = ToFileTime(written);
    item.nameInArchive = nameInArchive;
    item.fullPath = file.absoluteFilePath();
    return item;
}

engine::FILETIME ToFileTime(const QDateTime &time)
{
    // An invalid time and one before 1601 both become 0.
    const qint64 steps = time.isValid() ? time.toMSecsSinceEpoch() * kStepsPerMillisecond + kUnixEpochInFileTime : 0;
    const auto value = static_cast<quint64>(qMax<qint64>(steps, 0));
    // The Unix epoch, 0x019DB1DED53E8000 steps, splits into low 0xD53E8000 and high 0x019DB1DE.
    return engine::FILETIME{static_cast<quint32>(value), static_cast<quint32>(value >> 32)};
}

QDateTime FromFileTime(const engine::FILETIME &time)
{
    const qint64 steps = static_cast<qint64>((static_cast<quint64>(time.dwHighDateTime) << 32) | time.dwLowDateTime);
    // A value of 0 comes back as 1601-01-01, not as an invalid time; parts below a millisecond are
    // dropped.
    return QDateTime::fromMSecsSinceEpoch((steps - kUnixEpochInFileTime) / kStepsPerMillisecond, Qt::UTC);
}

} // namespace archive
} // namespace Zentrova
