/*
 * Encrypts and decrypts byte buffers in one pass, both directions sharing Run, which builds a
 * fresh OpenSSL context per call. The object holds just the key, so calls don't depend on each
 * other. When OpenSSL reports a failure the output ends up empty.
 */
#include "common/utils/AesCipher.h"

#include "common/utils/EvpCipherCtx.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <memory>

namespace Zentrova {
namespace utils {

namespace {

const int kCbcKeyLength = 32;
const int kCbcBlockSize = 16;

} // namespace

AesCipher::AesCipher(const QByteArray &key)
    : m_key(key.left(kCbcKeyLength).leftJustified(kCbcKeyLength, '0'))
{
}

AesCipher::~AesCipher()
{
    OPENSSL_cleanse(m_key.data(), size_t(m_key.size()));
}

void AesCipher::Encrypt(QByteArray &out, const char *data, int length) const
{
    QByteArray padded(data, length);
    // A length of 5 gets 11 zero bytes; a length of 16 gets a whole extra block of 16.
    padded.append(kCbcBlockSize - length % kCbcBlockSize, '\0');
    out = Run(Encrypting, padded.constData(), padded.size());
}

void AesCipher::Decrypt(QByteArray &out, const char *data, int length) const
{
    out = Run(Decrypting, data, length);
}

// Padding is ours (zero bytes), so OpenSSL's is off; a trailing partial block is dropped.
QByteArray AesCipher::Run(Direction direction, const char *data, int length) const
{
    const unsigned char iv[kCbcBlockSize] = {};
    EvpCipherCtx ctx(EVP_CIPHER_CTX_new());
    if (!ctx
        || EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr,
                             reinterpret_cast<const unsigned char *>(m_key.constData()), iv,
                             direction) <= 0)
        return QByteArray();
    // With padding on, decryption would hold back the last block for a final call, which is not
    // made here.
    EVP_CIPHER_CTX_set_padding(ctx.get(), 0);

    QByteArray result(length + kCbcBlockSize, '\0');
    int written = 0;
    if (EVP_CipherUpdate(ctx.get(), reinterpret_cast<unsigned char *>(result.data()), &written,
                         reinterpret_cast<const unsigned char *>(data), length) <= 0)
        return QByteArray();
    result.truncate(written);
    return result;
}

} // namespace utils
} // namespace Zentrova
