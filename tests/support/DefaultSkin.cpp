#include "support/DefaultSkin.h"

#include "common/core/ui/SkinLooks.h"
#include "common/network/config/AppPaths.h"
#include "common/utils/SkinLoader.h"
#include "support/TestPaths.h"

namespace Zentrova {
namespace test {

bool UseDefaultSkin()
{
    network::config::OverrideAppDirPath(AppDir());
    utils::SkinLoader loader;
    QString styleSheet;
    QString failed;
    if (loader.Load(QStringLiteral("default"), styleSheet, failed) != utils::SkinLoader::Loaded)
        return false;
    core::ui::ApplySkinLooks(styleSheet);
    return true;
}

} // namespace test
} // namespace Zentrova
