#pragma once

#include "shell/login/LOGIN_RESPONSE.h"

#include <QString>

namespace Zentrova {
namespace utils {
namespace entity {
class UserEntity;
}
} // namespace utils

namespace shell {

// What one login attempt knows apart from its form: the account, the password
// in the form it came in, the login sign, and the records a successful login
// writes (the saved account, the shared current user) or a failed second
// factor takes back.
class LoginSession
{
public:
    enum PasswordKind : qint16 {
        // Typed into the password field.
        Typed = 0,
        // The stored digest of a remembered account.
        Remembered = 1,
        // Plain, handed over on the command line.
        HandedOver = 2,
    };

    QString Account() const { return m_account; }
    void SetAccount(const QString &account) { m_account = account; }
    QString Password() const { return m_password; }
    void SetPassword(const QString &password) { m_password = password; }
    PasswordKind Kind() const { return m_kind; }
    void SetKind(PasswordKind kind) { m_kind = kind; }
    void SetLoginSign(const QString &loginSign) { m_loginSign = loginSign; }

    // What goes out as pwd: a remembered digest as it is, any other password digested.
    QString PasswordToSend() const;

    // The account row after a successful reply. A typed or handed-over
    // password gets a new login sign, which the session keeps. Password and
    // sign are stored only when the merchant asked to remember the password.
    void FillAccountRecord(utils::entity::UserEntity &record, bool savePassword, bool autoLogin);

    // Fills the shared current user and opens the account's databases; false
    // (and nothing written) when the shared state has no current user.
    bool FillCurrentUser(const network::request::LOGIN_RESPONSE &response) const;
    // Puts keys and current user back to their logged-out values; the login
    // sign and the flash-sale mark stay.
    static void ResetCurrentUser();

    // The per-login AES key: the first 16 hex digits of the MD5 of a new UUID text.
    static QByteArray NewLoginAesKey();
    // Reports the outcome of the second factor; sent without waiting.
    static void ReportSecondFactor(const QString &text, int operationType);

private:
    QString m_account;
    QString m_password;
    QString m_loginSign;
    PasswordKind m_kind = Typed;
};

} // namespace shell
} // namespace Zentrova
