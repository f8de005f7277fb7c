#pragma once

#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlResult>
#include <QString>
#include <QVariant>

namespace Zentrova {
namespace database {
namespace dml {

// Statements that run once per saved row, prepared once per connection and
// kept for the next call with the same text: preparing one took about as
// long as running it. Only for statements that are done when exec returns
// (writes) or that the caller finishes: a kept SELECT left on a row would
// hold its read snapshot, and the next write would then fail at once
// instead of waiting for the lock.
class KeptStatements
{
public:
    // query shares the statement kept for sql on db's connection in this
    // thread, prepared now when there is none or the connection was closed
    // or replaced since.
    static bool Prepare(QSqlQuery &query, const QSqlDatabase &db, const QString &sql)
    {
        thread_local QHash<QString, QHash<QString, QSqlQuery>> kept;
        QHash<QString, QSqlQuery> &statements = kept[db.connectionName()];
        const auto found = statements.constFind(sql);
        if (found != statements.constEnd() && IsUsable(found.value())) {
            query = found.value();
            return true;
        }
        query = QSqlQuery(db);
        if (!query.prepare(sql)) {
            statements.remove(sql);
            return false;
        }
        statements.insert(sql, query);
        return true;
    }

private:
    // Closing a connection, or removing it (its driver closes it), finalizes
    // its statements; one kept from a connection of the same name before is
    // thus never handed out.
    static bool IsUsable(const QSqlQuery &statement)
    {
        const QSqlResult *result = statement.result();
        if (!result)
            return false;
        const QVariant handle = result->handle();
        return handle.isValid() && *static_cast<void *const *>(handle.constData()) != nullptr;
    }
};

} // namespace dml
} // namespace database
} // namespace Zentrova
