#pragma once

#include <QString>

namespace Zentrova {
namespace test {

// The built application folder (config/, skins/, the libraries), as ctest passes it.
QString AppDir();
// The developer programs (the sandbox), as ctest passes it.
QString ToolDir();
// The source tree's root, for fixtures kept beside the tests.
QString SourceDir();

} // namespace test
} // namespace Zentrova
