#pragma once

#include <QByteArray>

#include <openssl/types.h>

namespace Zentrova {
namespace utils {

// RSA public-key encryption of text of any length, block by block.
// Padding kinds are OpenSSL's codes: 1 = PKCS#1 v1.5 (blocks of key size - 11), 4 = OAEP with
// SHA-1 (key size - 42), others use whole key-size blocks.
class RsaCipher
{
public:
    enum Padding { Pkcs1 = 1, NoPadding = 3, Oaep = 4 };

    RsaCipher() = default;
    ~RsaCipher();
    RsaCipher(const RsaCipher &) = delete;
    RsaCipher &operator=(const RsaCipher &) = delete;

    // key: PEM SubjectPublicKeyInfo of an RSA key. The cipher text is appended to out.
    // An unreadable key fails and keeps the key held before.
    bool PublicEncrypt(const QByteArray &key, const QByteArray &plain, QByteArray &out, int padding);
    // Encrypts with the held key; a short last block is filled up with zero bytes.
    bool EncryptBlocks(const QByteArray &plain, QByteArray &out, int padding);
    void FreeKey();

private:
    static int BlockLength(int keySize, int padding);

    EVP_PKEY *m_key = nullptr;
};

} // namespace utils
} // namespace Zentrova
