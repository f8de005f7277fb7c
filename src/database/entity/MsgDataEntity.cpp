/*
 * Adds the detail text to the common message fields; the setter stores it as given, without
 * parsing or notification.
 */
#include "database/entity/MsgDataEntity.h"

namespace Zentrova {
namespace utils {
namespace entity {

MsgDataEntity::MsgDataEntity(QObject *parent)
    : MsgBaseEntity(parent)
{
}

MsgDataEntity::~MsgDataEntity() = default;

QString MsgDataEntity::GetDetail() const { return m_detail; }
void MsgDataEntity::SetDetail(const QString &detail) { m_detail = detail; }

} // namespace entity
} // namespace utils
} // namespace Zentrova
