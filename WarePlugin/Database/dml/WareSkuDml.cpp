/*
 * Reads and deletes the SKU rows of an item. A status of 0 marks a SKU as deleted while its row
 * remains, whereas DeleteSkus removes the rows themselves. The two id queries share ReadIds and
 * log the error text it hands back. GetSkus is built from SelectSkusSql and the entity reader, and
 * both steps are also public and static, so that other code can run the same statement and convert
 * its rows with ReadSku.
 */
#include "WarePlugin/Database/dml/WareSkuDml.h"

#include "common/utils/ZLog.h"

#include <QSqlRecord>

namespace Zentrova {
namespace ware {
namespace database {
namespace dml {

WareSkuDml::WareSkuDml(const QSqlDatabase &db)
    : DMLImpl(db)
{
}

WareSkuDml::~WareSkuDml() = default;

QString WareSkuDml::TableName() const
{
    return QStringLiteral("ware_sku");
}

QString WareSkuDml::CreateSql()
{
    // The key lets an item have one SKU per attributes text, and so just one whose text is empty.
    return QStringLiteral(
        "CREATE TABLE IF NOT EXISTS ware_sku(client_id TEXT,ware_id INTEGER,sku_id INTEGER"
        ",status INTEGER(1),attributes TEXT,stock_num INTEGER,qx_price INTEGER,cost_price INTEGER"
        ",market_price INTEGER,outer_id TEXT,created INTEGER(8),modified INTEGER(8)"
        ",primary key(client_id"
        ",attributes));CREATE INDEX waresku_clientid_index ON ware_sku (client_id);CREATE INDEX waresku_wareid_index ON ware_sku (ware_id);CREATE INDEX waresku_skuid_index ON ware_sku (sku_id);");
}

bool WareSkuDml::DeleteSkus(const QString &clientId)
{
    QSqlQuery query;
    return RunKept(query, QStringLiteral("DELETE FROM ware_sku WHERE client_id=?"), {clientId});
}

bool WareSkuDml::GetSkuIdsByWareId(qint64 wareId, QList<qint64> &ids, bool all)
{
    // Even with all set, deleted SKUs stay out; the flag merely admits rows with empty attributes.
    // Given rows (1, 'x'), (1, '') and (0, 'y') as status and attributes, all returns the first
    // two, the default the first, and GetDeletedSkuIds the third. A NULL in status fails both
    // status!=0 and status=0, so such a row appears in neither.
    const QString sql = all ? QStringLiteral(" SELECT sku_id FROM ware_sku WHERE ware_id=? AND status!=0 ")
                            : QStringLiteral(" SELECT sku_id FROM ware_sku WHERE ware_id=? AND status!=0 AND attributes!=''");
    QString error;
    if (ReadIds(sql, wareId, ids, error))
        return true;
    ZLOG_ERROR("ware", error);
    return false;
}

bool WareSkuDml::GetDeletedSkuIds(const QString &clientId, QList<qint64> &ids)
{
    QString error;
    if (ReadIds(QStringLiteral(" SELECT sku_id FROM ware_sku WHERE client_id=? AND status=0 AND attributes!=''"),
                clientId, ids, error))
        return true;
    ZLOG_ERROR("main", error);
    return false;
}

bool WareSkuDml::GetSkus(const QString &clientId, QList<entity::WareSkuEntityPtr> &skus, bool all)
{
    QSqlQuery query = CreateQuery();
    // A failure returns before anything is appended, so skus keeps its earlier content.
    if (!Run(query, SelectSkusSql(all), {clientId})) {
        ZLOG_ERROR("ware", query.lastError().text());
        return false;
    }
    while (query.next())
        skus << ReadEntity(query.record());
    return true;
}

QString WareSkuDml::SelectSkusSql(bool all)
{
    // Whoever runs this statement must bind exactly one value, and the filters should stay in step
    // with those of GetSkuIdsByWareId so that ids and entities describe the same SKUs.
    return all ? QStringLiteral(" SELECT * FROM ware_sku WHERE client_id=? AND status!=0 ")
               : QStringLiteral(" SELECT * FROM ware_sku WHERE client_id=? AND status!=0 AND attributes!=''");
}

entity::WareSkuEntityPtr WareSkuDml::ReadSku(const QSqlRecord &row)
{
    return ReadEntity(row);
}

bool WareSkuDml::ReadIds(const QString &sql, const QVariant &key, QList<qint64> &ids, QString &error)
{
    // The key is a QVariant because callers pass either a numeric ware_id or a textual client_id.
    // On success error is left alone, so the return value decides, not the text.
    QSqlQuery query = CreateQuery();
    if (!Run(query, sql, {key})) {
        error = query.lastError().text();
        return false;
    }
    while (query.next())
        ids << query.value(0).toLongLong();
    return true;
}

} // namespace dml
} // namespace database
} // namespace ware
} // namespace Zentrova
