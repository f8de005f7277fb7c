#pragma once

#include "common/network/config/AppPaths.h"
#include "shell/appui/QXZekApplication.h"
#include "support/TestPaths.h"

namespace Zentrova {
namespace test {

// The built application folder's default skin, loaded by the shell's own
// application object as at start-up; false when it left no style sheet.
inline bool LoadDefaultAppSkin()
{
    network::config::OverrideAppDirPath(AppDir());
    qobject_cast<QXZekApplication *>(qApp)->LoadSkin(QStringLiteral("default"));
    return !qApp->styleSheet().isEmpty();
}

} // namespace test
} // namespace Zentrova
