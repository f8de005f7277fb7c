#pragma once

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>

// The category benches' reference store: the four category tables, each
// written through one prepared REPLACE binding every column from the
// object's member of the same name.
class BareCategoryStore
{
public:
    explicit BareCategoryStore(QSqlDatabase db);

    bool Prepare();
    bool Begin() { return m_db.transaction(); }
    // Deletes every row of the four tables.
    bool Empty();
    bool Commit() { return m_db.commit(); }
    // The rows of a piece of the full download ("category", "attributes",
    // "att_values", "groups") or of an open-platform reply ("item_cats" too).
    bool Piece(const QJsonObject &piece);

private:
    bool WriteAll(const QString &table, const QJsonArray &rows);
    bool Write(const QString &table, const QJsonObject &values);

    QSqlDatabase m_db;
    QHash<QString, QStringList> m_columns;
    QHash<QString, QSqlQuery> m_queries;
};
