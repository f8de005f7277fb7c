#include "shell/mainframe/HomePageSettings.h"

#include "common/network/config/AppPaths.h"
#include "common/utils/IniSetting.h"

namespace Zentrova {
namespace mainframe {

HomePageSettings::HomePageSettings()
{
    utils::IniSetting ini(GetConfigFilePath());
    m_imTipText = ini.GetValue(QStringLiteral("CommonFunction"), QStringLiteral("imtip"), QStringLiteral("橙信客服"))
                      .toString()
                      .trimmed();
}

QString HomePageSettings::GetConfigFilePath()
{
    return network::config::ConfigFilePath(QStringLiteral("homepage.ini"));
}

QString HomePageSettings::GetImTipText() const
{
    return m_imTipText;
}

} // namespace mainframe
} // namespace Zentrova
