#pragma once

#include <QSqlDatabase>
#include <QString>

namespace Zentrova {
namespace database {

// The CONFIG key/value table that every database file keeps; its key
// "Version" drives the schema upgrades.
class ConfigTable
{
public:
    explicit ConfigTable(const QSqlDatabase &db);

    static QString CreateSql();
    static QString VersionKey();
    // The schema version every file is brought to.
    static QString CurrentVersion();

    bool Create();
    // Empty when the key is missing or the query fails.
    QString Value(const QString &key);
    bool SetValue(const QString &key, const QString &value);
    // "Version" as a single-precision number; 0 when missing or unreadable.
    float Version();
    bool SetCurrentVersion();

private:
    QSqlDatabase m_db;
};

} // namespace database
} // namespace Zentrova
