/*
 * Inserts JSON objects as table rows through one prepared statement per table. Prepare has to run
 * for a table before Insert, which looks up that table's statement and column order and binds by
 * position.
 */
#include "BareInserts.h"

#include <QSqlRecord>

BareInserts::BareInserts(QSqlDatabase db)
    : m_db(db)
{
}

bool BareInserts::Prepare(const QString &table)
{
    const QSqlRecord columns = m_db.record(table);
    QStringList names;
    QStringList marks;
    for (int i = 0; i < columns.count(); ++i) {
        names << columns.fieldName(i);
        marks << QStringLiteral("?");
    }
    QSqlQuery query(m_db);
    m_columns[table] = names;
    const bool prepared = query.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                            .arg(table, names.join(QLatin1Char(',')), marks.join(QLatin1Char(','))));
    // Stored even when preparing failed, so the caller has to heed the result.
    m_queries.insert(table, query);
    return prepared;
}

bool BareInserts::Insert(const QString &table, const QJsonObject &values, const QString &key, const QVariant &keyValue)
{
    QSqlQuery &query = m_queries[table];
    const QStringList &names = m_columns.value(table);
    // The key column takes keyValue even if the object has a member of that name; other columns
    // without a member become NULL.
    for (int i = 0; i < names.size(); ++i)
        query.bindValue(i, names.at(i) == key ? keyValue : values.value(names.at(i)).toVariant());
    return query.exec();
}
