/*
 * Holds helpers for folders and names on disk. Copying and deleting walk the tree by calling
 * themselves for each real subfolder, and neither follows a link found inside it. They report
 * failure through the result alone: the copy stops at the first error, while the deletion carries
 * on and remembers it.
 */
#include "common/utils/PathUtils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace Zentrova {
namespace utils {

QString DialogStartFolder(const QString &lastUsed)
{
    return !lastUsed.isEmpty() && QFileInfo(lastUsed).isDir() ? lastUsed : QDir::homePath();
}

bool IsSinglePathComponent(const QString &name)
{
    // Only the exact names "." and ".." are refused, so "..a" passes while "a/b" and "a\b" do not.
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
           && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QChar(0));
}

bool CopyDirectory(const QString &source, const QString &target, bool overwrite)
{
    const QString to = QFileInfo(target).absoluteFilePath();
    // mkdir makes a single level: for "x/y" with "x" missing it fails, and so does the copy.
    if (!QDir(to).exists() && !QDir().mkdir(to))
        return false;
    const QFileInfoList entries = QDir(source).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot,
                                                             QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &entry : entries) {
        // A link in a downloaded template would copy whatever it points at.
        if (entry.isSymLink())
            continue;
        const QString copy = QDir(to).filePath(entry.fileName());
        if (entry.isDir()) {
            if (!CopyDirectory(entry.filePath(), copy, true))
                return false;
            continue;
        }
        // QFile::copy never replaces a file, so the old one has to go first.
        if (overwrite && QFileInfo::exists(copy))
            QFile::remove(copy);
        if (!QFile::copy(entry.filePath(), copy))
            return false;
    }
    return true;
}

bool DeleteDirectory(const QString &folder)
{
    const QFileInfo info(folder);
    // A link is removed as one; chmod and the listing would follow it.
    if (info.isSymLink())
        return QFile::remove(folder);
    // Tested after the link check because exists() follows links: a dangling link would otherwise
    // count as already gone and stay behind.
    if (!info.exists())
        return true;
    bool removed = true;
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                             | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        const QString path = QDir::toNativeSeparators(entry.filePath());
        if (entry.isDir() && !entry.isSymLink()) {
            // The call stands before "&& removed" so that it still runs after an earlier failure.
            removed = DeleteDirectory(path) && removed;
            continue;
        }
        if (!entry.isSymLink())
            QFile::setPermissions(path, entry.permissions() | QFileDevice::WriteOwner);
        removed = QFile::remove(path) && removed;
    }
    // rmdir takes only an empty folder, so an entry that could not be removed makes this fail too.
    return QDir().rmdir(QDir::toNativeSeparators(folder)) && removed;
}

} // namespace utils
} // namespace Zentrova
