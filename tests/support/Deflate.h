#pragma once

#include <QByteArray>

namespace Zentrova {
namespace test {

// data compressed by zlib in one go. windowBits as for deflateInit2:
// 16 + MAX_WBITS for a gzip member, -MAX_WBITS for a raw stream as zip stores it.
QByteArray Deflate(const QByteArray &data, int windowBits);

} // namespace test
} // namespace Zentrova
