/*
 * Holds one of the platform's logistics companies as plain values, with accessors that store and
 * return them unaltered.
 */
#include "TradePlugin/Database/entity/DeliveryCompanyEntity.h"

namespace Zentrova {
namespace utils {
namespace entity {

// Registers no special keys; a field that needs translating would take both a key here and a
// branch in ConvertValue.
DeliveryCompanyEntity::DeliveryCompanyEntity(QObject *parent)
    : IEntity(parent)
{
}

DeliveryCompanyEntity::~DeliveryCompanyEntity() = default;

int DeliveryCompanyEntity::GetId() const { return m_id; }
void DeliveryCompanyEntity::SetId(int value) { m_id = value; }
QString DeliveryCompanyEntity::GetName() const { return m_name; }
void DeliveryCompanyEntity::SetName(const QString &value) { m_name = value; }
QString DeliveryCompanyEntity::GetDescription() const { return m_description; }
void DeliveryCompanyEntity::SetDescription(const QString &value) { m_description = value; }
QString DeliveryCompanyEntity::GetSort() const { return m_sort; }
void DeliveryCompanyEntity::SetSort(const QString &value) { m_sort = value; }
QString DeliveryCompanyEntity::GetRemark() const { return m_remark; }
void DeliveryCompanyEntity::SetRemark(const QString &value) { m_remark = value; }

// The first parameter has no name because the result does not depend on it.
QVariant DeliveryCompanyEntity::ConvertValue(const QString &, const QVariant &value)
{
    return value;
}

} // namespace entity
} // namespace utils
} // namespace Zentrova
