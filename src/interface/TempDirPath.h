#pragma once

#include <QString>

namespace Zentrova {
namespace Interface {

// The application folder's "temp" folder with a trailing separator, created
// when missing and kept private to the user, since programs are run from it;
// empty when it cannot be made so.
QString GetTempDirPath();

} // namespace Interface
} // namespace Zentrova
