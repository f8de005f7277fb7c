/*
 * Keeps the set of property names that a record converts itself.
 */
#include "common/utils/entity/IEntity.h"

namespace Zentrova {
namespace utils {
namespace entity {

IEntity::IEntity(QObject *parent)
    : QObject(parent)
{
}

IEntity::~IEntity() = default;

// Gives the set itself, so names added through the reference count when SetEntityPropertiesFrom
// next fills the record.
QSet<QString> &IEntity::SpecialKeys()
{
    return m_specialKeys;
}

const QSet<QString> &IEntity::SpecialKeys() const
{
    return m_specialKeys;
}

} // namespace entity
} // namespace utils
} // namespace Zentrova
