/*
 * Reads the home page's texts and addresses from an ini file once, in the constructor, and hands
 * out the stored copies through getters. A later change to the file shows only in an object
 * created afterwards.
 */
#include "shell/mainframe/HomePageSettings.h"

#include "common/network/config/AppPaths.h"
#include "common/utils/IniSetting.h"

namespace Zentrova {
namespace mainframe {

HomePageSettings::HomePageSettings()
{
    utils::IniSetting ini(GetConfigFilePath());
    // Of the five values, this is the only one looked up along with a text of its own.
    m_imTipText = ini.GetText(QStringLiteral("CommonFunction"), QStringLiteral("imtip"), QStringLiteral("橙信客服"));
    const QString group = QStringLiteral("InstantMessaging");
    m_imProgramPath = ini.GetText(group, QStringLiteral("program"));
    m_webChatUrl = ini.GetText(group, QStringLiteral("webchaturl"));
    const QString codes = QStringLiteral("QRCodes");
    m_subscribeCodeAddress = ini.GetText(codes, QStringLiteral("subscribe"));
    m_mobileCodeAddress = ini.GetText(codes, QStringLiteral("mobile"));
}

QString HomePageSettings::GetConfigFilePath()
{
    // The constructor calls this before any value is read, so it must not depend on them.
    return network::config::ConfigFilePath(QStringLiteral("homepage.ini"));
}

QString HomePageSettings::GetImTipText() const
{
    return m_imTipText;
}

QString HomePageSettings::GetImProgramPath() const
{
    return m_imProgramPath;
}

QString HomePageSettings::GetWebChatUrl() const
{
    return m_webChatUrl;
}

QString HomePageSettings::GetSubscribeCodeAddress() const
{
    return m_subscribeCodeAddress;
}

QString HomePageSettings::GetMobileCodeAddress() const
{
    return m_mobileCodeAddress;
}

} // namespace mainframe
} // namespace Zentrova
