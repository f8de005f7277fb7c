/*
 * Maps a store kind to one of the database manager's settings databases and converts values to and
 * from text there. Writes of numbers end in the text overload, and the getters share Stored, so an
 * empty text gives the caller's default whatever the type.
 */
#include "settings/CDBSettingProvider.h"

#include "database/DatabaseManage.h"
#include "database/SettingsInterface.h"

#include <QVariant>

namespace zentrova {
namespace settings {

CDBSettingProvider::CDBSettingProvider() = default;

CDBSettingProvider::~CDBSettingProvider() = default;

bool CDBSettingProvider::Init(int storeKind, const QString &userName)
{
    Q_UNUSED(userName)
    Zentrova::database::DatabaseManage *manage = Zentrova::database::DatabaseManage::Instance();
    if (storeKind == APP_SETTINGS_STORE)
        m_db = manage->GetAppSettingsDb();
    else if (storeKind == USER_CONFIG_STORE)
        m_db = manage->GetUserConfigDb();
    return true;
}

bool CDBSettingProvider::SetItem(const QString &section, const QString &field, float value)
{
    // 1.5f goes in as "1.5", which GetFloatItem parses back with toFloat.
    return SetItem(section, field, QVariant(value).toString());
}

bool CDBSettingProvider::SetItem(const QString &section, const QString &field, int value)
{
    return SetItem(section, field, QString::number(value));
}

bool CDBSettingProvider::SetItem(const QString &section, const QString &field, const QString &value)
{
    // Without a database the write counts as failed, so CAppSettingsBase announces no change.
    return m_db && m_db->SetItem(section, field, value);
}

QString CDBSettingProvider::GetStrItem(const QString &section, const QString &field, const QString &defaultValue)
{
    const QString stored = Stored(section, field);
    return stored.isEmpty() ? defaultValue : stored;
}

int CDBSettingProvider::GetNumItem(const QString &section, const QString &field, int defaultValue)
{
    const QString stored = Stored(section, field);
    // The default stands in for empty text only: a stored "abc" is no number, so toInt gives 0.
    return stored.isEmpty() ? defaultValue : stored.toInt();
}

float CDBSettingProvider::GetFloatItem(const QString &section, const QString &field, float defaultValue)
{
    const QString stored = Stored(section, field);
    return stored.isEmpty() ? defaultValue : stored.toFloat();
}

QString CDBSettingProvider::Stored(const QString &section, const QString &field)
{
    // Stays empty without a database, which the getters turn into the default.
    QString value;
    if (m_db)
        m_db->QueryItem(section, field, value);
    return value;
}

} // namespace settings
} // namespace zentrova
