/*
 * Bundles the goods tables so that work touching several of them shares one database session.
 * Copies of a QSqlDatabase refer to the same underlying connection, so handing it to db and to the
 * six table objects opens nothing new.
 */
#pragma once

#include "WarePlugin/Database/dml/SellerCatsDml.h"
#include "WarePlugin/Database/dml/WareDataDml.h"
#include "WarePlugin/Database/dml/WareExtDml.h"
#include "WarePlugin/Database/dml/WareImgDml.h"
#include "WarePlugin/Database/dml/WareRedDml.h"
#include "WarePlugin/Database/dml/WareSkuDml.h"

#include <QSqlDatabase>

namespace Zentrova {
namespace ware {
namespace database {

// The goods database's table classes on one connection.
class WareTables
{
public:
    explicit WareTables(const QSqlDatabase &connection)
        : db(connection)
        , wares(connection)
        , exts(connection)
        , skus(connection)
        , comments(connection)
        , sellerCats(connection)
        , images(connection)
    {
    }

    // A transaction begun through this handle also covers statements that the table objects run on
    // the connection.
    QSqlDatabase db;
    dml::WareDataDml wares;
    dml::WareExtDml exts;
    dml::WareSkuDml skus;
    dml::WareRedDml comments;
    dml::SellerCatsDml sellerCats;
    dml::WareImgDml images;
};

} // namespace database
} // namespace ware
} // namespace Zentrova
