#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

namespace Zentrova {
namespace test {

// A folder's contents: relative path to content; a path ending with "/" is a folder.
using FileTree = QMap<QString, QByteArray>;

// Writes tree below root, making folders as needed; false at the first entry not written.
bool WriteTree(const QString &root, const FileTree &tree);
// Every file and folder below root.
FileTree ReadTree(const QString &root);
// Waybill template folders, each with an "AwbEngine" reading "<where>:<name>",
// so that a copied script tells where it came from.
FileTree ScriptedFolders(const QString &where, const QStringList &names);

} // namespace test
} // namespace Zentrova
