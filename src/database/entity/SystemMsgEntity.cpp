/*
 * Stores the unpacked fields of a system message, and keeps a second source value beside the one
 * in MsgBaseEntity. Which of the two a call reaches depends on the static type it is made through.
 */
#include "database/entity/SystemMsgEntity.h"

namespace Zentrova {
namespace utils {
namespace entity {

SystemMsgEntity::SystemMsgEntity(QObject *parent)
    : MsgDataEntity(parent)
{
}

SystemMsgEntity::~SystemMsgEntity() = default;

QString SystemMsgEntity::GetPin() const { return m_pin; }
void SystemMsgEntity::SetPin(const QString &pin) { m_pin = pin; }
quint64 SystemMsgEntity::GetVenderId() const { return m_venderId; }
void SystemMsgEntity::SetVenderId(quint64 venderId) { m_venderId = venderId; }
// Reads this class's own member; the inherited value is reached by naming
// MsgBaseEntity::GetSource.
qint16 SystemMsgEntity::GetSource() const { return m_source; }
// Leaves the base's source as it was, so code that needs both to agree has to set both.
void SystemMsgEntity::SetSource(qint16 source) { m_source = source; }
qint16 SystemMsgEntity::GetSubType() const { return m_subType; }
void SystemMsgEntity::SetSubType(qint16 subType) { m_subType = subType; }
QString SystemMsgEntity::GetContent() const { return m_content; }
void SystemMsgEntity::SetContent(const QString &content) { m_content = content; }
QString SystemMsgEntity::GetExtend1() const { return m_extend1; }
void SystemMsgEntity::SetExtend1(const QString &extend1) { m_extend1 = extend1; }
QString SystemMsgEntity::GetExtend2() const { return m_extend2; }
void SystemMsgEntity::SetExtend2(const QString &extend2) { m_extend2 = extend2; }
QString SystemMsgEntity::GetTitle() const { return m_title; }
void SystemMsgEntity::SetTitle(const QString &title) { m_title = title; }
QString SystemMsgEntity::GetComment() const { return m_comment; }
void SystemMsgEntity::SetComment(const QString &comment) { m_comment = comment; }

} // namespace entity
} // namespace utils
} // namespace Zentrova
