/*
 * Builds a new IniSetting over archive.ini on each call and keeps no copy of the answer, with a
 * built-in library path as the fallback.
 */
#include "common/network/config/ArchiveConfig.h"

#include "common/network/config/AppPaths.h"
#include "common/utils/IniSetting.h"

namespace Zentrova {
namespace network {
namespace config {

QString SevenZipEnginePath()
{
    utils::IniSetting ini(ConfigFilePath(QStringLiteral("archive.ini")));
    return ini.GetText(QStringLiteral("SevenZip"), QStringLiteral("enginepath"),
                       QStringLiteral("/usr/lib/p7zip/7z.so"));
}

} // namespace config
} // namespace network
} // namespace Zentrova
