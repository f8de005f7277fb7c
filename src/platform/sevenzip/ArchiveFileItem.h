#pragma once

#include "platform/sevenzip/SevenZipInterfaces.h"

#include <QDateTime>
#include <QString>

class QFileInfo;

namespace Zentrova {
namespace archive {

// One file to pack: what the engine asks about it, and where its bytes are.
struct ArchiveFileItem
{
    quint64 size = 0;
    engine::FILETIME creationTime{};
    engine::FILETIME lastAccessTime{};
    engine::FILETIME lastWriteTime{};
    // Windows attribute bits; never read-only, execute or set-id bits, so
    // that unpacked files stay plain, editable files.
    quint32 attributes = engine::kAttribArchive;
    // Its path in the archive, "/" between folders.
    QString nameInArchive;
    QString fullPath;

    static ArchiveFileItem FromFile(const QFileInfo &file, const QString &nameInArchive);
};

engine::FILETIME ToFileTime(const QDateTime &time);
QDateTime FromFileTime(const engine::FILETIME &time);

} // namespace archive
} // namespace Zentrova
