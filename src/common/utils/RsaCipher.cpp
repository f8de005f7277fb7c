/*
 * Encrypts bytes with an RSA public key read from PEM text, cutting them into blocks that the
 * chosen padding can hold. PublicEncrypt reads the key, puts it in place of the held one and
 * passes the data to EncryptBlocks, which can then be called again without the PEM text. The
 * object owns the held key and frees it on replacement, on FreeKey and on destruction.
 */
#include "common/utils/RsaCipher.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <memory>

namespace Zentrova {
namespace utils {

namespace {

struct BioFree
{
    void operator()(BIO *bio) const { BIO_free(bio); }
};

struct PkeyCtxFree
{
    void operator()(EVP_PKEY_CTX *ctx) const { EVP_PKEY_CTX_free(ctx); }
};

// The caller owns the returned key; a PEM key of another algorithm is freed here and reported as
// null.
EVP_PKEY *ReadRsaPublicKey(const QByteArray &pem)
{
    std::unique_ptr<BIO, BioFree> bio(BIO_new_mem_buf(pem.constData(), pem.size()));
    if (!bio)
        return nullptr;
    EVP_PKEY *key = PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr);
    if (key && EVP_PKEY_get_base_id(key) != EVP_PKEY_RSA) {
        EVP_PKEY_free(key);
        return nullptr;
    }
    return key;
}

} // namespace

RsaCipher::~RsaCipher()
{
    FreeKey();
}

void RsaCipher::FreeKey()
{
    EVP_PKEY_free(m_key);
    m_key = nullptr;
}

bool RsaCipher::PublicEncrypt(const QByteArray &key, const QByteArray &plain, QByteArray &out,
                              int padding)
{
    if (key.isEmpty())
        return false;
    EVP_PKEY *newKey = ReadRsaPublicKey(key);
    if (!newKey)
        return false;
    // The old key goes only after the new one has been read, since a failed read must leave it
    // usable.
    FreeKey();
    m_key = newKey;
    return EncryptBlocks(plain, out, padding);
}

// With a 256-byte key, PKCS#1 v1.5 leaves 245 bytes a block and OAEP 214.
int RsaCipher::BlockLength(int keySize, int padding)
{
    switch (padding) {
    case Pkcs1:
        return keySize - RSA_PKCS1_PADDING_SIZE;
    case Oaep:
        // Two SHA-1 digests and two bytes; OpenSSL's RSA_PKCS1_OAEP_PADDING_SIZE (41) is
        // one short, and blocks of that length never encrypt.
        return keySize - 42;
    default:
        return keySize;
    }
}

bool RsaCipher::EncryptBlocks(const QByteArray &plain, QByteArray &out, int padding)
{
    if (!m_key)
        return false;
    const int keySize = EVP_PKEY_get_size(m_key);
    const int block = BlockLength(keySize, padding);
    if (plain.isEmpty())
        return true;
    if (block <= 0)
        return false;

    std::unique_ptr<EVP_PKEY_CTX, PkeyCtxFree> ctx(EVP_PKEY_CTX_new(m_key, nullptr));
    if (!ctx || EVP_PKEY_encrypt_init(ctx.get()) <= 0
        || EVP_PKEY_CTX_set_rsa_padding(ctx.get(), padding) <= 0)
        return false;

    QByteArray padded = plain;
    // 300 bytes in 245-byte blocks are filled up to 490, giving two blocks.
    if (padded.size() % block)
        padded.append(block - padded.size() % block, '\0');

    QByteArray cipher(keySize, '\0');
    for (int offset = 0; offset < padded.size(); offset += block) {
        // The call takes the buffer's capacity in length and overwrites it with the bytes written,
        // so it is set again for each block.
        size_t length = size_t(cipher.size());
        const auto *in = reinterpret_cast<const unsigned char *>(padded.constData() + offset);
        if (EVP_PKEY_encrypt(ctx.get(), reinterpret_cast<unsigned char *>(cipher.data()), &length,
                             in, size_t(block)) <= 0)
            return false;
        out.append(cipher.constData(), int(length));
    }
    return true;
}

} // namespace utils
} // namespace Zentrova
