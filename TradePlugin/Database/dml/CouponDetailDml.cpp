/*
 * Stores the coupons of orders and deletes them by order, each call working inside whatever
 * transaction the caller has open.
 */
#include "TradePlugin/Database/dml/CouponDetailDml.h"

namespace Zentrova {
namespace database {
namespace dml {

CouponDetailDml::CouponDetailDml(const QSqlDatabase &db)
    : DMLImpl(db)
{
}

CouponDetailDml::~CouponDetailDml() = default;

QString CouponDetailDml::TableName() const
{
    return QStringLiteral("coupon_detail");
}

// Only rowid is unique: the table itself does not stop the same coupon of an order from being
// stored twice.
QString CouponDetailDml::CreateSql()
{
    return QStringLiteral(
        "CREATE TABLE IF NOT EXISTS coupon_detail(rowid INTEGER PRIMARY KEY AUTOINCREMENT,order_id INTEGER"
        ",sku_id INTEGER,coupon_price NUMERIC,coupon_type TEXT);"
        "CREATE INDEX coupondetail_skuid_index ON coupon_detail (sku_id);"
        "CREATE INDEX IF NOT EXISTS coupondetail_orderid_index ON coupon_detail (order_id)");
}

bool CouponDetailDml::DeleteByOrderId(qint64 orderId)
{
    return Exec(QStringLiteral("DELETE FROM coupon_detail WHERE order_id=?"), {orderId});
}

bool CouponDetailDml::ReplaceCoupons(const QList<utils::entity::CouponDetailEntityPtr> &coupons)
{
    // ReplaceList is not asked about an empty list, so an order without coupons does not fail its
    // save.
    return coupons.isEmpty() || ReplaceList(coupons);
}

} // namespace dml
} // namespace database
} // namespace Zentrova
