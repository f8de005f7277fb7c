#pragma once

#include <QByteArray>
#include <QString>

namespace Zentrova {
namespace shell {

// The password forms of a login: the digest that leaves the machine, the
// login sign (the password under the saved-password key) and the handed-over
// name and password of the command line, sealed under the same key.
class LoginSecrets
{
public:
    // The key in config/keys.ini, group [login], key savedpasswordkey; the
    // 32 characters are the AES-256 key bytes.
    static QByteArray SavedPasswordKey();

    // 32 lower-case hex digits of the MD5 digest of the password's GB18030 bytes.
    static QString PasswordDigest(const QString &password);
    // Base64 of the AES-256-CBC cipher text of the password's GB18030 bytes.
    static QString MakeLoginSign(const QString &password);
    // param: Base64 of the sealed "name|password". False when it holds no '|'.
    static bool ReadHandOver(const QByteArray &param, QString &name, QString &password);

private:
    static QByteArray Seal(const QByteArray &plain);
};

} // namespace shell
} // namespace Zentrova
