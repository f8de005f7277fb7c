/*
 * Turns JSON objects into rows of four category tables, using one statement prepared per table.
 * Prepare reads the column names from the database and fills two hashes keyed by table name, which
 * emptying and writing both depend on, so it has to run first. Piece then picks a table by the
 * member it finds, and each object ends up in Write, which binds and executes. The first statement
 * that fails stops the work with false, and nothing here undoes the rows written before it.
 */
#include "BareCategoryStore.h"

#include <QSqlRecord>

BareCategoryStore::BareCategoryStore(QSqlDatabase db)
    : m_db(db)
{
}

bool BareCategoryStore::Prepare()
{
    const QStringList tables{QStringLiteral("vender_shop_category"), QStringLiteral("ware_category"),
                             QStringLiteral("ware_category_attribute"), QStringLiteral("ware_attribute_groups")};
    for (const QString &table : tables) {
        // For a table with columns id and name the statement becomes REPLACE INTO table (id,name)
        // VALUES (?,?); names and marks must grow together, as Write binds by position.
        const QSqlRecord record = m_db.record(table);
        QStringList names;
        QStringList marks;
        for (int i = 0; i < record.count(); ++i) {
            names << record.fieldName(i);
            marks << QStringLiteral("?");
        }
        m_columns[table] = names;
        m_queries[table] = QSqlQuery(m_db);
        if (!m_queries[table].prepare(QStringLiteral("REPLACE INTO %1 (%2) VALUES (%3)")
                                          .arg(table, names.join(QLatin1Char(',')), marks.join(QLatin1Char(',')))))
            return false;
    }
    return true;
}

bool BareCategoryStore::Empty()
{
    // The tables come from the keys Prepare stored; before it has run there are none, and true is
    // returned with nothing deleted.
    for (auto it = m_columns.cbegin(); it != m_columns.cend(); ++it) {
        if (!QSqlQuery(m_db).exec(QStringLiteral("DELETE FROM %1").arg(it.key())))
            return false;
    }
    return true;
}

bool BareCategoryStore::Piece(const QJsonObject &piece)
{
    // The first member found decides and any later one is ignored. A piece with none of them
    // counts as written.
    if (piece.contains(QLatin1String("category")))
        return Write(QStringLiteral("vender_shop_category"), piece.value(QLatin1String("category")).toObject());
    if (piece.contains(QLatin1String("item_cats")))
        return WriteAll(QStringLiteral("vender_shop_category"), piece.value(QLatin1String("item_cats")).toArray());
    if (piece.contains(QLatin1String("attributes")))
        return WriteAll(QStringLiteral("ware_category"), piece.value(QLatin1String("attributes")).toArray());
    if (piece.contains(QLatin1String("att_values")))
        return WriteAll(QStringLiteral("ware_category_attribute"), piece.value(QLatin1String("att_values")).toArray());
    if (piece.contains(QLatin1String("groups")))
        return WriteAll(QStringLiteral("ware_attribute_groups"), piece.value(QLatin1String("groups")).toArray());
    return true;
}

bool BareCategoryStore::WriteAll(const QString &table, const QJsonArray &rows)
{
    for (const QJsonValue &row : rows) {
        if (!Write(table, row.toObject()))
            return false;
    }
    return true;
}

bool BareCategoryStore::Write(const QString &table, const QJsonObject &values)
{
    QSqlQuery &query = m_queries[table];
    const QStringList &names = m_columns[table];
    // Every position is bound again for each row, so no value of the previous row remains. A
    // column the object lacks gives an invalid variant, which is bound as NULL; members without a
    // column are dropped.
    for (int i = 0; i < names.size(); ++i)
        query.bindValue(i, values.value(names.at(i)).toVariant());
    return query.exec();
}
