/*
 * Adds the service signing key and per-method encryption to the general fake API server by
 * overriding its hooks. ReadParamJson turns what was sent into readable parameters, and Encode
 * wraps the finished reply. Both look up the method in m_encryption, where a method that was never
 * set counts as Plain, so SetEncryption has to come before the calls it should affect.
 */
#include "support/FakeServiceServer.h"

#include "common/utils/KeySettings.h"

#include <openssl/evp.h>

#include <memory>

namespace Zentrova {
namespace test {

namespace {

// AES-128-ECB with PKCS#7 padding under the key's first 16 bytes.
QByteArray AesEcb(const QByteArray &input, const QByteArray &key, bool encrypt)
{
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    const auto *keyBytes = reinterpret_cast<const unsigned char *>(key.left(16).constData());
    if (key.size() < 16 || !EVP_CipherInit_ex(ctx.get(), EVP_aes_128_ecb(), nullptr, keyBytes, nullptr, encrypt))
        return QByteArray();
    // Padding adds 1 to 16 bytes when encrypting, so 16 spare bytes are enough: 20 bytes of input
    // get a 36-byte buffer, fill 32 of it, and the resize below cuts off the rest.
    QByteArray output(input.size() + 16, Qt::Uninitialized);
    auto *out = reinterpret_cast<unsigned char *>(output.data());
    int written = 0;
    int last = 0;
    // The final step writes the padded last block, or checks the padding when decrypting. A
    // failure in either step gives an empty array, which looks the same as an empty plaintext.
    if (!EVP_CipherUpdate(ctx.get(), out, &written, reinterpret_cast<const unsigned char *>(input.constData()),
                          input.size())
        || !EVP_CipherFinal_ex(ctx.get(), out + written, &last))
        return QByteArray();
    output.resize(written + last);
    return output;
}

} // namespace

FakeServiceServer::FakeServiceServer(QObject *parent)
    : FakeApiServer(parent)
{
}

void FakeServiceServer::SetEncryption(const QByteArray &method, Encryption encryption)
{
    m_encryption.insert(method, encryption);
}

QByteArray FakeServiceServer::EncryptReply(const QByteArray &text, const QByteArray &echo)
{
    return AesEcb(text + "##" + echo, utils::KeySettings::Instance()->GetReplyAesKey(), true).toBase64();
}

QByteArray FakeServiceServer::DecryptParamJson(const QByteArray &base64)
{
    return AesEcb(QByteArray::fromBase64(base64), utils::KeySettings::Instance()->GetRequestAesKey(), false);
}

QByteArray FakeServiceServer::EncryptWithKey(const QByteArray &plain, const QByteArray &key)
{
    return AesEcb(plain, key, true).toBase64();
}

QByteArray FakeServiceServer::SigningKey() const
{
    return utils::KeySettings::Instance()->GetServiceSignConstant();
}

QByteArray FakeServiceServer::ReadParamJson(const QByteArray &method, const QByteArray &sent) const
{
    // EncryptedReply leaves the parameters in the clear, so only the third mode decrypts here.
    return m_encryption.value(method) == EncryptedParamsAndReply ? DecryptParamJson(sent) : sent;
}

FakeHttpResponse FakeServiceServer::Encode(const FakeApiCall &call, const FakeApiReply &reply) const
{
    if (!reply.isJson || m_encryption.value(call.Method(), Plain) == Plain)
        return reply.http;
    FakeHttpResponse response = reply.http;
    // Only the body is replaced; the rest of the HTTP answer stays as the handler set it. The echo
    // is the call's own time stamp unless the reply brings one, which lets a test send an echo
    // that does not match.
    response.body = EncryptReply(reply.http.body, reply.hasEcho ? reply.echo : call.Timestamp());
    return response;
}

} // namespace test
} // namespace Zentrova
