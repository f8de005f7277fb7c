/*
 * Checks the AES and RSA helpers against the openssl command, so that a mistake made alike in
 * encryption and decryption cannot cancel itself out. Data passes one way through the helper and
 * the other way through openssl, and the result is compared with the starting text. The AES tests
 * cover a Base64 ECB pair with PKCS#7 padding and a CBC class that fills with zero bytes. The RSA
 * tests depend on initTestCase, which has openssl write a key pair into a temporary directory.
 */
#include "common/utils/AesBase64.h"
#include "common/utils/AesCipher.h"
#include "common/utils/RsaCipher.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using Zentrova::utils::AesCipher;
using Zentrova::utils::RsaCipher;

namespace {

// The openssl command as an independent peer; input goes through stdin.
QByteArray RunOpenssl(const QStringList &arguments, const QByteArray &input = QByteArray())
{
    // Failures come back as marker text rather than as empty output, so a row that expects empty
    // plain text cannot pass because openssl failed.
    QProcess process;
    process.start(QStringLiteral("openssl"), arguments);
    if (!process.waitForStarted(5000))
        return "<openssl did not start>";
    process.write(input);
    // Sends end of input; openssl enc reads until then and would otherwise run into the timeout.
    process.closeWriteChannel();
    if (!process.waitForFinished(20000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0) {
        qWarning() << "openssl" << arguments << process.readAllStandardError();
        return "<openssl failed>";
    }
    return process.readAllStandardOutput();
}

const QByteArray EcbKey = "1234567890abcdef";

// Builds the plain text that the CBC cipher is expected to work on. At least one zero byte is
// added, and a whole block when the size is already a multiple of 16: 5 bytes gain 11, 16 gain 16,
// and empty data becomes 16.
QByteArray ZeroFilled(const QByteArray &data)
{
    return data + QByteArray(16 - data.size() % 16, '\0');
}

QStringList Aes256CbcArguments(const QByteArray &fullKey, bool decrypt)
{
    // With -nopad openssl neither adds nor strips padding, so fill bytes stay visible to the
    // comparison and the input must be whole blocks. The key must already be 32 bytes long, and
    // the 32 hex digits after -iv make a 16-byte IV.
    return {QStringLiteral("enc"), decrypt ? QStringLiteral("-d") : QStringLiteral("-e"),
            QStringLiteral("-aes-256-cbc"), QStringLiteral("-nopad"), QStringLiteral("-K"),
            QString::fromLatin1(fullKey.toHex()), QStringLiteral("-iv"), QString(32, QLatin1Char('0'))};
}

} // namespace

class tst_Ciphers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void ecbEncryptionReadByOpenssl_data();
    void ecbEncryptionReadByOpenssl();
    void ecbDecryptsOpensslOutput_data();
    void ecbDecryptsOpensslOutput();
    void ecbDecryptOfEmptyText();
    void ecbBadPaddingKeepsEarlierBlocks();

    void cbcEncryptionReadByOpenssl_data();
    void cbcEncryptionReadByOpenssl();
    void cbcDecryptsOpensslOutput();
    void cbcShortKeyEqualsZeroFilledKey();

    void rsaBlocksReadByOpenssl_data();
    void rsaBlocksReadByOpenssl();
    void rsaEmptyKeyFails();
    void rsaBadKeyKeepsHeldKey();
    void rsaEmptyPlainTextGivesNoBlocks();
    void rsaWithoutKeyFails();

private:
    QByteArray DecryptRsaBlocks(const QByteArray &cipher, int keySize, const QString &mode);

    // Owns the key files and deletes them with the test object.
    QTemporaryDir m_dir;
    QString m_privateKey;
    QByteArray m_publicKey;
};

