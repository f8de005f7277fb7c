/*
 * Reads and writes key/value texts in the CONFIG table over the connection given at construction.
 * Create has to succeed on a new file before the other queries can work. Version and
 * SetCurrentVersion are the same read and write applied to one fixed key.
 */
#include "database/ConfigTable.h"

#include <QSqlQuery>
#include <QVariant>

namespace Zentrova {
namespace database {

ConfigTable::ConfigTable(const QSqlDatabase &db)
    : m_db(db)
{
}

QString ConfigTable::CreateSql()
{
    // The primary key on key is what lets SetValue's REPLACE overwrite a row instead of adding a
    // second one.
    return QStringLiteral("CREATE TABLE IF NOT EXISTS CONFIG (key VARCHAR PRIMARY KEY, value VARCHAR);");
}

QString ConfigTable::VersionKey()
{
    return QStringLiteral("Version");
}

QString ConfigTable::CurrentVersion()
{
    return QStringLiteral("2.0");
}

bool ConfigTable::Create()
{
    QSqlQuery query(m_db);
    return query.exec(CreateSql());
}

QString ConfigTable::Value(const QString &key)
{
    QSqlQuery query(m_db);
    if (!query.prepare(QStringLiteral("SELECT value FROM CONFIG WHERE key=?")))
        return QString();
    query.addBindValue(key);
    // After exec the query stands before the first row, so next() must succeed before a value can
    // be read.
    if (!query.exec() || !query.next())
        return QString();
    return query.value(0).toString();
}

bool ConfigTable::SetValue(const QString &key, const QString &value)
{
    QSqlQuery query(m_db);
    if (!query.prepare(QStringLiteral("REPLACE INTO CONFIG (key, value) VALUES (:key,:value)")))
        return false;
    // Positions follow the placeholders' order in the statement: 0 is :key and 1 is :value.
    query.bindValue(0, key);
    query.bindValue(1, value);
    return query.exec();
}

float ConfigTable::Version()
{
    // "2.0" gives 2; the empty text of a missing key gives 0.
    return Value(VersionKey()).toFloat();
}

bool ConfigTable::SetCurrentVersion()
{
    return SetValue(VersionKey(), CurrentVersion());
}

} // namespace database
} // namespace Zentrova
