#pragma once

#include "common/utils/ZLog.h"
#include "database/dml/KeptStatements.h"
#include "database/dml/SqlParams.h"
#include "database/dml/SqlSavepoint.h"

#include <QCoreApplication>
#include <QList>
#include <QMetaObject>
#include <QMetaProperty>
#include <QMutex>
#include <QMutexLocker>
#include <QSet>
#include <QSharedPointer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <list>

namespace Zentrova {
namespace database {
namespace dml {

// One table on one open connection. T is the row's entity type, whose Qt
// properties are named like the columns, or QString for a table that only
// runs its own statements. Every value reaches SQLite as a bound parameter.
template <typename T>
class DMLImpl
{
public:
    explicit DMLImpl(const QSqlDatabase &db)
        : m_db(db)
    {
        m_excluded.insert(QStringLiteral("objectName"));
    }

    virtual ~DMLImpl() = default;

    virtual QString TableName() const = 0;

    // Creates the table with createSql when it is missing. exists is only ever
    // set to true, so one flag can collect several checks.
    virtual bool IsTableExist(bool &exists, const QString &createSql)
    {
        QSqlQuery query = CreateQuery();
        if (!Run(query, QStringLiteral("select name from sqlite_master where type='table' and name=?"),
                 {TableName()}))
            return false;
        if (query.next()) {
            exists = true;
            return true;
        }
        return ExecSqls(createSql);
    }

    virtual QSet<QString> &ExcludedProperties() { return m_excluded; }

    QSqlQuery CreateQuery() { return QSqlQuery(m_db); }

    bool Prepare(QSqlQuery &query, const QString &sql) { return query.prepare(sql); }

    bool ExecNonQuery(QSqlQuery &query)
    {
        if (query.exec())
            return true;
        ZLOG_ERROR("trade", QCoreApplication::translate("DMLImpl", "执行SQL:%1 失败").arg(query.lastQuery()));
        return false;
    }

    // Runs the ";"-separated statements all or nothing; inside a caller's
    // transaction they become part of it.
    bool ExecSqls(const QString &script)
    {
        SqlSavepoint savepoint(m_db);
        bool ok = false;
        for (const QString &statement : script.split(QLatin1Char(';'))) {
            if (statement.trimmed().isEmpty())
                continue;
            QSqlQuery query = CreateQuery();
            ok = Prepare(query, statement) && ExecNonQuery(query);
            if (!ok)
                break;
        }
        return ok && savepoint.Release();
    }

    // The columns of T are its static properties, not those of the object's run-time class.
    void BuildColumns(QStringList &columns, QList<QVariant> &values, QStringList &placeholders,
                      QObject *entity, bool boolAsInt)
    {
        const RowShape &shape = Shape();
        columns << shape.columns;
        for (const QMetaProperty &property : shape.properties) {
            values << StoredValue(entity, property, boolAsInt);
            placeholders << QStringLiteral("?");
        }
    }

    // One prepared statement with its values bound by position.
    bool Exec(const QString &sql, const QVariantList &values = QVariantList())
    {
        QSqlQuery query = CreateQuery();
        if (!Prepare(query, sql))
            return false;
        BindValues(query, values);
        return ExecNonQuery(query);
    }

    // Writes one entity; a null value is stored as the empty text, never as NULL.
    bool Replace(T *entity)
    {
        QSqlQuery query = CreateQuery();
        const bool ok = entity && PrepareReplace(query, entity, true) && ExecNonQuery(query);
        if (!ok)
            ZLOG_ERROR("trade", QCoreApplication::translate("DMLImpl", "语句 执行失败:%1")
                                    .arg(query.lastError().text()));
        return ok;
    }

    // Replace of each entity in turn, in the caller's transaction if any;
    // what was written before a failing entity stays written. Every entity
    // of the class has the same columns, so one statement serves the list.
    bool ReplaceEach(const QList<QSharedPointer<T>> &entities)
    {
        if (entities.isEmpty())
            return true;
        const RowShape &shape = Shape();
        QSqlQuery query = CreateQuery();
        if (!PrepareRowReplace(query))
            return false;
        for (const QSharedPointer<T> &entity : entities) {
            if (!ExecRowReplace(query, shape.properties, entity.data(), true))
                return false;
        }
        return true;
    }

    // Like ReplaceEach, but null values stay NULL and an empty list is a
    // failure.
    bool ReplaceList(const QList<QSharedPointer<T>> &entities)
    {
        const RowShape &shape = Shape();
        QSqlQuery query = CreateQuery();
        if (entities.isEmpty() || !PrepareRowReplace(query))
            return false;
        bool ok = false;
        for (const QSharedPointer<T> &entity : entities) {
            if (!entity)
                return ok;
            ok = ExecRowReplace(query, shape.properties, entity.data(), false);
            if (!ok)
                return false;
        }
        return ok;
    }

    // The stored properties in the order of the columns of PrepareRowReplace.
    QList<QMetaProperty> RowProperties() { return Shape().properties; }

