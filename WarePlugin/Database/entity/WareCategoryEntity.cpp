/*
 * Stores one attribute definition of a marketplace category and translates its status and yes/no
 * fields. The constructor registers the names that need it, and ConvertValue sorts them into three
 * groups with different rules for unknown input. The accessors only move values in and out of m_f.
 */
#include "WarePlugin/Database/entity/WareCategoryEntity.h"

#include "WarePlugin/Database/entity/EntityConversions.h"

namespace Zentrova {
namespace ware {
namespace entity {

WareCategoryEntity::WareCategoryEntity(QObject *parent)
    : IEntity(parent)
{
    // Six names, each with a branch in ConvertValue; a name added on one side needs adding on the
    // other.
    SpecialKeys() << QStringLiteral("status") << QStringLiteral("is_key_prop") << QStringLiteral("is_sale_prop")
                  << QStringLiteral("is_req") << QStringLiteral("is_fet") << QStringLiteral("is_nav");
}

WareCategoryEntity::~WareCategoryEntity() = default;

qint64 WareCategoryEntity::GetAid() const { return m_f.aid; }
void WareCategoryEntity::SetAid(qint64 value) { m_f.aid = value; }
QString WareCategoryEntity::GetName() const { return m_f.name; }
void WareCategoryEntity::SetName(const QString &value) { m_f.name = value; }
qint64 WareCategoryEntity::GetCid() const { return m_f.cid; }
void WareCategoryEntity::SetCid(qint64 value) { m_f.cid = value; }
qint16 WareCategoryEntity::GetIsKeyProp() const { return m_f.isKeyProp; }
void WareCategoryEntity::SetIsKeyProp(qint16 value) { m_f.isKeyProp = value; }
qint16 WareCategoryEntity::GetIsSaleProp() const { return m_f.isSaleProp; }
void WareCategoryEntity::SetIsSaleProp(qint16 value) { m_f.isSaleProp = value; }
qint64 WareCategoryEntity::GetIndexId() const { return m_f.indexId; }
void WareCategoryEntity::SetIndexId(qint64 value) { m_f.indexId = value; }
qint16 WareCategoryEntity::GetStatus() const { return m_f.status; }
void WareCategoryEntity::SetStatus(qint16 value) { m_f.status = value; }
qint16 WareCategoryEntity::GetAttType() const { return m_f.attType; }
void WareCategoryEntity::SetAttType(qint16 value) { m_f.attType = value; }
qint16 WareCategoryEntity::GetInputType() const { return m_f.inputType; }
void WareCategoryEntity::SetInputType(qint16 value) { m_f.inputType = value; }
qint16 WareCategoryEntity::GetIsReq() const { return m_f.isReq; }
void WareCategoryEntity::SetIsReq(qint16 value) { m_f.isReq = value; }
qint16 WareCategoryEntity::GetIsFet() const { return m_f.isFet; }
void WareCategoryEntity::SetIsFet(qint16 value) { m_f.isFet = value; }
qint16 WareCategoryEntity::GetIsNav() const { return m_f.isNav; }
void WareCategoryEntity::SetIsNav(qint16 value) { m_f.isNav = value; }
qint32 WareCategoryEntity::GetGroupId() const { return m_f.groupId; }
void WareCategoryEntity::SetGroupId(qint32 value) { m_f.groupId = value; }
QString WareCategoryEntity::GetFeatures() const { return m_f.features; }
void WareCategoryEntity::SetFeatures(const QString &value) { m_f.features = value; }

// The result depends only on the name and the value and touches no field, unlike
// WareDataEntity::ConvertValue, which also fills other members.
QVariant WareCategoryEntity::ConvertValue(const QString &name, const QVariant &value)
{
    // Stricter than FlagFromText: only the exact text "true" gives 1, and everything else, an
    // empty value included, gives 0. The result is therefore always 0 or 1, and the -1 these
    // fields start with means that no converted value was stored.
    if (name == QLatin1String("is_req") || name == QLatin1String("is_fet") || name == QLatin1String("is_nav"))
        return qint16(value.toString() == QLatin1String("true") ? 1 : 0);
    if (name == QLatin1String("status"))
        return CategoryStatusFromValue(value);
    // Here an unknown value passes through unchanged, so a number already in 0/1 form survives the
    // conversion.
    if (name == QLatin1String("is_key_prop") || name == QLatin1String("is_sale_prop"))
        return FlagFromText(value);
    return value;
}

} // namespace entity
} // namespace ware
} // namespace Zentrova
