/*
 * Keeps the logged-in user's record behind the lock inherited from LockedFields. The plain
 * accessors copy one field in or out through Read and Write, so a caller gets its own copy, but
 * two calls in a row may see different states of the record. SetStatus and Logout touch several
 * fields and therefore hold the lock themselves for the whole change.
 */
#include "platform/hubnest/CurrentUserImpl.h"

#include "platform/hubnest/ServerClock.h"

namespace Zentrova {
namespace hubnest {

CurrentUserImpl::CurrentUserImpl(const ServerClock &clock)
    : m_clock(clock)
{
}

QString CurrentUserImpl::GetUid() const { return Read(m_uid); }
void CurrentUserImpl::SetUid(const QString &uid) { Write(m_uid, uid); }
QString CurrentUserImpl::GetLoginSign() const { return Read(m_loginSign); }
void CurrentUserImpl::SetLoginSign(const QString &sign) { Write(m_loginSign, sign); }
QByteArray CurrentUserImpl::GetAccessToken() const { return Read(m_accessToken); }
void CurrentUserImpl::SetAccessToken(const QByteArray &token) { Write(m_accessToken, token); }
int CurrentUserImpl::GetModel() const { return Read(m_model); }
void CurrentUserImpl::SetModel(int model) { Write(m_model, model); }
int CurrentUserImpl::GetStatus() const { return Read(m_status); }
bool CurrentUserImpl::IsSubAccount() const { return Read(m_subAccount); }
void CurrentUserImpl::SetSubAccount(bool subAccount) { Write(m_subAccount, subAccount); }
qint64 CurrentUserImpl::GetVenderId() const { return Read(m_venderId); }
void CurrentUserImpl::SetVenderId(qint64 venderId) { Write(m_venderId, venderId); }
QString CurrentUserImpl::GetShopName() const { return Read(m_shopName); }
void CurrentUserImpl::SetShopName(const QString &shopName) { Write(m_shopName, shopName); }
qint64 CurrentUserImpl::GetShopId() const { return Read(m_shopId); }
void CurrentUserImpl::SetShopId(qint64 shopId) { Write(m_shopId, shopId); }
int CurrentUserImpl::GetFlashSaleMark() const { return Read(m_flashSaleMark); }
void CurrentUserImpl::SetFlashSaleMark(int mark) { Write(m_flashSaleMark, mark); }
QDateTime CurrentUserImpl::GetLoginTime() const { return Read(m_loginTime); }

void CurrentUserImpl::SetStatus(int status)
{
    // The server clock has been set from the login reply before the status
    // turns to logged in, so the stamp is on the server's clock.
    const QDateTime now = m_clock.Now();
    // Taken only after the clock was read, so the clock is not called with this record locked.
    QWriteLocker lock(&m_lock);
    // Setting 9 again while the status is 9 keeps the first stamp; going from 0 to 9 makes a new
    // one.
    if (status == kLoggedIn && m_status != kLoggedIn)
        m_loginTime = now;
    m_status = status;
}

void CurrentUserImpl::Logout()
{
    // One lock for all the fields, so no single read falls between two of the resets. Write must
    // not be called in here: the lock is not recursive, and it would deadlock.
    QWriteLocker lock(&m_lock);
    m_uid.clear();
    m_accessToken.clear();
    m_model = -1;
    m_status = 0;
    m_subAccount = true;
    m_venderId = 0;
    m_shopName.clear();
    m_shopId = 0;
}

} // namespace hubnest
} // namespace Zentrova
