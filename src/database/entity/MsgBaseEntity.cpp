/*
 * Holds the basic fields of a message as a QObject with plain getters and setters. A setter only
 * assigns: it checks nothing, sends no signal and writes nothing to a database, so a changed
 * entity has to be saved separately. Getters return copies, which are cheap for QString because Qt
 * shares the text until one side changes it.
 */
#include "database/entity/MsgBaseEntity.h"

namespace Zentrova {
namespace utils {
namespace entity {

// A parent deletes its children in Qt, so an entity that something else owns must be created
// without one.
MsgBaseEntity::MsgBaseEntity(QObject *parent)
    : QObject(parent)
{
}

MsgBaseEntity::~MsgBaseEntity() = default;

quint64 MsgBaseEntity::GetId() const { return m_id; }
void MsgBaseEntity::SetId(quint64 id) { m_id = id; }
qint16 MsgBaseEntity::GetSource() const { return m_source; }
void MsgBaseEntity::SetSource(qint16 source) { m_source = source; }
qint16 MsgBaseEntity::GetType() const { return m_type; }
void MsgBaseEntity::SetType(qint16 type) { m_type = type; }
QString MsgBaseEntity::GetCategory() const { return m_category; }
void MsgBaseEntity::SetCategory(const QString &category) { m_category = category; }
QString MsgBaseEntity::GetItem() const { return m_item; }
void MsgBaseEntity::SetItem(const QString &item) { m_item = item; }
QDateTime MsgBaseEntity::GetTime() const { return m_time; }
void MsgBaseEntity::SetTime(const QDateTime &time) { m_time = time; }
QString MsgBaseEntity::GetPlatform() const { return m_platform; }
void MsgBaseEntity::SetPlatform(const QString &platform) { m_platform = platform; }
bool MsgBaseEntity::GetIsRead() const { return m_isRead; }
void MsgBaseEntity::SetIsRead(bool isRead) { m_isRead = isRead; }

} // namespace entity
} // namespace utils
} // namespace Zentrova
