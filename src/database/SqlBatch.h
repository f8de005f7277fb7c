#pragma once

#include <QSqlDatabase>
#include <QStringList>

namespace Zentrova {
namespace database {

// Runs upgrade statements in one transaction. A failing statement does not
// stop the others; the batch is kept when at least one succeeded.
class SqlBatch
{
public:
    // failures receives one text per problem, for the caller's log.
    static bool Run(const QSqlDatabase &db, const QStringList &statements, QStringList &failures);
};

} // namespace database
} // namespace Zentrova
