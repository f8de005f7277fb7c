/*
 * Stores the row fields of a service-number message on top of the common ones. Values go in and
 * come out unchanged: no setter touches another field, so the order in which a record is filled
 * does not matter.
 */
#include "database/entity/ServiceNoMsgEntity.h"

namespace Zentrova {
namespace utils {
namespace entity {

// A parent given here owns the object. One held by ServiceNoMsgEntityPtr should have none, or a
// parent destroyed first would leave the pointer to delete it again.
ServiceNoMsgEntity::ServiceNoMsgEntity(QObject *parent)
    : ServiceNoMsgBaseEntity(parent)
{
}

ServiceNoMsgEntity::~ServiceNoMsgEntity() = default;

quint64 ServiceNoMsgEntity::GetId() const { return m_id; }
void ServiceNoMsgEntity::SetId(quint64 id) { m_id = id; }
QString ServiceNoMsgEntity::GetPin() const { return m_pin; }
void ServiceNoMsgEntity::SetPin(const QString &pin) { m_pin = pin; }
QString ServiceNoMsgEntity::GetTitle() const { return m_title; }
void ServiceNoMsgEntity::SetTitle(const QString &title) { m_title = title; }
qint16 ServiceNoMsgEntity::GetType() const { return m_type; }
void ServiceNoMsgEntity::SetType(qint16 type) { m_type = type; }
QDateTime ServiceNoMsgEntity::GetTime() const { return m_time; }
// The time keeps whatever time zone or UTC setting it came with; nothing is converted here.
void ServiceNoMsgEntity::SetTime(const QDateTime &time) { m_time = time; }
QDateTime ServiceNoMsgEntity::GetRecvTime() const { return m_recvTime; }
void ServiceNoMsgEntity::SetRecvTime(const QDateTime &recvTime) { m_recvTime = recvTime; }
QString ServiceNoMsgEntity::GetExtend1() const { return m_extend1; }
void ServiceNoMsgEntity::SetExtend1(const QString &extend1) { m_extend1 = extend1; }
QString ServiceNoMsgEntity::GetExtend2() const { return m_extend2; }
void ServiceNoMsgEntity::SetExtend2(const QString &extend2) { m_extend2 = extend2; }
qint16 ServiceNoMsgEntity::GetChatType() const { return m_chatType; }
void ServiceNoMsgEntity::SetChatType(qint16 chatType) { m_chatType = chatType; }
qint16 ServiceNoMsgEntity::GetTextType() const { return m_textType; }
void ServiceNoMsgEntity::SetTextType(qint16 textType) { m_textType = textType; }
QString ServiceNoMsgEntity::GetMsgData() const { return m_msgData; }
// Kept as raw text; interpreting it is left to the caller.
void ServiceNoMsgEntity::SetMsgData(const QString &msgData) { m_msgData = msgData; }

} // namespace entity
} // namespace utils
} // namespace Zentrova
