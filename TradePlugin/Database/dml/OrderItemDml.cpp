/*
 * Stores and removes the goods lines of orders in one table. Replacing an order's lines takes two
 * steps, DeleteByOrderId and then ReplaceItems, because a write alone adds rows beside the old
 * ones. The caller's transaction should span both, or a failure in between leaves the order
 * without lines.
 */
#include "TradePlugin/Database/dml/OrderItemDml.h"

#include "common/utils/ZLog.h"

#include <QCoreApplication>

namespace Zentrova {
namespace database {
namespace dml {

OrderItemDml::OrderItemDml(const QSqlDatabase &db)
    : DMLImpl(db)
{
}

OrderItemDml::~OrderItemDml() = default;

QString OrderItemDml::TableName() const
{
    return QStringLiteral("order_item");
}

QString OrderItemDml::CreateSql()
{
    return QStringLiteral(
        "CREATE TABLE IF NOT EXISTS order_item(rowid INTEGER PRIMARY KEY AUTOINCREMENT,order_id INTEGER"
        ",sku_id INTEGER,sku_name TEXT,qx_price NUMERIC,gift_point INTEGER,ware_id INTEGER,item_total INTEGER"
        ",outer_sku_id TEXT(50),attributes TEXT,product_no TEXT);"
        "CREATE INDEX orderitem_skuid_index ON order_item (sku_id);"
        "CREATE INDEX IF NOT EXISTS orderitem_orderid_index ON order_item (order_id)");
}

bool OrderItemDml::DeleteByOrderId(qint64 orderId)
{
    return Exec(QStringLiteral("DELETE FROM order_item WHERE order_id=?"), {orderId});
}

bool OrderItemDml::ReplaceItems(const QList<utils::entity::OrderItemEntityPtr> &items)
{
    // The empty check comes first, so an order without lines never reaches ReplaceList and logs no
    // error.
    if (items.isEmpty() || ReplaceList(items))
        return true;
    ZLOG_ERROR("trade", QCoreApplication::translate("OrderItemDml", "添加订单条目失败：数据库操作失败！"));
    return false;
}

} // namespace dml
} // namespace database
} // namespace Zentrova
