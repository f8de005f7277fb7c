/*
 * Stores settings as values found by section and field, in one SQLite table beside a version
 * record. CheckCreateTable comes first; SetItem and QueryItem then pass straight to the table
 * object.
 */
#include "database/SettingsDB.h"

#include "database/ConfigTable.h"
#include "database/dml/SettingItemDml.h"

namespace Zentrova {
namespace database {

SettingsDB::SettingsDB(const QSqlDatabase &db, QObject *parent)
    : SettingsInterface(parent)
    , m_db(db)
    , m_settings(new dml::SettingItemDml(m_db))
{
}

SettingsDB::~SettingsDB()
{
    // Let go while m_db still holds the connection.
    m_settings.reset();
}

bool SettingsDB::CheckCreateTable()
{
    const bool configCreated = ConfigTable(m_db).Create();
    if (!m_db.transaction())
        return configCreated;
    bool existed = false;
    bool ok = m_settings->IsTableExist(existed, dml::SettingItemDml::CreateSql());
    if (ok)
        ok = m_db.commit();
    else
        m_db.rollback();
    if (existed)
        UpdateSettingsDb();
    else
        ConfigTable(m_db).SetCurrentVersion();
    return ok;
}

bool SettingsDB::SetItem(const QString &section, const QString &field, const QString &value)
{
    return m_settings->SetItem(section, field, value);
}

bool SettingsDB::QueryItem(const QString &section, const QString &field, QString &value)
{
    return m_settings->QueryItem(section, field, value);
}

// Every version has the same schema; only the recorded version moves on.
void SettingsDB::UpdateSettingsDb()
{
    ConfigTable config(m_db);
    // A file at 1.2 is stamped with the current version; one at 1.3 or later is left untouched,
    // which spares a write on each start.
    if (config.Version() < 1.3f)
        config.SetCurrentVersion();
}

} // namespace database
} // namespace Zentrova