    // "REPLACE INTO" with every stored column for rows rows at a time, for a
    // caller that writes many rows with one statement, kept on the
    // connection; false when the class has no column.
    bool PrepareRowReplace(QSqlQuery &query, int rows = 1)
    {
        const RowShape &shape = Shape();
        return !shape.columns.isEmpty()
               && PrepareKept(query, rows == 1 ? shape.statement : ReplaceStatement(shape.columns, rows));
    }

    // One entity through a statement of PrepareRowReplace, properties those
    // of RowProperties; with nullAsEmpty a null value is stored as the empty text.
    bool ExecRowReplace(QSqlQuery &query, const QList<QMetaProperty> &properties, T *entity, bool nullAsEmpty)
    {
        if (!entity)
            return false;
        for (int i = 0; i < properties.size(); ++i) {
            const QVariant value = StoredValue(entity, properties.at(i), true);
            query.bindValue(i, nullAsEmpty && value.isNull() ? QVariant(QLatin1String("")) : value);
        }
        // A write with Replace's null handling reports where Replace does.
        return ExecLogged(query, nullAsEmpty);
    }

    // Rows of stored values, each in the order of RowProperties, through a
    // statement of PrepareRowReplace for as many rows as count values fill.
    bool ExecRowReplace(QSqlQuery &query, const QVariant *values, int count)
    {
        for (int i = 0; i < count; ++i)
            query.bindValue(i, values[i]);
        return ExecLogged(query, false);
    }

    // One entity per row, its properties set from the columns of the same name.
    QList<QSharedPointer<T>> Select(const QString &sql, const QVariantList &values = QVariantList(),
                                    bool *ok = nullptr)
    {
        QSqlQuery query = CreateQuery();
        return SelectOn(query, Prepare(query, sql), values, ok);
    }

    // Select through the statement kept for sql, for one run once per saved row.
    QList<QSharedPointer<T>> SelectKept(const QString &sql, const QVariantList &values, bool *ok = nullptr)
    {
        QSqlQuery query;
        return SelectOn(query, PrepareKept(query, sql), values, ok);
    }

    // Exec through the statement kept for sql, for a write run once per saved row.
    bool ExecKept(const QString &sql, const QVariantList &values)
    {
        QSqlQuery query;
        if (!PrepareKept(query, sql))
            return false;
        BindValues(query, values);
        return ExecNonQuery(query);
    }

    // Inserts or replaces every entity in one transaction. The entities share
    // one statement, the class's columns: when it cannot be prepared none is
    // written; the first failing execution stops and undoes all of them.
    bool Replace(const QList<QSharedPointer<T>> &entities)
    {
        SqlSavepoint savepoint(m_db);
        if (!savepoint.IsActive())
            return false;
        const RowShape &shape = Shape();
        // Every entity of the class has these columns: one statement serves the batch.
        QSqlQuery query;
        if (!PrepareKept(query, shape.statement))
            return false;
        bool ok = false;
        for (const QSharedPointer<T> &entity : entities) {
            for (int i = 0; i < shape.properties.size(); ++i)
                query.bindValue(i, StoredValue(entity.data(), shape.properties.at(i), true));
            ok = ExecNonQuery(query);
            if (!ok)
                break;
        }
        return ok && savepoint.Release();
    }

protected:
    QString ReplaceStatement(const QStringList &columns, int rows = 1)
    {
        QString row = QStringLiteral("?,").repeated(columns.size());
        row.chop(1);
        QString values = QStringLiteral("(%1),").arg(row).repeated(rows);
        values.chop(1);
        return QStringLiteral("REPLACE INTO %1 (%2) VALUES %3").arg(TableName(), columns.join(QLatin1Char(',')), values);
    }

    // The entity class's stored properties and their column names.
    void StoredProperties(QList<QMetaProperty> &properties, QStringList &columns)
    {
        const QMetaObject &meta = T::staticMetaObject;
        for (int i = 0; i < meta.propertyCount(); ++i) {
            const QString name = QString::fromLatin1(meta.property(i).name());
            if (ExcludedProperties().contains(name))
                continue;
            properties << meta.property(i);
            columns << name;
        }
    }

    QVariant StoredValue(QObject *entity, const QMetaProperty &property, bool boolAsInt)
    {
        return StoredForm(property.read(entity), boolAsInt);
    }

    // Prepares "REPLACE INTO" with the entity's columns and binds their
    // values; false when the entity has no column.
    bool PrepareReplace(QSqlQuery &query, T *entity, bool nullAsEmpty)
    {
        const RowShape &shape = Shape();
        if (shape.columns.isEmpty() || !PrepareKept(query, shape.statement))
            return false;
        for (int i = 0; i < shape.properties.size(); ++i) {
            const QVariant value = StoredValue(entity, shape.properties.at(i), true);
            query.bindValue(i, nullAsEmpty && value.isNull() ? QVariant(QLatin1String("")) : value);
        }
        return true;
    }

