#pragma once

#include <QString>

namespace Zentrova {
namespace utils {

// True for a name that stays inside the folder it is joined to: not empty,
// not "." or "..", without "/", "\" or NUL (so never absolute either).
bool IsSinglePathComponent(const QString &name);

} // namespace utils
} // namespace Zentrova
