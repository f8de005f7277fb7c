/*
 * Plain storage for the unpacked parts of a service message: a setter copies its argument into a
 * member and the getter returns it, with no validation and no change signal.
 */
#include "database/entity/ServiceMsgEntity.h"

namespace Zentrova {
namespace utils {
namespace entity {

// The parent is passed up to QObject, which deletes this object along with the parent when one is
// given.
ServiceMsgEntity::ServiceMsgEntity(QObject *parent)
    : MsgDataEntity(parent)
{
}

ServiceMsgEntity::~ServiceMsgEntity() = default;

QString ServiceMsgEntity::GetTitle() const { return m_title; }
void ServiceMsgEntity::SetTitle(const QString &title) { m_title = title; }
// Returned by value at little cost, since QString shares its data until modified.
QString ServiceMsgEntity::GetContent() const { return m_content; }
void ServiceMsgEntity::SetContent(const QString &content) { m_content = content; }
qint16 ServiceMsgEntity::GetUserType() const { return m_userType; }
void ServiceMsgEntity::SetUserType(qint16 userType) { m_userType = userType; }
QString ServiceMsgEntity::GetUrl() const { return m_url; }
void ServiceMsgEntity::SetUrl(const QString &url) { m_url = url; }
QString ServiceMsgEntity::GetExtend1() const { return m_extend1; }
void ServiceMsgEntity::SetExtend1(const QString &extend1) { m_extend1 = extend1; }
QString ServiceMsgEntity::GetExtend2() const { return m_extend2; }
void ServiceMsgEntity::SetExtend2(const QString &extend2) { m_extend2 = extend2; }

} // namespace entity
} // namespace utils
} // namespace Zentrova
