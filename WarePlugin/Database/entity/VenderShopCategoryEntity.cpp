/*
 * Stores one node of the marketplace category tree and translates the two fields that arrive as
 * words. The constructor registers those names as special keys and ConvertValue holds the matching
 * branches, with the text rules themselves kept in EntityConversions.
 */
#include "WarePlugin/Database/entity/VenderShopCategoryEntity.h"

#include "WarePlugin/Database/entity/EntityConversions.h"

namespace Zentrova {
namespace ware {
namespace entity {

VenderShopCategoryEntity::VenderShopCategoryEntity(QObject *parent)
    : IEntity(parent)
{
    // These names must stay the same as the ones ConvertValue tests below and as the property
    // names in the header.
    SpecialKeys() << QStringLiteral("status") << QStringLiteral("is_parent");
}

VenderShopCategoryEntity::~VenderShopCategoryEntity() = default;

qint64 VenderShopCategoryEntity::GetId() const { return m_f.id; }
void VenderShopCategoryEntity::SetId(qint64 value) { m_f.id = value; }
qint64 VenderShopCategoryEntity::GetIndexId() const { return m_f.indexId; }
void VenderShopCategoryEntity::SetIndexId(qint64 value) { m_f.indexId = value; }
qint64 VenderShopCategoryEntity::GetFid() const { return m_f.fid; }
void VenderShopCategoryEntity::SetFid(qint64 value) { m_f.fid = value; }
QString VenderShopCategoryEntity::GetName() const { return m_f.name; }
void VenderShopCategoryEntity::SetName(const QString &value) { m_f.name = value; }
qint16 VenderShopCategoryEntity::GetIsParent() const { return m_f.isParent; }
void VenderShopCategoryEntity::SetIsParent(qint16 value) { m_f.isParent = value; }
qint16 VenderShopCategoryEntity::GetStatus() const { return m_f.status; }
void VenderShopCategoryEntity::SetStatus(qint16 value) { m_f.status = value; }
qint16 VenderShopCategoryEntity::GetLev() const { return m_f.lev; }
void VenderShopCategoryEntity::SetLev(qint16 value) { m_f.lev = value; }

QVariant VenderShopCategoryEntity::ConvertValue(const QString &name, const QVariant &value)
{
    // For example "VALID" becomes 1 and "deleted" becomes -1, while a number read back from
    // storage passes through untouched.
    if (name == QLatin1String("status"))
        return CategoryStatusFromValue(value);
    // "true" becomes 1 and "false" 0; a value that is already a number keeps its type and value.
    if (name == QLatin1String("is_parent"))
        return FlagFromText(value);
    return value;
}

} // namespace entity
} // namespace ware
} // namespace Zentrova
