/*
 * Opens the ini file for the requested store and passes values to it as QVariant. The typed
 * setters end in Write and the typed getters in Read, which handle a missing file object in one
 * place. Until Init has succeeded, writes return false and reads give back the default.
 */
#include "settings/CINISettingProvider.h"

#include "settings/SettingsPaths.h"

#include "common/utils/IniSetting.h"

namespace zentrova {
namespace settings {

bool CINISettingProvider::Init(int storeKind, const QString &userName)
{
    // The user name counts for the user store only; any other kind gets the application's file.
    const QString path = storeKind == USER_CONFIG_STORE ? GetUserConfigIniPath(userName) : GetAppSettingsIniPath();
    // Without its folder the file would land wherever the bare name points.
    if (path.isEmpty())
        return false;
    m_ini = new Zentrova::utils::IniSetting(path, this);
    return true;
}

bool CINISettingProvider::SetItem(const QString &section, const QString &field, float value)
{
    return Write(section, field, QVariant(value));
}

bool CINISettingProvider::SetItem(const QString &section, const QString &field, int value)
{
    return Write(section, field, QVariant(value));
}

bool CINISettingProvider::SetItem(const QString &section, const QString &field, const QString &value)
{
    return Write(section, field, QVariant(value));
}

QString CINISettingProvider::GetStrItem(const QString &section, const QString &field, const QString &defaultValue)
{
    return Read(section, field, defaultValue).toString();
}

int CINISettingProvider::GetNumItem(const QString &section, const QString &field, int defaultValue)
{
    // An entry that holds text which is no number converts to 0, not to the default.
    return Read(section, field, defaultValue).toInt();
}

float CINISettingProvider::GetFloatItem(const QString &section, const QString &field, float defaultValue)
{
    return Read(section, field, defaultValue).toFloat();
}

bool CINISettingProvider::Write(const QString &section, const QString &field, const QVariant &value)
{
    // Checked first because SetValue's outcome is not looked at; true means the value was handed
    // over.
    if (!m_ini || !m_ini->IsWritable())
        return false;
    m_ini->SetValue(section, field, value);
    return true;
}

QVariant CINISettingProvider::Read(const QString &section, const QString &field, const QVariant &defaultValue)
{
    return m_ini ? m_ini->GetValue(section, field, defaultValue) : defaultValue;
}

} // namespace settings
} // namespace zentrova