void tst_Ciphers::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_privateKey = m_dir.filePath(QStringLiteral("private.pem"));
    const QString publicPath = m_dir.filePath(QStringLiteral("public.pem"));
    // 1024 bits make every RSA cipher block 128 bytes; the sizes and block lengths in the RSA
    // tests rest on that. The output of both commands is ignored, since a failure shows up when
    // the public key is opened and its header checked.
    RunOpenssl({QStringLiteral("genpkey"), QStringLiteral("-algorithm"), QStringLiteral("RSA"),
                QStringLiteral("-pkeyopt"), QStringLiteral("rsa_keygen_bits:1024"),
                QStringLiteral("-out"), m_privateKey});
    RunOpenssl({QStringLiteral("pkey"), QStringLiteral("-in"), m_privateKey,
                QStringLiteral("-pubout"), QStringLiteral("-out"), publicPath});
    QFile file(publicPath);
    QVERIFY(file.open(QIODevice::ReadOnly));
    m_publicKey = file.readAll();
    QVERIFY(m_publicKey.startsWith("-----BEGIN PUBLIC KEY-----"));
}

void tst_Ciphers::ecbEncryptionReadByOpenssl_data()
{
    QTest::addColumn<QByteArray>("plain");
    QTest::addColumn<int>("cipherSize");
    // PKCS#7 adds 1 to 16 bytes, so the 7-byte text gives 16 bytes and a full block gives 32. The
    // ten Chinese characters take 30 bytes in UTF-8 and also end at 32.
    QTest::newRow("empty: one padding block") << QByteArray() << 16;
    QTest::newRow("short") << QByteArray("{\"a\":1}") << 16;
    QTest::newRow("one block: full padding block") << QByteArray(16, 'x') << 32;
    QTest::newRow("chinese utf-8") << QStringLiteral("橙岭工作台的订单列表").toUtf8() << 32;
}

void tst_Ciphers::ecbEncryptionReadByOpenssl()
{
    QFETCH(QByteArray, plain);
    QFETCH(int, cipherSize);
    QByteArray text;
    Zentrova::utils::AesEncryptToBase64(text, plain, EcbKey);
    const QByteArray cipher = QByteArray::fromBase64(text);
    // fromBase64 skips characters outside the alphabet by default, so encoding again proves that
    // the text held no line breaks or other extras.
    QCOMPARE(cipher.toBase64(), text);
    QCOMPARE(cipher.size(), cipherSize);
    const QByteArray decrypted =
        RunOpenssl({QStringLiteral("enc"), QStringLiteral("-d"), QStringLiteral("-aes-128-ecb"),
                    QStringLiteral("-K"), QString::fromLatin1(EcbKey.toHex())},
                   cipher);
    QCOMPARE(decrypted, plain);
}

void tst_Ciphers::ecbDecryptsOpensslOutput_data()
{
    QTest::addColumn<QByteArray>("plain");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("json") << QByteArray("{\"code\":0,\"msg\":\"成功\"}");
    QTest::newRow("two blocks exact") << QByteArray(32, 'y');
}

void tst_Ciphers::ecbDecryptsOpensslOutput()
{
    QFETCH(QByteArray, plain);
    const QByteArray cipher =
        RunOpenssl({QStringLiteral("enc"), QStringLiteral("-aes-128-ecb"), QStringLiteral("-K"),
                    QString::fromLatin1(EcbKey.toHex())},
                   plain);
    // Old content shows that the result replaces the buffer instead of being appended to it.
    QByteArray out = "stale";
    Zentrova::utils::AesDecryptFromBase64(out, cipher.toBase64(), EcbKey);
    QCOMPARE(out, plain);
}

void tst_Ciphers::ecbDecryptOfEmptyText()
{
    QByteArray out = "stale";
    Zentrova::utils::AesDecryptFromBase64(out, QByteArray(), EcbKey);
    QVERIFY(out.isEmpty());
}

void tst_Ciphers::ecbBadPaddingKeepsEarlierBlocks()
{
    const QByteArray plain(32, 'z');
    QByteArray text;
    Zentrova::utils::AesEncryptToBase64(text, plain, EcbKey);
    // The 32 text bytes encrypt to 48: two text blocks, then the padding block at offset 32. ECB
    // decrypts each block by itself, so the copied one turns into sixteen 'z', whose value 122 is
    // no valid padding length. The bad block is dropped and the first 32 bytes are still
    // delivered.
    QByteArray cipher = QByteArray::fromBase64(text);
    // Replacing the padding block with a copy of a text block breaks the PKCS#7 check.
    cipher.replace(32, 16, cipher.mid(0, 16));
    QByteArray out;
    Zentrova::utils::AesDecryptFromBase64(out, cipher.toBase64(), EcbKey);
    QCOMPARE(out, plain);
}

