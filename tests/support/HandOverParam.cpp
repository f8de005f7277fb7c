/*
 * Encrypts text by piping it through the openssl program, which must be on the path and gets ten
 * seconds to finish. HandOverParam only joins its two values and leaves the sealing to
 * SealHandOverText.
 */
#include "support/HandOverParam.h"

#include <QProcess>
#include <QTextCodec>

namespace Zentrova {
namespace test {

namespace {

// The [login] savedpasswordkey of config/keys.ini.
const char kSavedPasswordKey[] = "3E5DB1A4B8E9859537E3A4D07F2DD1E6";

} // namespace

QByteArray SealHandOverText(const QString &text)
{
    QByteArray plain = QTextCodec::codecForName("GB18030")->fromUnicode(text);
    // Adds 1 to 16 bytes: 3 bytes gain 13, while 16 gain a whole block more. With -nopad openssl
    // accepts whole blocks only.
    plain.append(16 - plain.size() % 16, '\0');
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("enc"), QStringLiteral("-aes-256-cbc"), QStringLiteral("-nopad"), QStringLiteral("-K"),
                   QString::fromLatin1(QByteArray(kSavedPasswordKey).toHex()), QStringLiteral("-iv"),
                   QString(32, QLatin1Char('0'))});
    openssl.write(plain);
    // openssl reads until its input ends, so it would wait for more without this.
    openssl.closeWriteChannel();
    if (!openssl.waitForFinished(10000) || openssl.exitCode() != 0)
        return QByteArray();
    return openssl.readAllStandardOutput().toBase64();
}

QByteArray HandOverParam(const QString &name, const QString &password)
{
    return SealHandOverText(name + QLatin1Char('|') + password);
}

} // namespace test
} // namespace Zentrova
