/*
 * Stores the values of one order line and turns its price from yuan into cents. The setters store
 * what they get, so the change of unit happens in ConvertValue alone. A price that is already in
 * cents belongs in SetQxPrice directly.
 */
#include "TradePlugin/Database/entity/OrderItemEntity.h"

#include "TradePlugin/core/MoneyCents.h"

namespace Zentrova {
namespace utils {
namespace entity {

OrderItemEntity::OrderItemEntity(QObject *parent)
    : IEntity(parent)
{
    // The same spelling as the property in the header and the test in ConvertValue; rename all
    // three together, or the price is no longer matched.
    SpecialKeys() << QStringLiteral("qx_price");
}

OrderItemEntity::~OrderItemEntity() = default;

qint64 OrderItemEntity::GetOrderId() const { return m_orderId; }
void OrderItemEntity::SetOrderId(qint64 value) { m_orderId = value; }
qint64 OrderItemEntity::GetSkuId() const { return m_skuId; }
void OrderItemEntity::SetSkuId(qint64 value) { m_skuId = value; }
qint64 OrderItemEntity::GetWareId() const { return m_wareId; }
void OrderItemEntity::SetWareId(qint64 value) { m_wareId = value; }
const QString &OrderItemEntity::GetSkuName() const { return m_skuName; }
void OrderItemEntity::SetSkuName(const QString &value) { m_skuName = value; }
qint64 OrderItemEntity::GetQxPrice() const { return m_qxPrice; }
void OrderItemEntity::SetQxPrice(qint64 value) { m_qxPrice = value; }
quint32 OrderItemEntity::GetGiftPoint() const { return m_giftPoint; }
void OrderItemEntity::SetGiftPoint(quint32 value) { m_giftPoint = value; }
quint32 OrderItemEntity::GetItemTotal() const { return m_itemTotal; }
void OrderItemEntity::SetItemTotal(quint32 value) { m_itemTotal = value; }
const QString &OrderItemEntity::GetProductNo() const { return m_productNo; }
void OrderItemEntity::SetProductNo(const QString &value) { m_productNo = value; }
const QString &OrderItemEntity::GetOuterSkuId() const { return m_outerSkuId; }
void OrderItemEntity::SetOuterSkuId(const QString &value) { m_outerSkuId = value; }
QString OrderItemEntity::GetAttributes() const { return m_attributes; }
void OrderItemEntity::SetAttributes(const QString &value) { m_attributes = value; }

QVariant OrderItemEntity::ConvertValue(const QString &name, const QVariant &value)
{
    // A price of 12.34 yuan becomes 1234. Passing that result through again would scale it a
    // second time, to 123400, so convert a value once.
    if (name == QLatin1String("qx_price"))
        return trade::CentsFromYuan(value);
    return value;
}

} // namespace entity
} // namespace utils
} // namespace Zentrova
