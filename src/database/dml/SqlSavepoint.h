#pragma once

#include "database/dml/KeptStatements.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

namespace Zentrova {
namespace database {
namespace dml {

// A savepoint instead of BEGIN/COMMIT: outside a transaction it opens and
// commits one; inside a caller's transaction it stays part of it, so the
// caller's commit or rollback decides and is never ended here.
class SqlSavepoint
{
public:
    explicit SqlSavepoint(const QSqlDatabase &db)
        : m_db(db)
    {
        m_active = Run(QStringLiteral("SAVEPOINT dml"));
    }

    ~SqlSavepoint()
    {
        Rollback();
    }

    bool IsActive() const { return m_active; }

    // Keeps the work; false when it could not be committed (it is then undone).
    bool Release()
    {
        if (!m_active)
            return false;
        if (Run(QStringLiteral("RELEASE dml"))) {
            m_active = false;
            return true;
        }
        Rollback();
        return false;
    }

    void Rollback()
    {
        if (!m_active)
            return;
        Run(QStringLiteral("ROLLBACK TO dml"));
        Run(QStringLiteral("RELEASE dml"));
        m_active = false;
    }

private:
    SqlSavepoint(const SqlSavepoint &) = delete;
    SqlSavepoint &operator=(const SqlSavepoint &) = delete;

    // A save opens and releases a savepoint for every row: the statements are kept.
    bool Run(const QString &sql)
    {
        QSqlQuery query;
        return KeptStatements::Prepare(query, m_db, sql) && query.exec();
    }

    QSqlDatabase m_db;
    bool m_active = false;
};

} // namespace dml
} // namespace database
} // namespace Zentrova
