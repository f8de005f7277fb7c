/*
 * Keeps the fields of one shop category in m_f; the accessors copy values in and out and check
 * nothing. A relation such as the one between parent_id and is_parent is therefore up to whoever
 * fills the entity.
 */
#include "WarePlugin/Database/entity/SellerCatsEntity.h"

namespace Zentrova {
namespace ware {
namespace entity {

SellerCatsEntity::SellerCatsEntity(QObject *parent)
    : IEntity(parent)
{
}

SellerCatsEntity::~SellerCatsEntity() = default;

qint64 SellerCatsEntity::GetCid() const { return m_f.cid; }
void SellerCatsEntity::SetCid(qint64 value) { m_f.cid = value; }
qint64 SellerCatsEntity::GetParentId() const { return m_f.parentId; }
void SellerCatsEntity::SetParentId(qint64 value) { m_f.parentId = value; }
QString SellerCatsEntity::GetName() const { return m_f.name; }
void SellerCatsEntity::SetName(const QString &value) { m_f.name = value; }
bool SellerCatsEntity::GetIsParent() const { return m_f.isParent; }
void SellerCatsEntity::SetIsParent(bool value) { m_f.isParent = value; }
bool SellerCatsEntity::GetIsOpen() const { return m_f.isOpen; }
void SellerCatsEntity::SetIsOpen(bool value) { m_f.isOpen = value; }
bool SellerCatsEntity::GetIsHomeShow() const { return m_f.isHomeShow; }
void SellerCatsEntity::SetIsHomeShow(bool value) { m_f.isHomeShow = value; }
qint32 SellerCatsEntity::GetIndexId() const { return m_f.indexId; }
void SellerCatsEntity::SetIndexId(qint32 value) { m_f.indexId = value; }

// Hands the value back as it came, whatever the name. The constructor registers no special keys,
// so a property that needs a real conversion must be added in both places.
QVariant SellerCatsEntity::ConvertValue(const QString &, const QVariant &value)
{
    return value;
}

} // namespace entity
} // namespace ware
} // namespace Zentrova
