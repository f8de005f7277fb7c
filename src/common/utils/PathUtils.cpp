#include "common/utils/PathUtils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace Zentrova {
namespace utils {

bool IsSinglePathComponent(const QString &name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
           && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QChar(0));
}

bool CopyDirectory(const QString &source, const QString &target, bool overwrite)
{
    const QDir from(source);
    if (!from.exists() || !QDir().mkpath(target))
        return false;
    bool copied = true;
    const QFileInfoList entries = from.entryInfoList(QDir::Dirs | QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        const QString to = QDir(target).filePath(entry.fileName());
        if (entry.isSymLink())
            continue;
        if (entry.isDir()) {
            copied = CopyDirectory(entry.filePath(), to, overwrite) && copied;
            continue;
        }
        if (QFile::exists(to) && (!overwrite || !QFile::remove(to))) {
            copied = copied && !overwrite;
            continue;
        }
        copied = QFile::copy(entry.filePath(), to) && copied;
    }
    return copied;
}

} // namespace utils
} // namespace Zentrova
