/*
 * Describes a SKU row as a QObject whose properties bear the column names, so a value can be read
 * or written by name through Qt's meta-object as well as by the typed accessors. The values live
 * in one nested struct, since a QObject itself cannot be copied.
 */
#pragma once

#include "common/utils/entity/IEntity.h"

#include <QDateTime>
#include <QSharedPointer>
#include <QString>

namespace Zentrova {
namespace ware {
namespace entity {

// One SKU of an item, a ware_sku row.
class WareSkuEntity : public utils::entity::IEntity
{
    Q_OBJECT
    Q_PROPERTY(QString client_id READ GetClientId WRITE SetClientId)
    Q_PROPERTY(qint64 ware_id READ GetWareId WRITE SetWareId)
    Q_PROPERTY(qint64 sku_id READ GetSkuId WRITE SetSkuId)
    Q_PROPERTY(qint32 status READ GetStatus WRITE SetStatus)
    Q_PROPERTY(QString attributes READ GetAttributes WRITE SetAttributes)
    Q_PROPERTY(qint64 stock_num READ GetStockNum WRITE SetStockNum)
    Q_PROPERTY(qint64 qx_price READ GetQxPrice WRITE SetQxPrice)
    Q_PROPERTY(qint64 cost_price READ GetCostPrice WRITE SetCostPrice)
    Q_PROPERTY(qint64 market_price READ GetMarketPrice WRITE SetMarketPrice)
    Q_PROPERTY(QString outer_id READ GetOuterId WRITE SetOuterId)
    Q_PROPERTY(QDateTime created READ GetCreated WRITE SetCreated)
    Q_PROPERTY(QDateTime modified READ GetModified WRITE SetModified)

public:
    // An entity handed to a WareSkuEntityPtr should get no parent, because the parent and the
    // shared pointer would both delete it.
    explicit WareSkuEntity(QObject *parent = nullptr);
    ~WareSkuEntity() override;

    QString GetClientId() const;
    void SetClientId(const QString &value);
    qint64 GetWareId() const;
    void SetWareId(qint64 value);
    qint64 GetSkuId() const;
    void SetSkuId(qint64 value);
    qint32 GetStatus() const;
    void SetStatus(qint32 value);
    QString GetAttributes() const;
    void SetAttributes(const QString &value);
    qint64 GetStockNum() const;
    void SetStockNum(qint64 value);
    qint64 GetQxPrice() const;
    void SetQxPrice(qint64 value);
    qint64 GetCostPrice() const;
    void SetCostPrice(qint64 value);
    qint64 GetMarketPrice() const;
    void SetMarketPrice(qint64 value);
    QString GetOuterId() const;
    void SetOuterId(const QString &value);
    QDateTime GetCreated() const;
    void SetCreated(const QDateTime &value);
    QDateTime GetModified() const;
    // No other setter touches the modified time; code that changes a SKU sets it here itself.
    void SetModified(const QDateTime &value);

    // Returns the stored form of a status or price value and leaves the entity unchanged; other
    // names give an invalid QVariant.
    QVariant ConvertValue(const QString &name, const QVariant &value) override;

private:
    // The properties, in one piece so that a copy takes them all.
    struct Fields
    {
        QString clientId;
        qint64 wareId = 0;
        qint64 skuId = 0;
        qint32 status = 2;
        QString attributes;
        qint64 stockNum = 0;
        // The three prices start at -1, so a price not yet set differs from a price of 0.
        qint64 qxPrice = -1;
        qint64 costPrice = -1;
        qint64 marketPrice = -1;
        QString outerId;
        // The constructor fills both times, so the null defaults do not outlast it.
        QDateTime created;
        QDateTime modified;
    } m_f;
};

using WareSkuEntityPtr = QSharedPointer<WareSkuEntity>;

} // namespace entity
} // namespace ware
} // namespace Zentrova
