/*
 * Answers three questions about a category's attributes: the full rows, the sale attributes as id
 * and name, and the features of attributes with a given name. GetCatAttributes builds entities
 * through Select, and the other two copy columns by position straight into the caller's container.
 * Each query is limited to one cid, the column that the table's index covers.
 */
#include "WarePlugin/Database/dml/WareCategoryDml.h"

#include "common/utils/ZLog.h"

namespace Zentrova {
namespace ware {
namespace database {
namespace dml {

WareCategoryDml::WareCategoryDml(const QSqlDatabase &db)
    : DMLImpl(db)
{
}

WareCategoryDml::~WareCategoryDml() = default;

QString WareCategoryDml::TableName() const
{
    return QStringLiteral("ware_category");
}

QString WareCategoryDml::CreateSql()
{
    // The key is aid alone, so one attribute id has one row and can belong to one category at a
    // time.
    return QStringLiteral(
        "CREATE TABLE IF NOT EXISTS ware_category(aid INTEGER PRIMARY KEY,name TEXT,cid INTEGER"
        ",is_key_prop INTEGER(1),is_sale_prop INTEGER(1),index_id INTEGER,status INTEGER"
        ",att_type INTEGER,input_type INTEGER,is_req  INTEGER,is_fet INTEGER,is_nav INTEGER"
        ",group_id INTEGER,features TEXT);CREATE INDEX warecategory_cid_index ON ware_category (cid);");
}

bool WareCategoryDml::GetCatAttributes(qint64 cid, QList<entity::WareCategoryEntityPtr> &attributes)
{
    bool ok = false;
    const QList<entity::WareCategoryEntityPtr> read =
        Select(QStringLiteral("select aid, name, cid, is_key_prop, is_sale_prop, index_id, status, input_type, is_req, "
                              "is_fet, is_nav from ware_category where cid=?"),
               {cid}, &ok);
    // A failed read keeps the caller's list, but a category without attributes succeeds and
    // empties it.
    if (ok)
        attributes = read;
    return ok;
}

bool WareCategoryDml::GetSaleAttributes(qint64 cid, QList<QPair<qint64, QString>> &attributes)
{
    QSqlQuery query = CreateQuery();
    // Both filters must hold: an attribute with att_type 4 and a status other than 1 is left out.
    // Ordering by aid gives callers the same sequence on each read.
    if (!Run(query,
             QStringLiteral("SELECT aid,name FROM ware_category WHERE cid=? AND att_type=4 and status=1 ORDER BY aid "),
             {cid})) {
        ZLOG_ERROR("ware", query.lastError().text());
        return false;
    }
    while (query.next())
        attributes << qMakePair(query.value(0).toLongLong(), query.value(1).toString());
    return true;
}

bool WareCategoryDml::GetAttributeByName(QMap<qint64, QString> &features, const QString &name, qint64 cid)
{
    // Asked once per downloaded item; the rows are read to the end, which
    // leaves the kept statement done.
    QSqlQuery query;
    if (!RunKept(query, QStringLiteral("SELECT aid, features FROM ware_category WHERE name=? AND cid=?"), {name, cid}))
        return false;
    // Several attributes of a category may share a name, hence a map and not a single text. No
    // match leaves features unchanged and still returns true, so the caller has to look in the
    // map.
    while (query.next())
        features.insert(query.value(0).toLongLong(), query.value(1).toString());
    return true;
}

} // namespace dml
} // namespace database
} // namespace ware
} // namespace Zentrova
