#pragma once

#include "TradePlugin/Database/entity/CouponDetailEntity.h"
#include "database/dml/DMLImpl.h"

#include <QList>
#include <QString>

namespace Zentrova {
namespace database {
namespace dml {

// The coupon_detail table: the coupons of the stored orders' lines.
class CouponDetailDml : public DMLImpl<utils::entity::CouponDetailEntity>
{
public:
    explicit CouponDetailDml(const QSqlDatabase &db);
    ~CouponDetailDml() override;

    QString TableName() const override;
    // The table and its indexes, for IsTableExist; the one on order_id keeps
    // deleting an order's coupons from scanning every coupon of the shop.
    static QString CreateSql();

    bool DeleteByOrderId(qint64 orderId);
    // In the caller's transaction; stops at the first coupon that fails. No
    // coupons is success.
    bool ReplaceCoupons(const QList<utils::entity::CouponDetailEntityPtr> &coupons);
};

} // namespace dml
} // namespace database
} // namespace Zentrova
