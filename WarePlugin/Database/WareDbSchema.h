#pragma once

#include <QSqlDatabase>
#include <QStringList>

namespace Zentrova {
namespace ware {
namespace database {

// Creates the goods database's tables on one connection and brings a file
// of an older version up to the current one.
class WareDbSchema
{
public:
    explicit WareDbSchema(const QSqlDatabase &db);

    // A fresh file gets every table and the current version; a file that
    // had any table is upgraded by its stored version.
    bool CreateTables();

private:
    bool CreateMissingTables(bool &existed);
    void UpgradeSchema();

    QSqlDatabase m_db;
};

} // namespace database
} // namespace ware
} // namespace Zentrova
