/*
 * Stores one order number behind a Qt property; ConvertValue ignores the name and hands the value
 * back as it came, so no unit or format changes here.
 */
#include "TradePlugin/Database/entity/OrderDownloadEntity.h"

namespace Zentrova {
namespace utils {
namespace entity {

OrderDownloadEntity::OrderDownloadEntity(QObject *parent)
    : IEntity(parent)
{
}

OrderDownloadEntity::~OrderDownloadEntity() = default;

qint64 OrderDownloadEntity::GetOrderId() const { return m_orderId; }
void OrderDownloadEntity::SetOrderId(qint64 value) { m_orderId = value; }

QVariant OrderDownloadEntity::ConvertValue(const QString &, const QVariant &value)
{
    return value;
}

} // namespace entity
} // namespace utils
} // namespace Zentrova
