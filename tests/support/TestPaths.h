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
// Where a test saves the screenshot called name (".png" added): a folder of
// this run, removed when the program ends, never a shared fixed path; the
// folder ZV_SCREENSHOT_DIR names when it is set, for a person to look at.
QString ScreenshotPath(const QString &name);

} // namespace test
} // namespace Zentrova
