#pragma once

#include <QSqlDatabase>
#include <QStringList>

namespace Zentrova {
namespace ware {
namespace database {

// Creates the category database's tables on one connection and adds the
// features column to a file older than 1.6.
class CategoryDbSchema
{
public:
    explicit CategoryDbSchema(const QSqlDatabase &db);

    bool CreateTables();

private:
    bool CreateMissingTables(bool &existed);
    void UpdateCategoryDb();
    bool UpdateDBTo1_6();

    QSqlDatabase m_db;
};

} // namespace database
} // namespace ware
} // namespace Zentrova
