/*
 * Defines the seller_category table and reads it in one pass into a list for display order and a
 * map for looking up names by cid. The query plumbing comes from DMLImpl; the row mapping is
 * written out here by column position.
 */
#include "WarePlugin/Database/dml/SellerCatsDml.h"

#include "common/utils/ZLog.h"

namespace Zentrova {
namespace ware {
namespace database {
namespace dml {

SellerCatsDml::SellerCatsDml(const QSqlDatabase &db)
    : DMLImpl(db)
{
}

SellerCatsDml::~SellerCatsDml() = default;

QString SellerCatsDml::TableName() const
{
    return QStringLiteral("seller_category");
}

QString SellerCatsDml::CreateSql()
{
    return QStringLiteral(
        "CREATE TABLE IF NOT EXISTS seller_category(cid INTEGER PRIMARY KEY,parent_id INTEGER,name TEXT"
        ",index_id INTEGER,is_parent INTEGER(1),is_open INTEGER(1),is_home_show INTEGER(1))");
}

bool SellerCatsDml::GetSellerCats(QList<entity::SellerCatsEntityPtr> &cats, QMap<qint64, QString> &names)
{
    QSqlQuery query = CreateQuery();
    // The positions read below follow this SELECT and not the table definition: index_id is fourth
    // in the table but last here, at 6. Keep both in step when adding a column.
    if (!Run(query,
             QStringLiteral("select cid,parent_id,name,is_parent,is_open,is_home_show,index_id from seller_category "
                            "order by parent_id asc,index_id asc"),
             {})) {
        // A failed query returns before either output is touched.
        ZLOG_ERROR("ware", query.lastError().text());
        return false;
    }
    while (query.next()) {
        entity::SellerCatsEntityPtr cat(new entity::SellerCatsEntity);
        cat->SetCid(query.value(0).toLongLong());
        cat->SetParentId(query.value(1).toLongLong());
        cat->SetName(query.value(2).toString());
        cat->SetIsParent(query.value(3).toBool());
        cat->SetIsOpen(query.value(4).toBool());
        cat->SetIsHomeShow(query.value(5).toBool());
        cat->SetIndexId(query.value(6).toInt());
        cats << cat;
        names.insert(cat->GetCid(), cat->GetName());
    }
    return true;
}

} // namespace dml
} // namespace database
} // namespace ware
} // namespace Zentrova
