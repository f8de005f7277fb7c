/*
 * Declares the settings store that DatabaseManage opens for both files, running CheckCreateTable
 * before a caller gets it.
 */
#pragma once

#include "database/SettingsInterface.h"

#include <QSharedPointer>
#include <QSqlDatabase>

namespace Zentrova {
namespace database {

namespace dml {
class SettingItemDml;
}

// system/settings.db and users/<uid>/userconfig.db share this schema and code.
class SettingsDB : public SettingsInterface
{
    Q_OBJECT

public:
    explicit SettingsDB(const QSqlDatabase &db, QObject *parent = nullptr);
    ~SettingsDB() override;

    bool CheckCreateTable() override;
    bool SetItem(const QString &section, const QString &field, const QString &value) override;
    bool QueryItem(const QString &section, const QString &field, QString &value) override;

private:
    void UpdateSettingsDb();

    // Must stay above m_settings, which the constructor builds from it.
    QSqlDatabase m_db;
    QSharedPointer<dml::SettingItemDml> m_settings;
};

} // namespace database
} // namespace Zentrova
