#pragma once

#include <QByteArray>

namespace Zentrova {
namespace utils {

// AES-256-CBC with an all-zero IV. The key text is filled up with '0' to 32 bytes
// (a longer one is used up to its 32nd byte), so short keys stay compatible with peers.
class AesCipher
{
public:
    explicit AesCipher(const QByteArray &key);
    ~AesCipher();
    AesCipher(const AesCipher &) = delete;
    AesCipher &operator=(const AesCipher &) = delete;

    // Fills up with 1 to 16 zero bytes to whole blocks; out is replaced.
    void Encrypt(QByteArray &out, const char *data, int length) const;
    // Decrypts whole blocks; the zero bytes added by Encrypt stay at the end of out.
    void Decrypt(QByteArray &out, const char *data, int length) const;

private:
    enum Direction { Decrypting = 0, Encrypting = 1 };

    QByteArray Run(Direction direction, const char *data, int length) const;

    QByteArray m_key;
};

} // namespace utils
} // namespace Zentrova
