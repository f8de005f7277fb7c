/*
 * Bundles the four table classes so that they all work on one connection.
 */
#pragma once

#include "WarePlugin/Database/dml/VenderShopCategoryDml.h"
#include "WarePlugin/Database/dml/WareAttributeGroupsDml.h"
#include "WarePlugin/Database/dml/WareCategoryAttributeDml.h"
#include "WarePlugin/Database/dml/WareCategoryDml.h"

#include <QSqlDatabase>

namespace Zentrova {
namespace ware {
namespace database {

// The category database's table classes on one connection.
class CategoryTables
{
public:
    explicit CategoryTables(const QSqlDatabase &connection)
        : db(connection)
        , attributes(connection)
        , values(connection)
        , venderCats(connection)
        , groups(connection)
    {
    }

    // Copies of a QSqlDatabase share one connection, and Qt allows a connection only in the thread
    // that made it, so this object must stay in that thread.
    QSqlDatabase db;
    dml::WareCategoryDml attributes;
    dml::WareCategoryAttributeDml values;
    dml::VenderShopCategoryDml venderCats;
    dml::WareAttributeGroupsDml groups;
};

} // namespace database
} // namespace ware
} // namespace Zentrova