    // Columns without a property of their name are left out rather than
    // becoming dynamic properties.
    static QSharedPointer<T> ReadEntity(const QSqlRecord &row)
    {
        QSharedPointer<T> entity(new T);
        for (int i = 0; i < row.count(); ++i) {
            const QByteArray name = row.fieldName(i).toUtf8();
            if (T::staticMetaObject.indexOfProperty(name.constData()) >= 0)
                entity->setProperty(name.constData(), row.value(i));
        }
        return entity;
    }

    using RowReader = QSharedPointer<T> (*)(const QSqlQuery &);

    // The table classes' own statements: bound by position, failures reported
    // by the result only. A null text compares as the empty text, not as NULL.
    bool Run(QSqlQuery &query, const QString &sql, const QVariantList &values)
    {
        if (!Prepare(query, sql))
            return false;
        BindValues(query, values);
        return query.exec();
    }

    // Run on the statement kept for sql: for a write, or a read whose caller
    // finishes the query once it has read it.
    bool RunKept(QSqlQuery &query, const QString &sql, const QVariantList &values)
    {
        if (!PrepareKept(query, sql))
            return false;
        BindValues(query, values);
        return query.exec();
    }

    bool PrepareKept(QSqlQuery &query, const QString &sql) { return KeptStatements::Prepare(query, m_db, sql); }

    bool RunStatement(const QString &sql, const QVariantList &values = QVariantList())
    {
        QSqlQuery query = CreateQuery();
        return Run(query, sql, values);
    }

    // text becomes the first column of the first row when there is a row
    // (and stays untouched otherwise); true when the statement ran.
    bool ReadFirstText(const QString &sql, const QVariantList &values, QString &text)
    {
        QSqlQuery query = CreateQuery();
        if (!Run(query, sql, values))
            return false;
        if (query.next())
            text = query.value(0).toString();
        return true;
    }

    // count is 0 unless the statement returned a row.
    bool Count(const QString &sql, const QVariantList &values, int &count)
    {
        count = 0;
        QSqlQuery query = CreateQuery();
        if (!Run(query, sql, values))
            return false;
        if (query.next())
            count = query.value(0).toInt();
        return true;
    }

    // Appends one entity per row; the list keeps what it held.
    bool SelectInto(QList<QSharedPointer<T>> &list, const QString &sql, const QVariantList &values,
                    RowReader readRow)
    {
        QSqlQuery query = CreateQuery();
        if (!Run(query, sql, values))
            return false;
        while (query.next())
            list << readRow(query);
        return true;
    }

    QSqlDatabase &Database() { return m_db; }

private:
    // What every row write of a table of T needs, worked out from T's
    // properties: the same for every table of one name and set of excluded
    // properties, which a table may still change after it was made.
    struct RowShape
    {
        QString table;
        QSet<QString> excluded;
        QList<QMetaProperty> properties;
        QStringList columns;
        QString statement;
    };

    // Found under a lock, since tables are written from several threads, and
    // never changed once made; never freed, as a thread may still write while
    // the process ends. A list keeps each shape where it was made.
    const RowShape &Shape()
    {
        static QMutex *const lock = new QMutex;
        static std::list<RowShape> *const shapes = new std::list<RowShape>;
        const QString table = TableName();
        const QSet<QString> &excluded = ExcludedProperties();
        QMutexLocker locker(lock);
        for (const RowShape &shape : *shapes) {
            if (shape.table == table && shape.excluded == excluded)
                return shape;
        }
        RowShape shape{table, excluded, {}, {}, {}};
        StoredProperties(shape.properties, shape.columns);
        shape.statement = ReplaceStatement(shape.columns);
        shapes->push_back(shape);
        return shapes->back();
    }

    // The rows of a prepared select, which is finished after them.
    QList<QSharedPointer<T>> SelectOn(QSqlQuery &query, bool prepared, const QVariantList &values, bool *ok)
    {
        if (ok)
            *ok = false;
        QList<QSharedPointer<T>> list;
        if (!prepared)
            return list;
        query.setForwardOnly(true);
        BindValues(query, values);
        if (!query.exec()) {
            ZLOG_ERROR("trade", QCoreApplication::translate("DMLImpl", "执行%1失败").arg(query.lastQuery()));
            return list;
        }
        if (ok)
            *ok = true;
        while (query.next())
            list << ReadEntity(query.record());
        query.finish();
        return list;
    }

    // Replace's failures go to "trade", those of list writes to "ware".
    bool ExecLogged(QSqlQuery &query, bool asReplace)
    {
        if (ExecNonQuery(query))
            return true;
        const QString text =
            QCoreApplication::translate("DMLImpl", "语句 执行失败:%1").arg(query.lastError().text());
        if (asReplace)
            ZLOG_ERROR("trade", text);
        else
            ZLOG_ERROR("ware", text);
        return false;
    }

    QSet<QString> m_excluded;
    QSqlDatabase m_db;
};

} // namespace dml
} // namespace database
} // namespace Zentrova
