/*
 * Declares the lockable user record behind the CurrentUser interface. LockedFields is a private
 * base, so callers cannot reach the lock or bypass the accessors. The clock comes in from outside
 * and is used only to stamp the login time.
 */
#pragma once

#include "platform/hubnest/CurrentUser.h"
#include "platform/hubnest/LockedFields.h"

#include <QDateTime>

namespace Zentrova {
namespace hubnest {

class ServerClock;

class CurrentUserImpl : public CurrentUser, private LockedFields
{
public:
    explicit CurrentUserImpl(const ServerClock &clock);
    ~CurrentUserImpl() override = default;

    QString GetUid() const override;
    void SetUid(const QString &uid) override;
    QString GetLoginSign() const override;
    void SetLoginSign(const QString &sign) override;
    QByteArray GetAccessToken() const override;
    void SetAccessToken(const QByteArray &token) override;
    int GetModel() const override;
    void SetModel(int model) override;
    int GetStatus() const override;
    void SetStatus(int status) override;
    bool IsSubAccount() const override;
    void SetSubAccount(bool subAccount) override;
    qint64 GetVenderId() const override;
    void SetVenderId(qint64 venderId) override;
    QString GetShopName() const override;
    void SetShopName(const QString &shopName) override;
    qint64 GetShopId() const override;
    void SetShopId(qint64 shopId) override;
    int GetFlashSaleMark() const override;
    void SetFlashSaleMark(int mark) override;
    void Logout() override;

    // Not part of CurrentUser; HubnestImpl holds the concrete type and passes the value on.
    QDateTime GetLoginTime() const;

private:
    // Held by reference, so the clock must outlive this object.
    const ServerClock &m_clock;
    QString m_uid;
    QString m_loginSign;
    QByteArray m_accessToken;
    // The starting values here match what Logout sets; change both together.
    int m_model = -1;
    int m_status = 0;
    bool m_subAccount = true;
    qint64 m_venderId = 0;
    QString m_shopName;
    qint64 m_shopId = 0;
    int m_flashSaleMark = 0;
    // Invalid until the status first turns to kLoggedIn.
    QDateTime m_loginTime;
};

} // namespace hubnest
} // namespace Zentrova
