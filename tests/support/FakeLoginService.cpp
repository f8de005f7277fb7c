/*
 * Plays the server's part in a login for the one account held in m_account. Start makes the RSA
 * key and registers the handlers; a client then fetches the public key, sends its login text
 * encrypted with it, and gets the account data back encrypted under the "aes" field of that same
 * text. The token in that data is what the flash-sale and phone-check handlers compare afterwards.
 * The handlers read m_account at each call, so a change through GetAccount shows in the next
 * answer, while the public key reply is fixed when Start runs.
 */
#include "support/FakeLoginService.h"

#include "support/JsonQuoted.h"

#include <QCryptographicHash>
#include <QTextCodec>

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <memory>

namespace Zentrova {
namespace test {

namespace {

// Both markers have to match the output of PEM_write_bio_PUBKEY byte for byte, line feeds
// included, because PublicKeyReplyBody cuts them off by length and by text.
const char kPemBegin[] = "-----BEGIN PUBLIC KEY-----\n";
const char kPemEnd[] = "-----END PUBLIC KEY-----\n";

// The encoding matters for a password outside ASCII: its UTF-8 bytes would give another digest.
// toHex writes lower case, and IsAccountLogin compares byte by byte, so an upper-case digest does
// not match.
QByteArray PasswordDigest(const QString &password)
{
    const QByteArray bytes = QTextCodec::codecForName("GB18030")->fromUnicode(password);
    return QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex();
}

// "pin=…&pwd=…&…" into its fields; values stay encoded as sent.
QMap<QByteArray, QByteArray> LoginFields(const QByteArray &text)
{
    QMap<QByteArray, QByteArray> fields;
    for (const QByteArray &field : text.split('&')) {
        // Only the first "=" separates, so a value may contain more of them: "k=a=b" gives k the
        // value "a=b". When a name comes twice, the later value replaces the earlier.
        const int equals = field.indexOf('=');
        fields.insert(field.left(equals), equals < 0 ? QByteArray() : field.mid(equals + 1));
    }
    return fields;
}

} // namespace

const QByteArray FakeLoginService::PublicKeyMethod = "zentrova.publickey.get";
const QByteArray FakeLoginService::LoginMethod = "zentrova.login";
const QByteArray FakeLoginService::FlashSaleMethod = "zentrova.flash.sales";
const QByteArray FakeLoginService::CheckWayMethod = "zentrova.login.security.checkway";
const QByteArray FakeLoginService::SendCodeMethod = "zentrova.login.verificationcode.send";
const QByteArray FakeLoginService::CheckCodeMethod = "zentrova.login.verificationcode.check";

FakeLoginService::FakeLoginService(FakeServiceServer &server)
    : m_server(server)
    , m_refusal(QStringLiteral("{\"code\":\"3\",\"error_description\":\"账号或密码错误\"}").toUtf8())
{
}

FakeLoginService::~FakeLoginService()
{
    // The service owns the key. EVP_PKEY_free accepts null, so a service that was never started
    // needs no check.
    EVP_PKEY_free(m_key);
}

bool FakeLoginService::Start(int keyBits)
{
    // A second Start replaces the key, and text encrypted for the old one no longer decrypts. If
    // generation fails, m_key is null and this call registers nothing.
    EVP_PKEY_free(m_key);
    m_key = EVP_RSA_gen(static_cast<unsigned int>(keyBits));
    if (!m_key)
        return false;
    // This body is built now rather than per call, so the key must already exist.
    m_server.On(PublicKeyMethod, FakeApiReply::Raw(PublicKeyReplyBody()));
    m_server.On(LoginMethod, [this](const FakeApiCall &call) { return LoginReply(call); });
    m_server.On(FlashSaleMethod, [this](const FakeApiCall &call) { return FlashSaleReply(call); });
    m_server.On(CheckWayMethod, [this](const FakeApiCall &call) { return CheckWayReply(call); });
    m_server.On(SendCodeMethod, [this](const FakeApiCall &call) { return SendCodeReply(call); });
    m_server.On(CheckCodeMethod, [this](const FakeApiCall &call) { return CheckCodeReply(call); });
    // LoginMethod has no entry here, as LoginReply encrypts its answer itself with the key the
    // client sent.
    m_server.SetEncryption(CheckWayMethod, FakeServiceServer::EncryptedReply);
    m_server.SetEncryption(SendCodeMethod, FakeServiceServer::EncryptedParamsAndReply);
    m_server.SetEncryption(CheckCodeMethod, FakeServiceServer::EncryptedParamsAndReply);
    return true;
}

FakeLoginService::Account &FakeLoginService::GetAccount()
{
    return m_account;
}

void FakeLoginService::SetRefusal(const QByteArray &json)
{
    m_refusal = json;
}

QByteArray FakeLoginService::PublicKeyPem() const
{
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new(BIO_s_mem()), BIO_free);
    if (!m_key || !bio || !PEM_write_bio_PUBKEY(bio.get(), m_key))
        return QByteArray();
    char *data = nullptr;
    // data points into memory owned by the BIO, so the bytes are copied before bio frees it on
    // return.
    const long size = BIO_get_mem_data(bio.get(), &data);
    return QByteArray(data, static_cast<int>(size));
}

QByteArray FakeLoginService::PublicKeyReplyBody() const
{
    QByteArray pem = PublicKeyPem();
    // sizeof counts the closing zero byte of the marker, hence the minus one.
    return pem.mid(int(sizeof(kPemBegin)) - 1).replace(kPemEnd, "");
}

QByteArray FakeLoginService::LastLoginText() const
{
    return m_lastLoginText;
}

int FakeLoginService::LastLoginCipherLength() const
{
    return m_lastCipherLength;
}

QStringList FakeLoginService::CodeSentTo() const
{
    return m_codeSentTo;
}

FakeApiReply FakeLoginService::LoginReply(const FakeApiCall &call)
{
    const QByteArray cipherText =
        QByteArray::fromBase64(call.ParamJsonObject().value(QStringLiteral("body")).toString().toLatin1());
    // The length is stored before decryption, so it is known for a rejected login too;
    // LastLoginText is then empty.
    m_lastCipherLength = cipherText.size();
    m_lastLoginText = RsaDecrypt(cipherText);
    // Without readable text there is no client key to encrypt with, so this error is not passed
    // through EncryptWithKey. A wrong name or password is different: m_refusal goes out encrypted
    // like a success.
    if (m_lastLoginText.isEmpty())
        return FakeApiReply::Error("40", QStringLiteral("invalid login body"));
    const QMap<QByteArray, QByteArray> fields = LoginFields(m_lastLoginText);
    const QByteArray reply = IsAccountLogin(fields) ? AccountJson() : m_refusal;
    return FakeApiReply::Raw(FakeServiceServer::EncryptWithKey(reply, fields.value("aes")));
}

FakeApiReply FakeLoginService::FlashSaleReply(const FakeApiCall &call) const
{
    if (call.Param("access_token") != m_account.token || call.Param("app_key") != m_account.appKey)
        return FakeApiReply::Error("19", QStringLiteral("invalid access token"));
    return FakeApiReply::Response("zentrova.flashsales.get_response",
                                  m_account.flashSale ? "{\"flashsales\":true}" : "{\"flashsales\":false}");
}

FakeApiReply FakeLoginService::CheckWayReply(const FakeApiCall &call) const
{
    // A wrong token is reported inside the normal response element, not through
    // FakeApiReply::Error as in SendCodeReply. checkWay is pasted in unchanged and has to be valid
    // JSON.
    const QByteArray members = call.Param("access_token") == m_account.token
                                   ? "{\"code\":0,\"phone_security_check_way_result\":" + m_account.checkWay + '}'
                                   : QByteArray("{\"code\":\"19\"}");
    return FakeApiReply::Response("login_security_check_way_response", members);
}

FakeApiReply FakeLoginService::SendCodeReply(const FakeApiCall &call)
{
    if (call.Param("access_token") != m_account.token)
        return FakeApiReply::Error("19", QStringLiteral("invalid access token"));
    // The phone is recorded as sent, without comparing it to the account's; a call with a wrong
    // token is not recorded.
    m_codeSentTo.append(call.ParamJsonObject().value(QStringLiteral("phone")).toString());
    return FakeApiReply::Response("login_verificationcode_sendcheck_response", "{\"code\":0}");
}

FakeApiReply FakeLoginService::CheckCodeReply(const FakeApiCall &call) const
{
    const QVariantMap params = call.ParamJsonObject();
    // A wrong token, phone or code all give code 0 with success false. Whether a code was sent
    // before plays no part.
    const bool right = call.Param("access_token") == m_account.token
                       && params.value(QStringLiteral("phone")).toString() == m_account.phone
                       && params.value(QStringLiteral("code")).toString() == m_account.code;
    return FakeApiReply::Response("login_verificationcode_sendcheck_response",
                                  QByteArray("{\"code\":0,\"verify_result\":{\"success\":")
                                      + (right ? "true" : "false") + "}}");
}

bool FakeLoginService::IsAccountLogin(const QMap<QByteArray, QByteArray> &fields) const
{
    // The name arrives percent-encoded UTF-8 and is decoded before comparing; the digest is plain
    // hex and is compared as sent.
    return QString::fromUtf8(QByteArray::fromPercentEncoding(fields.value("pin"))) == m_account.name
           && fields.value("pwd") == PasswordDigest(m_account.password);
}

QByteArray FakeLoginService::AccountJson() const
{
    // Texts pass through JsonQuoted, but timestampMs, venderId, model, subPin and shopId are
    // inserted as they are. A test can thus send a number or a quoted text, and an empty value
    // would break the JSON.
    return "{\"timestamp\":" + m_account.timestampMs + ",\"token\":" + JsonQuoted(m_account.token)
           + ",\"appsecret\":" + JsonQuoted(m_account.appSecret) + ",\"appkey\":" + JsonQuoted(m_account.appKey)
           + ",\"venderId\":" + m_account.venderId + ",\"model\":" + m_account.model
           + ",\"subPin\":" + m_account.subPin + ",\"shopName\":" + JsonQuoted(m_account.shopName)
           + ",\"shopId\":" + m_account.shopId + '}';
}

QByteArray FakeLoginService::RsaDecrypt(const QByteArray &cipherText) const
{
    std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> ctx(EVP_PKEY_CTX_new(m_key, nullptr),
                                                                   EVP_PKEY_CTX_free);
    // One RSA block is as long as the modulus: 128 bytes for a 1024-bit key, so 256 bytes of
    // cipher text are two blocks. A length that is not a multiple is refused with an empty result.
    const int blockSize = EVP_PKEY_get_size(m_key);
    if (!ctx || cipherText.isEmpty() || cipherText.size() % blockSize != 0 || EVP_PKEY_decrypt_init(ctx.get()) <= 0
        || EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING) <= 0)
        return QByteArray();
    QByteArray plain;
    for (int offset = 0; offset < cipherText.size(); offset += blockSize) {
        QByteArray block(blockSize, Qt::Uninitialized);
        // On input this is the room in block, on output the number of plain bytes, so it has to be
        // set anew for each block. With PKCS #1 v1.5 padding a 128-byte block yields at most 117.
        size_t length = size_t(blockSize);
        if (EVP_PKEY_decrypt(ctx.get(), reinterpret_cast<unsigned char *>(block.data()), &length,
                             reinterpret_cast<const unsigned char *>(cipherText.constData()) + offset,
                             size_t(blockSize))
            <= 0)
            return QByteArray();
        plain += block.left(int(length));
    }
    // The client fills its last block with zero bytes.
    while (plain.endsWith('\0'))
        plain.chop(1);
    return plain;
}

} // namespace test
} // namespace Zentrova
