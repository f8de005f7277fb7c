#pragma once

#include <QSqlDatabase>
#include <QStringList>

#include <functional>

namespace Zentrova {
namespace ware {
namespace database {

// The creation and upgrade order shared by the goods and the category
// database: CONFIG first; then the missing tables, all or none; then a file
// that had any table is upgraded and a fresh one gets the current version.
class SchemaCreation
{
public:
    using CreateMissing = std::function<bool(bool &existed)>;
    using Upgrade = std::function<void()>;

    static bool Run(const QSqlDatabase &db, const CreateMissing &createMissing, const Upgrade &upgrade);
    // One upgrade step; its failures are logged on "ware".
    static bool RunBatch(const QSqlDatabase &db, const QStringList &statements);
};

} // namespace database
} // namespace ware
} // namespace Zentrova
