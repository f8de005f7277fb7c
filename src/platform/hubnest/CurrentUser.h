#pragma once

#include <QByteArray>
#include <QString>

namespace Zentrova {
namespace hubnest {

// The record of the logged-in user. Every accessor takes the record's lock,
// so worker threads may read while the GUI thread logs in or out.
class CurrentUser
{
public:
    // Status word of a completed login.
    static constexpr int kLoggedIn = 9;

    virtual QString GetUid() const = 0;
    virtual void SetUid(const QString &uid) = 0;
    virtual QString GetLoginSign() const = 0;
    virtual void SetLoginSign(const QString &sign) = 0;
    virtual QByteArray GetAccessToken() const = 0;
    virtual void SetAccessToken(const QByteArray &token) = 0;
    virtual int GetModel() const = 0;
    virtual void SetModel(int model) = 0;
    virtual int GetStatus() const = 0;
    // Setting kLoggedIn after any other status stamps the login time.
    virtual void SetStatus(int status) = 0;
    virtual bool IsSubAccount() const = 0;
    virtual void SetSubAccount(bool subAccount) = 0;
    virtual qint64 GetVenderId() const = 0;
    virtual void SetVenderId(qint64 venderId) = 0;
    virtual QString GetShopName() const = 0;
    virtual void SetShopName(const QString &shopName) = 0;
    virtual qint64 GetShopId() const = 0;
    virtual void SetShopId(qint64 shopId) = 0;
    // 8 marks a flash-sales shop.
    virtual int GetFlashSaleMark() const = 0;
    virtual void SetFlashSaleMark(int mark) = 0;
    // Puts every field to its logged-out value; the login sign and the
    // flash-sale mark survive a logout.
    virtual void Logout() = 0;

protected:
    // The record belongs to Hubnest; callers never free it.
    virtual ~CurrentUser() = default;
};

} // namespace hubnest
} // namespace Zentrova
