/*
 * Stores one value of a category attribute. Two fields are translated on the way in: the status
 * word becomes a code, and the features text is kept only when it is a colour code. The setters do
 * no such filtering, so a direct SetFeatures stores whatever it gets.
 */
#include "WarePlugin/Database/entity/WareCategoryAttributeEntity.h"

#include "WarePlugin/Database/entity/EntityConversions.h"

namespace Zentrova {
namespace ware {
namespace entity {

WareCategoryAttributeEntity::WareCategoryAttributeEntity(QObject *parent)
    : IEntity(parent)
{
    // Keep these names in step with the branches of ConvertValue.
    SpecialKeys() << QStringLiteral("features") << QStringLiteral("status");
}

WareCategoryAttributeEntity::~WareCategoryAttributeEntity() = default;

qint64 WareCategoryAttributeEntity::GetAid() const { return m_f.aid; }
void WareCategoryAttributeEntity::SetAid(qint64 value) { m_f.aid = value; }
qint64 WareCategoryAttributeEntity::GetVid() const { return m_f.vid; }
void WareCategoryAttributeEntity::SetVid(qint64 value) { m_f.vid = value; }
QString WareCategoryAttributeEntity::GetName() const { return m_f.name; }
void WareCategoryAttributeEntity::SetName(const QString &value) { m_f.name = value; }
qint16 WareCategoryAttributeEntity::GetStatus() const { return m_f.status; }
void WareCategoryAttributeEntity::SetStatus(qint16 value) { m_f.status = value; }
qint64 WareCategoryAttributeEntity::GetIndexId() const { return m_f.indexId; }
void WareCategoryAttributeEntity::SetIndexId(qint64 value) { m_f.indexId = value; }
QString WareCategoryAttributeEntity::GetFeatures() const { return m_f.features; }
void WareCategoryAttributeEntity::SetFeatures(const QString &value) { m_f.features = value; }

QVariant WareCategoryAttributeEntity::ConvertValue(const QString &name, const QVariant &value)
{
    if (name == QLatin1String("status"))
        return CategoryStatusFromValue(value);
    // "#FF0000" is kept, "size=L" becomes empty. The value is read as text first, so a missing
    // value also ends up as an empty colour.
    if (name == QLatin1String("features"))
        return ColourFromFeatures(value.toString());
    return value;
}

} // namespace entity
} // namespace ware
} // namespace Zentrova
