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

// The real path of the file at path, when it is a plain file whose real path
// lies inside the real path of folder; empty otherwise. Imports take their
// pictures only from inside the folder the merchant chose: a link there, or
// a folder on the way that is one, would bring in a file from anywhere.
QString RealPathInside(const QString &path, const QString &folder);

// Why an import does not take the picture at source, for the merchant: larger
// than the editor's 1 MiB, or refused by the picture gate; empty when it is
// taken. A refusal is logged too.
QString ImportedPictureRefusal(const QString &source);

// Judges a picture an import has just fetched into path by the same rules,
// removing a refused one; the refusal, empty when the picture stays.
QString KeepFetchedPicture(const QString &path);

// The same for an import, where a file already there may be another
// goods' picture of the same name: the name the copy has in folder, which is
// fileName unless a different file holds it, then "<base>_<n>.<extension>";
// empty on failure. Only a picture within the editor's 1 MiB whose header
// declares a size the picture gate lets through is copied, and the copy is
// the user's alone (0600); refusal, when given, tells why a picture was not.
QString CopyFileToDirUnderFreeName(const QString &source, const QString &fileName, const QString &folder,
                                   QString *refusal = nullptr);

} // namespace ware
} // namespace Zentrova
