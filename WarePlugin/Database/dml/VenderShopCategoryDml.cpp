/*
 * Stores the shop category list as a whole and reads back the rows whose status is 1.
 * ReplaceVenderCats swaps the full table content inside a savepoint, with ReplaceAll writing the
 * rows one by one. Both readers share one SELECT and differ in the container they fill.
 */
#include "WarePlugin/Database/dml/VenderShopCategoryDml.h"

namespace Zentrova {
namespace ware {
namespace database {
namespace dml {

namespace {

// Sorting by lev puts upper levels ahead of lower ones in GetVenderCats; rows of the same lev have
// no fixed order.
const char *const kSelectVenderCats =
    "select id, index_id, fid, name, is_parent, status, lev  from vender_shop_category where status=1 order by lev asc";

} // namespace

VenderShopCategoryDml::VenderShopCategoryDml(const QSqlDatabase &db)
    : DMLImpl(db)
{
}

VenderShopCategoryDml::~VenderShopCategoryDml() = default;

QString VenderShopCategoryDml::TableName() const
{
    return QStringLiteral("vender_shop_category");
}

QString VenderShopCategoryDml::CreateSql()
{
    return QStringLiteral(
        "CREATE TABLE IF NOT EXISTS vender_shop_category(id INTEGER PRIMARY KEY,index_id INTEGER"
        ",fid INTEGER,name TEXT,is_parent INTEGER,status INTEGER,lev INTEGER)");
}

// A savepoint rather than a transaction of its own, so that a caller's
// transaction still decides.
bool VenderShopCategoryDml::ReplaceVenderCats(const QList<entity::VenderShopCategoryEntityPtr> &cats)
{
    Zentrova::database::dml::SqlSavepoint savepoint(Database());
    if (!savepoint.IsActive())
        return false;
    // Release is reached only after the delete and the inserts have succeeded.
    if (!Exec(QStringLiteral("DELETE FROM vender_shop_category")) || !ReplaceAll(cats))
        return false;
    return savepoint.Release();
}

bool VenderShopCategoryDml::ReplaceAll(const QList<entity::VenderShopCategoryEntityPtr> &cats)
{
    // Starts as false, so an empty list counts as a failure and ReplaceVenderCats doesn't release
    // its DELETE. A null entry ends the loop the same way.
    bool ok = false;
    for (const entity::VenderShopCategoryEntityPtr &cat : cats) {
        QSqlQuery query = CreateQuery();
        ok = cat && PrepareReplace(query, cat.data(), false) && ExecNonQuery(query);
        if (!ok)
            return false;
    }
    return ok;
}

bool VenderShopCategoryDml::GetVenderCatsMap(QMap<qint64, entity::VenderShopCategoryEntityPtr> &cats)
{
    bool ok = false;
    const QList<entity::VenderShopCategoryEntityPtr> read = Select(QLatin1String(kSelectVenderCats), {}, &ok);
    if (!ok)
        return false;
    // Emptied only after a successful read, so on failure the caller keeps the earlier map. The
    // map is ordered by id, which gives up the query's lev order.
    cats.clear();
    for (const entity::VenderShopCategoryEntityPtr &cat : read)
        cats.insert(cat->GetId(), cat);
    return true;
}

bool VenderShopCategoryDml::GetVenderCats(QList<entity::VenderShopCategoryEntityPtr> &cats)
{
    bool ok = false;
    cats = Select(QLatin1String(kSelectVenderCats), {}, &ok);
    return ok;
}

} // namespace dml
} // namespace database
} // namespace ware
} // namespace Zentrova
