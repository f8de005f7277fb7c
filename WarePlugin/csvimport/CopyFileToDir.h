#pragma once

#include <QString>

namespace Zentrova {
namespace ware {

// Copies source into folder under fileName, for pictures that imports take
// from beside a CSV file and exports put beside theirs. The folder is made
// when missing, but only as one level below an existing one. A file already
// there is kept and counts as copied. False when the source is missing or a
// symbolic link (it would bring in a file from anywhere), the name is not one
// plain file name, the folder can't be made or the copy fails.
bool CopyFileToDir(const QString &source, const QString &fileName, const QString &folder);

// The same for an import, where a file already there may be another
// goods' picture of the same name: the name the copy has in folder, which is
// fileName unless a different file holds it, then "<base>_<n>.<extension>";
// empty on failure. Only a picture within the editor's 1 MiB whose header
// declares a size the picture gate lets through is copied, and the copy is
// the user's alone (0600).
QString CopyFileToDirUnderFreeName(const QString &source, const QString &fileName, const QString &folder);

} // namespace ware
} // namespace Zentrova