void tst_Ciphers::cbcEncryptionReadByOpenssl_data()
{
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("fullKey");
    QTest::addColumn<QByteArray>("plain");
    QTest::addColumn<int>("cipherSize");
    const QByteArray shortKey = "loginsignkey";
    // Short keys are filled with the character '0', not with zero bytes as the plain text is. Here
    // 12 key bytes gain 20 characters.
    const QByteArray filled = shortKey + QByteArray(32 - shortKey.size(), '0');
    const QByteArray longKey = QByteArray(32, 'k') + "tail";
    QTest::newRow("5 bytes") << shortKey << filled << QByteArray("hello") << 16;
    QTest::newRow("16 bytes: a whole zero block added") << shortKey << filled << QByteArray(16, 'p') << 32;
    QTest::newRow("empty") << shortKey << filled << QByteArray() << 16;
    QTest::newRow("long key cut at 32") << longKey << longKey.left(32) << QByteArray("abc") << 16;
    QTest::newRow("chinese") << filled << filled << QStringLiteral("密码摘要").toUtf8() << 16;
}

void tst_Ciphers::cbcEncryptionReadByOpenssl()
{
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, fullKey);
    QFETCH(QByteArray, plain);
    QFETCH(int, cipherSize);
    const AesCipher aes(key);
    QByteArray cipher = "stale";
    aes.Encrypt(cipher, plain.constData(), plain.size());
    QCOMPARE(cipher.size(), cipherSize);
    QCOMPARE(RunOpenssl(Aes256CbcArguments(fullKey, true), cipher), ZeroFilled(plain));

    // Decrypt leaves the fill bytes in place, so "hello" comes back as 16 bytes. Using the same
    // object also shows that encrypting leaves no chaining state behind that would disturb the
    // decryption.
    QByteArray back;
    aes.Decrypt(back, cipher.constData(), cipher.size());
    QCOMPARE(back, ZeroFilled(plain));
}

void tst_Ciphers::cbcDecryptsOpensslOutput()
{
    const QByteArray key = "handover";
    // The 19 characters are filled to 32 bytes beforehand, because openssl runs without padding
    // here.
    const QByteArray plain = ZeroFilled("x://login?param=abc");
    const QByteArray cipher =
        RunOpenssl(Aes256CbcArguments(key + QByteArray(32 - key.size(), '0'), false), plain);
    QCOMPARE(cipher.size(), plain.size());
    QByteArray out;
    AesCipher(key).Decrypt(out, cipher.constData(), cipher.size());
    QCOMPARE(out, plain);
}

void tst_Ciphers::cbcShortKeyEqualsZeroFilledKey()
{
    const QByteArray plain = "same text";
    QByteArray fromShort;
    QByteArray fromFilled;
    AesCipher("abc").Encrypt(fromShort, plain.constData(), plain.size());
    AesCipher("abc" + QByteArray(29, '0')).Encrypt(fromFilled, plain.constData(), plain.size());
    QCOMPARE(fromShort, fromFilled);
}

QByteArray tst_Ciphers::DecryptRsaBlocks(const QByteArray &cipher, int keySize, const QString &mode)
{
    QByteArray plain;
    // pkeyutl handles a single RSA block per run, so the cipher is cut at multiples of the key
    // size and the pieces are joined in order. An empty cipher gives empty text.
    for (int offset = 0; offset < cipher.size(); offset += keySize)
        plain += RunOpenssl({QStringLiteral("pkeyutl"), QStringLiteral("-decrypt"),
                             QStringLiteral("-inkey"), m_privateKey, QStringLiteral("-pkeyopt"),
                             QStringLiteral("rsa_padding_mode:") + mode},
                            cipher.mid(offset, keySize));
    return plain;
}

