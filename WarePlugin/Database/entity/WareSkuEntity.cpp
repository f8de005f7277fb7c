/*
 * Keeps the column values of one SKU in the struct m_f behind plain accessors, and turns status
 * and price values into their stored form. The constructor lists the property names that need this
 * conversion, and ConvertValue performs it by name. The setters store what they are given, without
 * checks or a change signal.
 */
#include "WarePlugin/Database/entity/WareSkuEntity.h"

#include "WarePlugin/Database/entity/EntityConversions.h"
#include "common/utils/HubnestHelp.h"

namespace Zentrova {
namespace ware {
namespace entity {

WareSkuEntity::WareSkuEntity(QObject *parent)
    : IEntity(parent)
{
    // ConvertValue has to know every name listed here; one added without a branch there converts
    // to an invalid QVariant.
    SpecialKeys() << QStringLiteral("status") << QStringLiteral("market_price") << QStringLiteral("cost_price")
                  << QStringLiteral("qx_price");
    // Both times come from one reading of the server clock, so a new SKU starts with equal values;
    // a second reading could be later.
    m_f.created = utils::HubnestHelp::Instance()->GetServerTime();
    m_f.modified = m_f.created;
}

WareSkuEntity::~WareSkuEntity() = default;

QString WareSkuEntity::GetClientId() const { return m_f.clientId; }
void WareSkuEntity::SetClientId(const QString &value) { m_f.clientId = value; }
qint64 WareSkuEntity::GetWareId() const { return m_f.wareId; }
void WareSkuEntity::SetWareId(qint64 value) { m_f.wareId = value; }
qint64 WareSkuEntity::GetSkuId() const { return m_f.skuId; }
void WareSkuEntity::SetSkuId(qint64 value) { m_f.skuId = value; }
qint32 WareSkuEntity::GetStatus() const { return m_f.status; }
void WareSkuEntity::SetStatus(qint32 value) { m_f.status = value; }
QString WareSkuEntity::GetAttributes() const { return m_f.attributes; }
void WareSkuEntity::SetAttributes(const QString &value) { m_f.attributes = value; }
qint64 WareSkuEntity::GetStockNum() const { return m_f.stockNum; }
void WareSkuEntity::SetStockNum(qint64 value) { m_f.stockNum = value; }
qint64 WareSkuEntity::GetQxPrice() const { return m_f.qxPrice; }
void WareSkuEntity::SetQxPrice(qint64 value) { m_f.qxPrice = value; }
qint64 WareSkuEntity::GetCostPrice() const { return m_f.costPrice; }
void WareSkuEntity::SetCostPrice(qint64 value) { m_f.costPrice = value; }
qint64 WareSkuEntity::GetMarketPrice() const { return m_f.marketPrice; }
void WareSkuEntity::SetMarketPrice(qint64 value) { m_f.marketPrice = value; }
QString WareSkuEntity::GetOuterId() const { return m_f.outerId; }
void WareSkuEntity::SetOuterId(const QString &value) { m_f.outerId = value; }
QDateTime WareSkuEntity::GetCreated() const { return m_f.created; }
void WareSkuEntity::SetCreated(const QDateTime &value) { m_f.created = value; }
QDateTime WareSkuEntity::GetModified() const { return m_f.modified; }
void WareSkuEntity::SetModified(const QDateTime &value) { m_f.modified = value; }

// Picks the conversion by exact, case-sensitive property name.
QVariant WareSkuEntity::ConvertValue(const QString &name, const QVariant &value)
{
    if (name == QLatin1String("status"))
        return SkuStatusFromText(value.toString());
    if (IsPriceKey(name))
        return PriceFromText(value);
    // An invalid QVariant says that the name has no conversion here, which a caller can tell apart
    // from a converted 0.
    return QVariant();
}

} // namespace entity
} // namespace ware
} // namespace Zentrova
