/*
 * Plain storage for a comment synchronisation record: the accessors read and write m_f without
 * checks or side effects.
 */
#include "WarePlugin/Database/entity/RedSyncCommentEntity.h"

namespace Zentrova {
namespace ware {
namespace entity {

RedSyncCommentEntity::RedSyncCommentEntity(QObject *parent)
    : IEntity(parent)
{
}

RedSyncCommentEntity::~RedSyncCommentEntity() = default;

qint64 RedSyncCommentEntity::GetNewSkuid() const { return m_f.newSkuid; }
void RedSyncCommentEntity::SetNewSkuid(qint64 value) { m_f.newSkuid = value; }
qint64 RedSyncCommentEntity::GetOriSkuid() const { return m_f.oriSkuid; }
void RedSyncCommentEntity::SetOriSkuid(qint64 value) { m_f.oriSkuid = value; }
QDateTime RedSyncCommentEntity::GetLastReqDate() const { return m_f.lastReqDate; }
void RedSyncCommentEntity::SetLastReqDate(const QDateTime &value) { m_f.lastReqDate = value; }
QDateTime RedSyncCommentEntity::GetCreateDate() const { return m_f.createDate; }
void RedSyncCommentEntity::SetCreateDate(const QDateTime &value) { m_f.createDate = value; }

// Gives an invalid variant for whatever name is asked, not the value itself as SellerCatsEntity
// does. A property that needs converting wants a branch here and its name in SpecialKeys().
QVariant RedSyncCommentEntity::ConvertValue(const QString &, const QVariant &)
{
    return QVariant();
}

} // namespace entity
} // namespace ware
} // namespace Zentrova
