/*
 * Writes the cap into the configuration file found after switching the app directory, then drops
 * the shared NetworkConfig so that a new one is made. Success means the new one reports the cap in
 * bytes: 8 gives 8388608.
 */
#include "support/InflationCap.h"

#include "common/network/config/AppPaths.h"
#include "common/network/config/NetworkConfig.h"
#include "common/utils/IniSetting.h"

namespace Zentrova {
namespace test {

bool UseInflationCap(const QString &appDir, int mebibytes)
{
    network::config::OverrideAppDirPath(appDir);
    const QString path = network::config::NetworkConfig::GetConfigFilePath();
    if (path.isEmpty())
        return false;
    utils::IniSetting(path).SetValue(QStringLiteral("http"), QStringLiteral("maxinflatedmib"), mebibytes);
    network::config::NetworkConfig::DestroyInstance();
    return network::config::NetworkConfig::Instance()->GetMaxInflatedBytes() == qint64(mebibytes) * 1024 * 1024;
}

} // namespace test
} // namespace Zentrova