void tst_Ciphers::rsaBlocksReadByOpenssl_data()
{
    QTest::addColumn<int>("padding");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QByteArray>("plain");
    QTest::addColumn<int>("blockLength");
    // blockLength is the plain text that fits into one 128-byte block: PKCS#1 v1.5 takes 11 bytes
    // and leaves 117, OAEP with SHA-1 takes 42 and leaves 86, and no padding leaves all 128.
    QTest::newRow("pkcs1, 200 bytes in 2 blocks") << 1 << "pkcs1" << QByteArray(200, 'a') << 117;
    QTest::newRow("pkcs1, exactly one block") << 1 << "pkcs1" << QByteArray(117, 'b') << 117;
    QTest::newRow("oaep, 3 blocks") << 4 << "oaep" << QByteArray(180, 'c') << 86;
    // Without padding a block must be numerically below the modulus. A leading 'd' (0x64) ensures
    // this, as a 1024-bit modulus has its top bit set.
    QTest::newRow("no padding, whole key blocks") << 3 << "none" << QByteArray(130, 'd') << 128;
}

void tst_Ciphers::rsaBlocksReadByOpenssl()
{
    QFETCH(int, padding);
    QFETCH(QString, mode);
    QFETCH(QByteArray, plain);
    QFETCH(int, blockLength);
    // Rounds up: 200 bytes at 117 per block give 316 / 117 = 2, while exactly 117 bytes give 1.
    const int blocks = (plain.size() + blockLength - 1) / blockLength;
    RsaCipher rsa;
    QByteArray out = "prefix";
    QVERIFY(rsa.PublicEncrypt(m_publicKey, plain, out, padding));
    QVERIFY(out.startsWith("prefix"));
    // Skips the 6 bytes of "prefix"; PublicEncrypt appends to the buffer and keeps what was there.
    const QByteArray cipher = out.mid(6);
    QCOMPARE(cipher.size(), blocks * 128);
    // The last block is filled with zero bytes up to blockLength, so 200 bytes decrypt to 234 with
    // 34 zeros at the end.
    const QByteArray expected = plain + QByteArray(blocks * blockLength - plain.size(), '\0');
    QCOMPARE(DecryptRsaBlocks(cipher, 128, mode), expected);
}

void tst_Ciphers::rsaEmptyKeyFails()
{
    RsaCipher rsa;
    QByteArray out = "untouched";
    QVERIFY(!rsa.PublicEncrypt(QByteArray(), "text", out, RsaCipher::Pkcs1));
    QCOMPARE(out, QByteArray("untouched"));
}

void tst_Ciphers::rsaBadKeyKeepsHeldKey()
{
    RsaCipher rsa;
    QByteArray out;
    QVERIFY(rsa.PublicEncrypt(m_publicKey, "first", out, RsaCipher::Pkcs1));
    QByteArray broken = m_publicKey;
    // Offset 40 lies past the PEM header line, inside the Base64 body, where '*' is not allowed,
    // so the key cannot be parsed.
    broken.replace(40, 20, QByteArray(20, '*'));
    out.clear();
    QVERIFY(!rsa.PublicEncrypt(broken, "second", out, RsaCipher::Pkcs1));
    QVERIFY(out.isEmpty());
    // EncryptBlocks takes no key and uses the held one. That the private key can decrypt the
    // result proves the first key survived the failed load.
    QVERIFY(rsa.EncryptBlocks("third", out, RsaCipher::Pkcs1));
    QCOMPARE(DecryptRsaBlocks(out, 128, QStringLiteral("pkcs1")), "third" + QByteArray(112, '\0'));
}

void tst_Ciphers::rsaEmptyPlainTextGivesNoBlocks()
{
    RsaCipher rsa;
    QByteArray out;
    // No text means zero blocks, which counts as success and not as an error.
    QVERIFY(rsa.PublicEncrypt(m_publicKey, QByteArray(), out, RsaCipher::Pkcs1));
    QVERIFY(out.isEmpty());
}

void tst_Ciphers::rsaWithoutKeyFails()
{
    RsaCipher rsa;
    QByteArray out;
    QVERIFY(!rsa.EncryptBlocks("text", out, RsaCipher::Pkcs1));
    // Success in between shows that the last failure comes from FreeKey and not from a cipher that
    // never had a key.
    QVERIFY(rsa.PublicEncrypt(m_publicKey, "text", out, RsaCipher::Pkcs1));
    rsa.FreeKey();
    QVERIFY(!rsa.EncryptBlocks("text", out, RsaCipher::Pkcs1));
}

QTEST_GUILESS_MAIN(tst_Ciphers)
#include "tst_Ciphers.moc"
