#include "common/utils/AesBase64.h"

#include "common/utils/EvpCipherCtx.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <memory>

namespace Zentrova {
namespace utils {

namespace {

const int kEcbKeyLength = 16;
const int kEcbBlockSize = 16;

// Runs AES-128-ECB with PKCS#7 over input; returns what was produced before any failure.
QByteArray RunEcb(bool encrypt, const QByteArray &input, const QByteArray &key)
{
    // A key shorter than 16 bytes is filled with zero bytes instead of reading past its end.
    QByteArray fullKey = key.left(kEcbKeyLength).leftJustified(kEcbKeyLength, '\0');
    EvpCipherCtx ctx(EVP_CIPHER_CTX_new());
    const bool ready = ctx
        && EVP_CipherInit_ex(ctx.get(), EVP_aes_128_ecb(), nullptr,
                             reinterpret_cast<const unsigned char *>(fullKey.constData()), nullptr,
                             encrypt ? 1 : 0) > 0;
    OPENSSL_cleanse(fullKey.data(), size_t(fullKey.size()));
    if (!ready)
        return QByteArray();

    QByteArray result(input.size() + kEcbBlockSize, '\0');
    auto *buffer = reinterpret_cast<unsigned char *>(result.data());
    int written = 0;
    if (EVP_CipherUpdate(ctx.get(), buffer, &written,
                         reinterpret_cast<const unsigned char *>(input.constData()), input.size())
        <= 0)
        return QByteArray();
    int last = 0;
    if (EVP_CipherFinal_ex(ctx.get(), buffer + written, &last) > 0)
        written += last;
    result.truncate(written);
    return result;
}

} // namespace

void AesEncryptToBase64(QByteArray &out, const QByteArray &plain, const QByteArray &key)
{
    out = RunEcb(true, plain, key).toBase64();
}

void AesDecryptFromBase64(QByteArray &out, const QByteArray &text, const QByteArray &key)
{
    out = RunEcb(false, QByteArray::fromBase64(text), key);
}

} // namespace utils
} // namespace Zentrova
