#pragma once

#include <QHash>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

// The references' plain writing of rows: one prepared INSERT of every column
// of a table, its values bound by column name from a JSON object.
class BareInserts
{
public:
    explicit BareInserts(QSqlDatabase db);

    bool Prepare(const QString &table);
    // key names the column that gets keyValue in place of a value of values.
    bool Insert(const QString &table, const QJsonObject &values, const QString &key, const QVariant &keyValue);

private:
    QSqlDatabase m_db;
    QHash<QString, QSqlQuery> m_queries;
    QHash<QString, QStringList> m_columns;
};
