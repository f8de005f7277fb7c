/*
 * Turns a password into the forms a login needs, all made from its GB18030 bytes: an MD5 digest, a
 * Base64 login sign under AES, and the name and password read back out of a hand-over text.
 * Sealing and opening both fetch the key from the settings file on every call, so a text sealed
 * under one key entry can no longer be read once that entry changes.
 */
#include "shell/login/LoginSecrets.h"

#include "common/utils/AesCipher.h"
#include "common/utils/IniSetting.h"
#include "common/utils/KeySettings.h"

#include <QCryptographicHash>
#include <QTextCodec>

namespace Zentrova {
namespace shell {

namespace {

const char kDefaultSavedPasswordKey[] = "3E5DB1A4B8E9859537E3A4D07F2DD1E6";

// The stored and exchanged 8-bit form of passwords and names.
QTextCodec *Gb18030()
{
    return QTextCodec::codecForName("GB18030");
}

} // namespace

QByteArray LoginSecrets::SavedPasswordKey()
{
    utils::IniSetting ini(utils::KeySettings::GetConfigFilePath());
    return ini.GetValue(QStringLiteral("login"), QStringLiteral("savedpasswordkey"),
                        QString::fromLatin1(kDefaultSavedPasswordKey))
        .toString()
        .toLatin1();
}

QString LoginSecrets::PasswordDigest(const QString &password)
{
    const QByteArray bytes = Gb18030()->fromUnicode(password);
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}

QString LoginSecrets::MakeLoginSign(const QString &password)
{
    return QString::fromLatin1(Seal(Gb18030()->fromUnicode(password)).toBase64());
}

bool LoginSecrets::ReadHandOver(const QByteArray &param, QString &name, QString &password)
{
    const QByteArray sealed = QByteArray::fromBase64(param);
    QByteArray plain;
    utils::AesCipher(SavedPasswordKey()).Decrypt(plain, sealed.constData(), sealed.size());
    // The zero bytes that filled the last block end the text.
    const int end = plain.indexOf('\0');
    // Without a zero byte indexOf gives -1 and the text is kept whole.
    if (end >= 0)
        plain.truncate(end);
    // Decode before looking for the bar: the second byte of a GB18030 character can be 0x7C, the
    // code of '|', so a search in the raw bytes could cut a character in two.
    const QString text = Gb18030()->toUnicode(plain);
    // The first bar splits, so a password may contain bars but a name may not: "shop|a|b" gives
    // "shop" and "a|b".
    const int bar = text.indexOf(QLatin1Char('|'));
    if (bar < 0)
        return false;
    name = text.left(bar);
    password = text.mid(bar + 1);
    return true;
}

QByteArray LoginSecrets::Seal(const QByteArray &plain)
{
    QByteArray sealed;
    utils::AesCipher(SavedPasswordKey()).Encrypt(sealed, plain.constData(), plain.size());
    return sealed;
}

} // namespace shell
} // namespace Zentrova
