/*
 * Holds one coupon of an order line and reshapes two values on their way in: the price from yuan
 * to whole cents, and the type from its coded text to the bare name. Both are registered as
 * special keys in the constructor, and ConvertValue has a branch for each.
 */
#include "TradePlugin/Database/entity/CouponDetailEntity.h"

#include "TradePlugin/core/MoneyCents.h"

#include <QStringList>

namespace Zentrova {
namespace utils {
namespace entity {

CouponDetailEntity::CouponDetailEntity(QObject *parent)
    : IEntity(parent)
{
    SpecialKeys() << QStringLiteral("coupon_price") << QStringLiteral("coupon_type");
}

CouponDetailEntity::~CouponDetailEntity() = default;

qint64 CouponDetailEntity::GetOrderId() const { return m_orderId; }
void CouponDetailEntity::SetOrderId(qint64 value) { m_orderId = value; }
qint64 CouponDetailEntity::GetSkuId() const { return m_skuId; }
void CouponDetailEntity::SetSkuId(qint64 value) { m_skuId = value; }
quint32 CouponDetailEntity::GetCouponPrice() const { return m_couponPrice; }
void CouponDetailEntity::SetCouponPrice(quint32 value) { m_couponPrice = value; }
QString CouponDetailEntity::GetCouponType() const { return m_couponType; }
void CouponDetailEntity::SetCouponType(const QString &value) { m_couponType = value; }

QVariant CouponDetailEntity::ConvertValue(const QString &name, const QVariant &value)
{
    if (name == QLatin1String("coupon_price"))
        return trade::CentsFromYuan(value);
    if (name == QLatin1String("coupon_type")) {
        // "41-满减" splits into 41 and 满减, and the second part is kept; text without a dash yields
        // one part and comes back whole.
        const QStringList parts = value.toString().split(QLatin1Char('-'));
        return parts.size() > 1 ? QVariant(parts.at(1)) : value;
    }
    return value;
}

} // namespace entity
} // namespace utils
} // namespace Zentrova
