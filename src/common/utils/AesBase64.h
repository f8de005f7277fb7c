#pragma once

#include <QByteArray>

namespace Zentrova {
namespace utils {

// AES-128-ECB with PKCS#7 padding and Base64 on the wire; the key's first 16 bytes are used.
void AesEncryptToBase64(QByteArray &out, const QByteArray &plain, const QByteArray &key);
// A bad final padding block is left out of the result rather than reported: callers judge
// the text by parsing it.
void AesDecryptFromBase64(QByteArray &out, const QByteArray &text, const QByteArray &key);

} // namespace utils
} // namespace Zentrova
