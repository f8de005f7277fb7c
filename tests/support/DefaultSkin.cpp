#include "support/DefaultSkin.h"

#include "common/core/ui/SkinLooks.h"
#include "common/network/config/AppPaths.h"
#include "common/utils/SkinLoader.h"
#include "support/TestPaths.h"

namespace Zentrova {
namespace test {

// The skin is read from the built application folder; whatever folder the
// test gave the program stays its folder, so users' files never land in the build.
bool UseDefaultSkin()
{
    const QString programDir = network::config::GetAppDirPath();
    network::config::OverrideAppDirPath(AppDir());
    utils::SkinLoader loader;
    QString styleSheet;
    QString failed;
    const bool loaded = loader.Load(QStringLiteral("default"), styleSheet, failed) == utils::SkinLoader::Loaded;
    network::config::OverrideAppDirPath(programDir);
    if (loaded)
        core::ui::ApplySkinLooks(styleSheet);
    return loaded;
}

} // namespace test
} // namespace Zentrova
