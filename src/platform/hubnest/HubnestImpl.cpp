/*
 * Implements the process-wide state and creates its single object. Time calls go to m_clock and
 * login data to m_user, while the UUID and the keys are copied under this object's own lock.
 * GetHubnest hands out the same pointer on each call.
 */
#include "platform/hubnest/HubnestImpl.h"

namespace Zentrova {
namespace hubnest {

HubnestImpl::HubnestImpl()
    : m_user(m_clock)
{
}

CurrentUser *HubnestImpl::GetCurrentUser() { return &m_user; }
void HubnestImpl::SetServerTime(uint secsSinceEpoch) { m_clock.Set(secsSinceEpoch); }
QDateTime HubnestImpl::GetServerTime() const { return m_clock.Now(); }
QDateTime HubnestImpl::GetLoginTime() const { return m_user.GetLoginTime(); }
void HubnestImpl::SetUUID(const QString &uuid) { Write(m_uuid, uuid); }
QString HubnestImpl::GetUUID() const { return Read(m_uuid); }
// Fixed at build time, so it needs no lock.
QString HubnestImpl::GetZentrovaVersion() const { return QStringLiteral(ZV_VERSION_TEXT); }
void HubnestImpl::SetAesKey(const QByteArray &key) { Write(m_aesKey, key); }
QByteArray HubnestImpl::GetAesKey() const { return Read(m_aesKey); }
void HubnestImpl::SetAppSecret(const QByteArray &secret) { Write(m_appSecret, secret); }
QByteArray HubnestImpl::GetAppSecret() const { return Read(m_appSecret); }
void HubnestImpl::SetAppKey(const QByteArray &key) { Write(m_appKey, key); }
QByteArray HubnestImpl::GetAppKey() const { return Read(m_appKey); }
// This and the next accessor return references, so the lock cannot cover what callers do with
// them.
QList<QPair<QString, QString>> &HubnestImpl::GetTemplateInfo() { return m_templates; }
QMap<int, tag_LOGISTICS_INFO> &HubnestImpl::GetLogisticsInfo() { return m_logistics; }

} // namespace hubnest
} // namespace Zentrova

Zentrova::hubnest::Hubnest *GetHubnest()
{
    // Never deleted: worker threads and other libraries may still read it
    // while the process shuts down.
    static Zentrova::hubnest::Hubnest *const s_hubnest = new Zentrova::hubnest::HubnestImpl;
    return s_hubnest;
}
