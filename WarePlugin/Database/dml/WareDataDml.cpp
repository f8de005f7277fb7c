/*
 * Finds, edits and deletes rows of ware_data, the main record of an item. The local client_id is
 * the key, and FindWareByWareId translates a ware_id into it. The description is read and written
 * separately by client_id. The constructor tells the base class which entity properties have no
 * column here. Extension texts, pictures and SKUs sit in other tables under the same client_id and
 * are not touched by this class.
 */
#include "WarePlugin/Database/dml/WareDataDml.h"

#include "common/utils/ZLog.h"

#include <QCoreApplication>

namespace Zentrova {
namespace ware {
namespace database {
namespace dml {

WareDataDml::WareDataDml(const QSqlDatabase &db)
    : DMLImpl(db)
{
    // Transient properties and the extension texts, which live in ware_ext.
    ExcludedProperties() << QStringLiteral("cubage") << QStringLiteral("skus") << QStringLiteral("producter")
                         << QStringLiteral("wrap") << QStringLiteral("pack_listing") << QStringLiteral("service")
                         << QStringLiteral("sku_alias") << QStringLiteral("ware_attribute");
}

WareDataDml::~WareDataDml() = default;

QString WareDataDml::TableName() const
{
    return QStringLiteral("ware_data");
}

QString WareDataDml::CreateSql()
{
    // The ware_id is indexed but not unique, so the table itself accepts two items with the same
    // one. A row inserted without upload_status gets -1.
    return QStringLiteral(
        "CREATE TABLE IF NOT EXISTS ware_data(client_id TEXT PRIMARY KEY ,ware_id INTEGER,spu_id INTEGER"
        ",cid INTEGER,brand_id INTEGER DEFAULT 0,shop_categorys TEXT,title TEXT,ad_content TEXT"
        ",upc_code TEXT,ware_status INTEGER,item_num TEXT,length INTEGER,wide INTEGER,high INTEGER"
        ",weight REAL,cost_price INTEGER,market_price INTEGER,qx_price  INTEGER,desc BLOB,logo TEXT"
        ",stock_num INTEGER,property_alias TEXT,attributes TEXT,input_pids TEXT,input_strs TEXT"
        ",created INTEGER(8),modified INTEGER(8),outer_id TEXT,status INTEGER(1),transport_id INTEGER"
        ",online_time INTEGER(8),offline_time INTEGER(8),is_pay_first INTEGER(1)"
        ",is_shelf_life INTEGER(1),is_imported INTEGER(1),is_can_vat  INTEGER(1)"
        ",is_special_wet INTEGER(1),is_appliances_card INTEGER(1),is_health_product INTEGER(1)"
        ",is_serial_no INTEGER(1),shelf_life_days INTEGER,ware_big_small_model INTEGER"
        ",ware_pack_type INTEGER,min_qxprice INTEGER,max_qxprice INTEGER,template_name TEXT"
        ",error_msg TEXT,upload_status INTEGER DEFAULT -1"
        ",is_wareinfo_complete INTEGER(1));CREATE INDEX waredata_wareid_index ON ware_data (ware_id);");
}

bool WareDataDml::FindWareByWareId(qint64 wareId, QString &clientId, int &wareStatus, QString &shopCategorys)
{
    // These two outputs are reset before any check, so a miss yields an empty id and status -1.
    // shopCategorys is written only when a row is found and otherwise keeps its old text.
    clientId.clear();
    wareStatus = -1;
    if (wareId <= 0)
        return false;
    QSqlQuery query;
    if (!RunKept(query, QStringLiteral("SELECT client_id,ware_status,shop_categorys From ware_data WHERE ware_id=?"),
                 {wareId})) {
        ZLOG_ERROR("ware", QCoreApplication::translate("WareDataDml", "执行SQL语句 %1 出错 ").arg(query.lastQuery()));
        return false;
    }
    // Just the first matching row is used. A NULL ware_status reads as 0, which stays distinct
    // from the -1 of a miss.
    const bool found = query.next();
    if (found) {
        clientId = query.value(0).toString();
        wareStatus = query.value(1).toInt();
        shopCategorys = query.value(2).toString();
    }
    // The kept statement must not hold its read snapshot into the save that follows.
    query.finish();
    return found;
}

bool WareDataDml::GetDesc(const QString &clientId, QString &desc)
{
    return ReadFirstText(QStringLiteral("SELECT desc FROM ware_data where client_id=?"), {clientId}, desc);
}

bool WareDataDml::SetDesc(const QString &clientId, const QString &desc)
{
    // An UPDATE creates no row, so the item must have been saved before its description can be
    // stored.
    return Exec(QStringLiteral("UPDATE ware_data SET desc=? WHERE client_id=?"), {desc, clientId});
}

bool WareDataDml::DeleteWare(const QString &clientId)
{
    // Run WareImgDml::DeleteWareImages before this: it reads the logo from this row to find the
    // local file, and afterwards that name is gone.
    return Exec(QStringLiteral("DELETE FROM ware_data WHERE client_id=?"), {clientId});
}

} // namespace dml
} // namespace database
} // namespace ware
} // namespace Zentrova
