/*
 * Brings a database file to the current schema on a connection the caller has opened, with the
 * actual table and upgrade statements supplied from outside.
 */
#include "WarePlugin/Database/SchemaCreation.h"

#include "common/utils/ZLog.h"
#include "database/ConfigTable.h"
#include "database/SqlBatch.h"
#include "database/dml/SqlSavepoint.h"

namespace Zentrova {
namespace ware {
namespace database {

bool SchemaCreation::Run(const QSqlDatabase &db, const CreateMissing &createMissing, const Upgrade &upgrade)
{
    Zentrova::database::ConfigTable config(db);
    const bool configCreated = config.Create();
    Zentrova::database::dml::SqlSavepoint savepoint(db);
    // Without a savepoint the tables could not be made all or none, so nothing beyond CONFIG is
    // touched.
    if (!savepoint.IsActive())
        return configCreated;
    bool existed = false;
    bool ok = createMissing(existed);
    if (ok)
        ok = savepoint.Release();
    else
        savepoint.Rollback();
    // The savepoint is already closed here, so nothing the upgrade does can undo the tables just
    // created.
    if (existed)
        upgrade();
    else
        config.SetCurrentVersion();
    return ok;
}

bool SchemaCreation::RunBatch(const QSqlDatabase &db, const QStringList &statements)
{
    QStringList failures;
    const bool ok = Zentrova::database::SqlBatch::Run(db, statements, failures);
    for (const QString &failure : failures)
        ZLOG_ERROR("ware", failure);
    return ok;
}

} // namespace database
} // namespace ware
} // namespace Zentrova
