/*
 * Writes a map of relative paths to disk and reads a folder back into the same form, so that trees
 * can be compared as maps. A trailing "/" marks a folder in both directions.
 */
#include "support/FileTree.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace Zentrova {
namespace test {

namespace {

bool WriteTreeFile(const QString &path, const QByteArray &content)
{
    // A folder that can't be made shows up as a failing open below.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

} // namespace

bool WriteTree(const QString &root, const FileTree &tree)
{
    for (auto it = tree.cbegin(); it != tree.cend(); ++it) {
        const bool folder = it.key().endsWith(QLatin1Char('/'));
        // Root and key are joined as they stand, so root has to end in "/": "/tmp/a" and "b" would
        // give "/tmp/ab".
        if (!(folder ? QDir().mkpath(root + it.key()) : WriteTreeFile(root + it.key(), it.value())))
            return false;
    }
    return true;
}

FileTree ReadTree(const QString &root)
{
    FileTree tree;
    QDirIterator entries(root, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QFileInfo info(entries.next());
        const QString name = QDir(root).relativeFilePath(info.filePath());
        // A file that can't be opened is left out of the tree.
        QFile file(info.filePath());
        if (info.isDir())
            tree.insert(name + QLatin1Char('/'), QByteArray());
        else if (file.open(QIODevice::ReadOnly))
            tree.insert(name, file.readAll());
    }
    return tree;
}

FileTree ScriptedFolders(const QString &where, const QStringList &names)
{
    FileTree tree;
    for (const QString &name : names) {
        tree.insert(name + QLatin1Char('/'), QByteArray());
        // For where "user" and name "a", "a/AwbEngine" reads "user:a".
        tree.insert(name + QStringLiteral("/AwbEngine"), (where + QLatin1Char(':') + name).toUtf8());
    }
    return tree;
}

} // namespace test
} // namespace Zentrova
