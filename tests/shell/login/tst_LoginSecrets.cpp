/*
 * Compares LoginSecrets with independent sources: password digests with known MD5 values, and its
 * encrypted texts with what the openssl program makes of them. MakeLoginSign is checked by
 * decrypting its result with openssl, ReadHandOver the other way round by giving it a text that
 * openssl encrypted. The key comes from a keys file under the application folder, so init
 * redirects that folder to a temporary one and cleanup deletes the file, which returns the next
 * case to the default key.
 */
#include "common/network/config/AppPaths.h"
#include "common/utils/IniSetting.h"
#include "common/utils/KeySettings.h"
#include "shell/login/LoginSecrets.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QtTest>

using Zentrova::shell::LoginSecrets;

namespace {

// The 32 characters themselves are the 32 key bytes of AES-256; they are not read as hex digits.
const QByteArray kDefaultKey = "3E8A1D52B07F46C9A2E85D13F04B97A6";

QByteArray Gb18030(const QString &text)
{
    return QTextCodec::codecForName("GB18030")->fromUnicode(text);
}

// AES-256-CBC with a zero IV through the openssl program; data must fill whole blocks.
QByteArray OpenSsl(const QByteArray &key, const QByteArray &data, bool decrypt)
{
    // Encoding the key's characters as hex gives the 64 digits that -K takes, and 32 zero digits
    // are the 16-byte IV. Without padding by openssl the zero filling stays visible in the
    // decrypted text.
    QStringList args = {QStringLiteral("enc"), QStringLiteral("-aes-256-cbc"), QStringLiteral("-nopad"),
                        QStringLiteral("-K"), QString::fromLatin1(key.toHex()), QStringLiteral("-iv"),
                        QString(32, QLatin1Char('0'))};
    if (decrypt)
        args << QStringLiteral("-d");
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"), args);
    openssl.write(data);
    openssl.closeWriteChannel();
    // If openssl is missing or fails to finish, the output is empty or cut short and the
    // comparison in the case fails.
    openssl.waitForFinished(10000);
    return openssl.readAllStandardOutput();
}

// The zero bytes a sealed text is filled up with: 1 to 16, to whole blocks.
QByteArray ZeroFilled(QByteArray plain)
{
    // A text of 4 bytes gets 12 zeros; one of 16 bytes gets a whole further block of 16, since the
    // remainder is then 0.
    plain.append(16 - plain.size() % 16, '\0');
    return plain;
}

} // namespace

class tst_LoginSecrets : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void digestOfGb18030Bytes_data();
    void digestOfGb18030Bytes();
    void loginSignDecryptsWithOpenSsl_data();
    void loginSignDecryptsWithOpenSsl();
    void handOver_data();
    void handOver();
    void keyComesFromTheKeysFile();

private:
    QTemporaryDir m_appDir;
};

void tst_LoginSecrets::init()
{
    Zentrova::network::config::OverrideAppDirPath(m_appDir.path());
}

void tst_LoginSecrets::cleanup()
{
    // Removed while the override still stands, so that the path is the one in the temporary
    // folder. That folder is shared by the cases, and a key left there would change the next one.
    QFile::remove(Zentrova::utils::KeySettings::GetConfigFilePath());
    Zentrova::network::config::OverrideAppDirPath(QString());
}

void tst_LoginSecrets::digestOfGb18030Bytes_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("digest");
    QTest::newRow("latin") << QStringLiteral("abc123") << QStringLiteral("e99a18c428cb38d5f260853678922e03");
    // 密码 is the four GB18030 bytes C3 DC C2 EB.
    QTest::newRow("chinese") << QStringLiteral("密码")
                             << QString::fromLatin1(
                                    QCryptographicHash::hash("\xC3\xDC\xC2\xEB", QCryptographicHash::Md5).toHex());
}

void tst_LoginSecrets::digestOfGb18030Bytes()
{
    QFETCH(QString, password);
    QFETCH(QString, digest);
    QCOMPARE(LoginSecrets::PasswordDigest(password), digest);
}

void tst_LoginSecrets::loginSignDecryptsWithOpenSsl_data()
{
    QTest::addColumn<QString>("password");
    QTest::newRow("short") << QStringLiteral("pass");
    QTest::newRow("one block exactly") << QStringLiteral("0123456789abcdef");
    // Four Chinese characters of two bytes each and four letters make 12 bytes, so 4 zeros fill
    // the block; in UTF-8 the text would take 16.
    QTest::newRow("chinese") << QStringLiteral("橙岭密码pass");
}

void tst_LoginSecrets::loginSignDecryptsWithOpenSsl()
{
    QFETCH(QString, password);
    const QByteArray sealed = QByteArray::fromBase64(LoginSecrets::MakeLoginSign(password).toLatin1());
    QCOMPARE(OpenSsl(kDefaultKey, sealed, true), ZeroFilled(Gb18030(password)));
}

void tst_LoginSecrets::handOver_data()
{
    QTest::addColumn<QString>("plain");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::newRow("name and password") << QStringLiteral("橙岭shop01|密码pass") << true
                                       << QStringLiteral("橙岭shop01") << QStringLiteral("密码pass");
    // The first bar separates name and password, so later bars belong to the password.
    QTest::newRow("bar in password") << QStringLiteral("shop|a|b") << true << QStringLiteral("shop")
                                     << QStringLiteral("a|b");
    QTest::newRow("no bar") << QStringLiteral("shop01") << false << QString() << QString();
}

void tst_LoginSecrets::handOver()
{
    QFETCH(QString, plain);
    QFETCH(bool, valid);
    const QByteArray param = OpenSsl(kDefaultKey, ZeroFilled(Gb18030(plain)), false).toBase64();
    QString name;
    QString password;
    QCOMPARE(LoginSecrets::ReadHandOver(param, name, password), valid);
    // For a refused text the two output strings are left unchecked.
    if (!valid)
        return;
    QTEST(name, "name");
    QTEST(password, "password");
}

void tst_LoginSecrets::keyComesFromTheKeysFile()
{
    // With no keys file present the built-in default applies.
    QCOMPARE(LoginSecrets::SavedPasswordKey(), kDefaultKey);
    const QByteArray key = "00112233445566778899AABBCCDDEEFF";
    Zentrova::utils::IniSetting(Zentrova::utils::KeySettings::GetConfigFilePath())
        .SetValue(QStringLiteral("login"), QStringLiteral("savedpasswordkey"), QString::fromLatin1(key));
    // The key just written is seen at once although the default was read before, so the value must
    // not be cached across calls.
    QCOMPARE(LoginSecrets::SavedPasswordKey(), key);
    const QByteArray sealed = QByteArray::fromBase64(LoginSecrets::MakeLoginSign(QStringLiteral("pass")).toLatin1());
    // Shows that sealing uses the key from the file as well, and not just that the getter returns
    // it.
    QCOMPARE(OpenSsl(key, sealed, true), ZeroFilled("pass"));
}

QTEST_GUILESS_MAIN(tst_LoginSecrets)

#include "tst_LoginSecrets.moc"
