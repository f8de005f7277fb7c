/*
 * Describes an order line as a set of named Qt properties, with a shared pointer type for passing
 * it around. Orders hold their lines through that pointer, so several lists can refer to one line
 * object and the last holder frees it. ConvertValue stands before the setters for values that
 * arrive in another unit.
 */
#pragma once

#include "common/utils/entity/IEntity.h"

#include <QSharedPointer>
#include <QString>

namespace Zentrova {
namespace utils {
namespace entity {

// One line of an order, an order_item row. Prices are whole cents.
class OrderItemEntity : public IEntity
{
    Q_OBJECT
    Q_PROPERTY(qint64 order_id READ GetOrderId WRITE SetOrderId)
    Q_PROPERTY(qint64 sku_id READ GetSkuId WRITE SetSkuId)
    Q_PROPERTY(qint64 ware_id READ GetWareId WRITE SetWareId)
    Q_PROPERTY(QString sku_name READ GetSkuName WRITE SetSkuName)
    Q_PROPERTY(qint64 qx_price READ GetQxPrice WRITE SetQxPrice)
    Q_PROPERTY(quint32 gift_point READ GetGiftPoint WRITE SetGiftPoint)
    Q_PROPERTY(quint32 item_total READ GetItemTotal WRITE SetItemTotal)
    Q_PROPERTY(QString product_no READ GetProductNo WRITE SetProductNo)
    Q_PROPERTY(QString outer_sku_id READ GetOuterSkuId WRITE SetOuterSkuId)
    Q_PROPERTY(QString attributes READ GetAttributes WRITE SetAttributes)

public:
    explicit OrderItemEntity(QObject *parent = nullptr);
    ~OrderItemEntity() override;

    qint64 GetOrderId() const;
    void SetOrderId(qint64 value);
    qint64 GetSkuId() const;
    void SetSkuId(qint64 value);
    qint64 GetWareId() const;
    void SetWareId(qint64 value);
    // A reference to the member, which spares a copy per read; it is good only while the line
    // exists, and SetSkuName changes the text behind it.
    const QString &GetSkuName() const;
    void SetSkuName(const QString &value);
    qint64 GetQxPrice() const;
    void SetQxPrice(qint64 value);
    quint32 GetGiftPoint() const;
    void SetGiftPoint(quint32 value);
    quint32 GetItemTotal() const;
    void SetItemTotal(quint32 value);
    const QString &GetProductNo() const;
    void SetProductNo(const QString &value);
    const QString &GetOuterSkuId() const;
    void SetOuterSkuId(const QString &value);
    // "^" separates two attributes.
    QString GetAttributes() const;
    // Two attributes arrive as "Red^L"; TailWords looks for the "^" to decide how many words to
    // take.
    void SetAttributes(const QString &value);

    QVariant ConvertValue(const QString &name, const QVariant &value) override;

private:
    qint64 m_orderId = 0;
    qint64 m_skuId = 0;
    qint64 m_wareId = 0;
    QString m_skuName;
    qint64 m_qxPrice = 0;
    // Unsigned, as is the total below: a difference that falls under zero wraps to a huge number,
    // so compare before subtracting.
    quint32 m_giftPoint = 0;
    quint32 m_itemTotal = 0;
    QString m_productNo;
    QString m_outerSkuId;
    QString m_attributes;
};

using OrderItemEntityPtr = QSharedPointer<OrderItemEntity>;

} // namespace entity
} // namespace utils
} // namespace Zentrova
