/*
 * Runs a list of statements on one connection under a single savepoint, noting each failed
 * statement in failures. The result is true when a statement succeeded and the savepoint was
 * released.
 */
#include "database/SqlBatch.h"

#include "database/dml/SqlSavepoint.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>

namespace Zentrova {
namespace database {

bool SqlBatch::Run(const QSqlDatabase &db, const QStringList &statements, QStringList &failures)
{
    if (statements.isEmpty()) {
        failures << QCoreApplication::translate("SqlBatch", "UpdateExecBatchSql 没有要执行的sql语句");
        return false;
    }
    dml::SqlSavepoint savepoint(db);
    if (!savepoint.IsActive())
        return false;
    // One success is enough: if the second of three statements fails, ok stays true, failures
    // gains one text and the other two are kept.
    bool ok = false;
    QSqlQuery query(db);
    for (const QString &statement : statements) {
        if (statement.isEmpty())
            continue;
        if (query.exec(statement))
            ok = true;
        else
            failures << QCoreApplication::translate("SqlBatch", "执行SQL:%1 失败,%2")
                            .arg(query.lastQuery(), query.lastError().text());
    }
    return ok && savepoint.Release();
}

} // namespace database
} // namespace Zentrova
