/*
 * Reads the attribute groups of one category and holds the SQL that creates their table.
 * GetAttributeGroups runs one bound query through the DMLImpl helpers and copies the columns by
 * position into ATT_GROUP_INFO records. The class adds no fields to its base, so the result
 * travels in the caller's map.
 */
#include "WarePlugin/Database/dml/WareAttributeGroupsDml.h"

#include "common/utils/ZLog.h"

namespace Zentrova {
namespace ware {
namespace database {
namespace dml {

WareAttributeGroupsDml::WareAttributeGroupsDml(const QSqlDatabase &db)
    : DMLImpl(db)
{
}

WareAttributeGroupsDml::~WareAttributeGroupsDml() = default;

QString WareAttributeGroupsDml::TableName() const
{
    return QStringLiteral("ware_attribute_groups");
}

QString WareAttributeGroupsDml::CreateSql()
{
    // CREATE INDEX has no IF NOT EXISTS, so it fails where the index already exists, although the
    // table part would pass.
    return QStringLiteral(
        "CREATE TABLE IF NOT EXISTS ware_attribute_groups(group_id INTEGER PRIMARY KEY,cid INTEGER"
        ",name TEXT,status INTEGER"
        ",index_id INTEGER);CREATE INDEX wareattributegroups_cid_index ON ware_attribute_groups (cid);");
}

bool WareAttributeGroupsDml::GetAttributeGroups(qint64 cid, QMap<qint64, ATT_GROUP_INFO> &groups)
{
    QSqlQuery query = CreateQuery();
    if (!Run(query,
             QStringLiteral("SELECT group_id, cid, name, status, index_id From ware_attribute_groups WHERE cid=? "
                            "ORDER BY index_id"),
             {cid})) {
        ZLOG_ERROR("ware", query.lastError().text());
        return false;
    }
    while (query.next()) {
        ATT_GROUP_INFO group;
        // The column may hold a wider id; the group keeps its low 32 bits.
        group.group_id = qint32(query.value(0).toLongLong());
        group.cid = query.value(1).toLongLong();
        group.name = query.value(2).toString();
        group.status = qint16(query.value(3).toInt());
        group.index_id = query.value(4).toLongLong();
        // The key is the narrowed id: 4294967301 is filed under 5 and replaces a group already
        // there. The map iterates by this key, so the query's order survives in index_id alone.
        groups.insert(qint64(group.group_id), group);
    }
    return true;
}

} // namespace dml
} // namespace database
} // namespace ware
} // namespace Zentrova
