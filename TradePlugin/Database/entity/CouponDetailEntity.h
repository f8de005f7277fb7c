#pragma once

#include "common/utils/entity/IEntity.h"

#include <QSharedPointer>
#include <QString>

namespace Zentrova {
namespace utils {
namespace entity {

// One coupon of an order line, a coupon_detail row; the price in whole cents.
class CouponDetailEntity : public IEntity
{
    Q_OBJECT
    Q_PROPERTY(qint64 order_id READ GetOrderId WRITE SetOrderId)
    Q_PROPERTY(qint64 sku_id READ GetSkuId WRITE SetSkuId)
    Q_PROPERTY(quint32 coupon_price READ GetCouponPrice WRITE SetCouponPrice)
    Q_PROPERTY(QString coupon_type READ GetCouponType WRITE SetCouponType)

public:
    explicit CouponDetailEntity(QObject *parent = nullptr);
    ~CouponDetailEntity() override;

    qint64 GetOrderId() const;
    void SetOrderId(qint64 value);
    qint64 GetSkuId() const;
    void SetSkuId(qint64 value);
    quint32 GetCouponPrice() const;
    void SetCouponPrice(quint32 value);
    QString GetCouponType() const;
    void SetCouponType(const QString &value);

    // The platform writes a coupon type as "code-name"; the record keeps the name.
    QVariant ConvertValue(const QString &name, const QVariant &value) override;

private:
    qint64 m_orderId = 0;
    qint64 m_skuId = 0;
    quint32 m_couponPrice = 0;
    QString m_couponType;
};

using CouponDetailEntityPtr = QSharedPointer<CouponDetailEntity>;

} // namespace entity
} // namespace utils
} // namespace Zentrova
