/*
 * Hands typed reads and writes of section/field entries to one provider, picked at initialisation.
 * Init opens the provider and then calls ReadSettings, so that a subclass fills its cache from an
 * open store. Until that has succeeded, reads return the caller's default and writes return false.
 */
#include "settings/CAppSettingsBase.h"

#include "settings/CDBSettingProvider.h"
#include "settings/CINISettingProvider.h"

namespace zentrova {
namespace settings {

CAppSettingsBase::CAppSettingsBase() = default;

// Defined here, where ISettingProvider is complete, because the unique_ptr in the class must be
// able to delete it.
CAppSettingsBase::~CAppSettingsBase() = default;

bool CAppSettingsBase::InitAppSettings(enumProviderType type, const QString &name)
{
    return Init(type, name, ISettingProvider::APP_SETTINGS_STORE);
}

bool CAppSettingsBase::InitUserConfig(enumProviderType type, const QString &userName)
{
    return Init(type, userName, ISettingProvider::USER_CONFIG_STORE);
}

bool CAppSettingsBase::Init(enumProviderType type, const QString &name, int storeKind)
{
    if (m_initialised)
        return true;
    // Set before ReadSettings runs, since a subclass may look up its user through Name() while
    // loading.
    m_name = name;
    if (type == PROVIDER_INI)
        m_provider.reset(new CINISettingProvider);
    else if (type == PROVIDER_DB)
        m_provider.reset(new CDBSettingProvider);
    else
        return false;

    // The database provider's user is the one the database manager was given.
    const bool perUserFile = storeKind == ISettingProvider::USER_CONFIG_STORE && type == PROVIDER_INI;
    if (!m_provider->Init(storeKind, perUserFile ? name : QString())) {
        // Without a provider and with the flag still false, a later call can try again, also with
        // another type.
        m_provider.reset();
        return false;
    }
    m_initialised = true;
    ReadSettings();
    return true;
}

bool CAppSettingsBase::UnInit()
{
    // Closes nothing: the provider and the flag stay, so a later initialisation still returns true
    // without reopening.
    return true;
}

bool CAppSettingsBase::SetItem(const QString &section, const QString &field, float value)
{
    return Announce(section, field, m_provider && m_provider->SetItem(section, field, value));
}

bool CAppSettingsBase::SetItem(const QString &section, const QString &field, int value)
{
    return Announce(section, field, m_provider && m_provider->SetItem(section, field, value));
}

bool CAppSettingsBase::SetItem(const QString &section, const QString &field, const QString &value)
{
    return Announce(section, field, StoreItem(section, field, value));
}

QString CAppSettingsBase::GetStrItem(const QString &section, const QString &field, const QString &defaultValue)
{
    return m_provider ? m_provider->GetStrItem(section, field, defaultValue) : defaultValue;
}

int CAppSettingsBase::GetNumItem(const QString &section, const QString &field, int defaultValue)
{
    return m_provider ? m_provider->GetNumItem(section, field, defaultValue) : defaultValue;
}

float CAppSettingsBase::GetFloatItem(const QString &section, const QString &field, float defaultValue)
{
    return m_provider ? m_provider->GetFloatItem(section, field, defaultValue) : defaultValue;
}

void CAppSettingsBase::ReadSettings()
{
}

bool CAppSettingsBase::StoreItem(const QString &section, const QString &field, const QString &value)
{
    return m_provider && m_provider->SetItem(section, field, value);
}

const QString &CAppSettingsBase::Name() const
{
    return m_name;
}

// Directly connected slots run before the setter returns; SettingValue has cached the new value by
// then, so they already read it from the getters.
bool CAppSettingsBase::Announce(const QString &section, const QString &field, bool written)
{
    if (written)
        emit signalSettingsChanged(section, field);
    return written;
}

} // namespace settings
} // namespace zentrova
