#pragma once

#include <QString>

namespace Zentrova {
namespace utils {

// True for a name that stays inside the folder it is joined to: not empty,
// not "." or "..", without "/", "\" or NUL (so never absolute either).
bool IsSinglePathComponent(const QString &name);
// Copies the whole tree of source onto target, making folders as needed;
// overwrite replaces files that exist. False when anything was not copied.
// Symbolic links are not followed.
bool CopyDirectory(const QString &source, const QString &target, bool overwrite);

} // namespace utils
} // namespace Zentrova
