#pragma once

#include <QString>

namespace Zentrova {
namespace utils {

// True for a name that stays inside the folder it is joined to: not empty,
// not "." or "..", without "/", "\" or NUL (so never absolute either).
bool IsSinglePathComponent(const QString &name);
// Copies the whole tree of source onto target: target is made one level deep
// (its parent must exist), files of the same name are replaced when overwrite
// is on, files only target has stay. A missing source leaves an empty target
// and true. False at the first entry not copied; what was copied stays.
// Hidden entries and symbolic links are not copied.
bool CopyDirectory(const QString &source, const QString &target, bool overwrite);
// Removes folder with everything in it, read-only files included; a missing
// folder is true. Symbolic links are removed as links: their targets and
// modes are left alone.
bool DeleteDirectory(const QString &folder);
// Where a file dialog opens: the folder used last when it still exists, else
// the user's home folder.
QString DialogStartFolder(const QString &lastUsed);

} // namespace utils
} // namespace Zentrova
