/*
 * Keeps the fields common to service-number messages, each setter overwriting one member without
 * checks or signals, so a caller that needs to react to a change has to do so itself.
 */
#include "database/entity/ServiceNoMsgBaseEntity.h"

namespace Zentrova {
namespace utils {
namespace entity {

ServiceNoMsgBaseEntity::ServiceNoMsgBaseEntity(QObject *parent)
    : QObject(parent)
{
}

ServiceNoMsgBaseEntity::~ServiceNoMsgBaseEntity() = default;

quint64 ServiceNoMsgBaseEntity::GetCmd() const { return m_cmd; }
// Takes the full unsigned range, including the all-ones value that the member starts with to mean
// unset.
void ServiceNoMsgBaseEntity::SetCmd(quint64 cmd) { m_cmd = cmd; }
quint64 ServiceNoMsgBaseEntity::GetServiceNoId() const { return m_serviceNoId; }
void ServiceNoMsgBaseEntity::SetServiceNoId(quint64 serviceNoId) { m_serviceNoId = serviceNoId; }
qint16 ServiceNoMsgBaseEntity::GetSource() const { return m_source; }
void ServiceNoMsgBaseEntity::SetSource(qint16 source) { m_source = source; }
bool ServiceNoMsgBaseEntity::GetIsRead() const { return m_isRead; }
void ServiceNoMsgBaseEntity::SetIsRead(bool isRead) { m_isRead = isRead; }
bool ServiceNoMsgBaseEntity::GetSendSuccess() const { return m_sendSuccess; }
// Independent of the read flag: setting one leaves the other untouched.
void ServiceNoMsgBaseEntity::SetSendSuccess(bool sendSuccess) { m_sendSuccess = sendSuccess; }

} // namespace entity
} // namespace utils
} // namespace Zentrova
