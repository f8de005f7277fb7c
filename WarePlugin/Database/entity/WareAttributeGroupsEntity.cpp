/*
 * Stores one attribute group of a category. Its status is the one field that needs translating:
 * the constructor registers the key and ConvertValue passes the value to CategoryStatusFromValue.
 */
#include "WarePlugin/Database/entity/WareAttributeGroupsEntity.h"

#include "WarePlugin/Database/entity/EntityConversions.h"

namespace Zentrova {
namespace ware {
namespace entity {

WareAttributeGroupsEntity::WareAttributeGroupsEntity(QObject *parent)
    : IEntity(parent)
{
    // Must match the name tested in ConvertValue and the property name in the header.
    SpecialKeys() << QStringLiteral("status");
}

WareAttributeGroupsEntity::~WareAttributeGroupsEntity() = default;

qint32 WareAttributeGroupsEntity::GetGroupId() const { return m_f.groupId; }
void WareAttributeGroupsEntity::SetGroupId(qint32 value) { m_f.groupId = value; }
qint64 WareAttributeGroupsEntity::GetCid() const { return m_f.cid; }
void WareAttributeGroupsEntity::SetCid(qint64 value) { m_f.cid = value; }
QString WareAttributeGroupsEntity::GetName() const { return m_f.name; }
void WareAttributeGroupsEntity::SetName(const QString &value) { m_f.name = value; }
qint16 WareAttributeGroupsEntity::GetStatus() const { return m_f.status; }
void WareAttributeGroupsEntity::SetStatus(qint16 value) { m_f.status = value; }
qint64 WareAttributeGroupsEntity::GetIndexId() const { return m_f.indexId; }
void WareAttributeGroupsEntity::SetIndexId(qint64 value) { m_f.indexId = value; }

QVariant WareAttributeGroupsEntity::ConvertValue(const QString &name, const QVariant &value)
{
    // A text such as "Unvalid" becomes 0 in any case of letters; a text outside the known three
    // comes back as text, so the result is not certain to be a number.
    if (name == QLatin1String("status"))
        return CategoryStatusFromValue(value);
    return value;
}

} // namespace entity
} // namespace ware
} // namespace Zentrova
