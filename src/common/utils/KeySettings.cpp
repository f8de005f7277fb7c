/*
 * Loads the signing constant and the two AES keys from an ini file when the object is built.
 * Afterwards the getters hand out those values without touching the file again.
 */
#include "common/utils/KeySettings.h"

#include "common/network/config/AppPaths.h"
#include "common/utils/IniSetting.h"

namespace Zentrova {
namespace utils {

namespace {

const QString kGroup = QStringLiteral("service");

// Turns the ini text into bytes one per character and decodes no hex, so a 16-character key gives
// 16 bytes. Characters outside Latin-1 would not survive.
QByteArray ReadKey(IniSetting &ini, const QString &key, const char *defaultValue)
{
    return ini.GetValue(kGroup, key, QString::fromLatin1(defaultValue)).toString().toLatin1();
}

} // namespace

QString KeySettings::GetConfigFilePath()
{
    return network::config::ConfigFilePath(QStringLiteral("keys.ini"));
}

KeySettings::KeySettings()
{
    IniSetting ini(GetConfigFilePath());
    m_serviceSignConstant = ReadKey(ini, QStringLiteral("signconstant"), "{6E3B9A41-2C7D-4F58-B0E1-93D4C8A7F215}");
    m_requestAesKey = ReadKey(ini, QStringLiteral("requestaeskey"), "5d4e92acfa8ad54b");
    m_replyAesKey = ReadKey(ini, QStringLiteral("replyaeskey"), "e77371e8f74e6c05");
}

QByteArray KeySettings::GetServiceSignConstant() const
{
    return m_serviceSignConstant;
}

QByteArray KeySettings::GetRequestAesKey() const
{
    return m_requestAesKey;
}

QByteArray KeySettings::GetReplyAesKey() const
{
    return m_replyAesKey;
}

} // namespace utils
} // namespace Zentrova
