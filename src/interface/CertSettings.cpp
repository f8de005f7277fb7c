/*
 * Reads the four certificate settings from cert.ini in the constructor and hands them out
 * unchanged afterwards. An object therefore keeps the values it was built with, and a later edit
 * of the file shows only in a newly built one.
 */
#include "interface/CertSettings.h"

#include "common/network/config/AppPaths.h"
#include "common/utils/IniSetting.h"

namespace Zentrova {
namespace Interface {

namespace {

const QString kGroup = QStringLiteral("cert");

QString ReadText(utils::IniSetting &ini, const QString &key, const char *defaultValue)
{
    return ini.GetText(kGroup, key, QString::fromUtf8(defaultValue));
}

} // namespace

CertSettings::CertSettings()
{
    utils::IniSetting ini(GetConfigFilePath());
    m_pageUrl = ReadText(ini, QStringLiteral("pageurl"), "qrc:/page/cert/cert.html");
    m_installerUrl = ReadText(ini, QStringLiteral("installerurl"), "http://static.zentrova.com/securityCert/QXCert.exe");
    m_enrollUrl = ReadText(ini, QStringLiteral("enrollurl"), "http://cert.zentrova.com/enroll/toEnroll");
    // Lower-cased so that a hash typed in capitals compares equal to lower-case hex: "AB12" is
    // kept as "ab12". Hex digits are plain ASCII, so Latin-1 loses nothing.
    m_installerSha256 = ReadText(ini, QStringLiteral("installersha256"), "").toLower().toLatin1();
}

QString CertSettings::GetConfigFilePath()
{
    return network::config::ConfigFilePath(QStringLiteral("cert.ini"));
}

QString CertSettings::GetPageUrl() const
{
    return m_pageUrl;
}

QString CertSettings::GetInstallerUrl() const
{
    return m_installerUrl;
}

QString CertSettings::GetEnrollUrl() const
{
    return m_enrollUrl;
}

QByteArray CertSettings::GetInstallerSha256() const
{
    return m_installerSha256;
}

} // namespace Interface
} // namespace Zentrova
