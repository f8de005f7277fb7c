#pragma once

#include <QByteArray>

namespace Zentrova {
namespace test {

// data compressed by zlib in one go. windowBits as for deflateInit2:
// 16 + MAX_WBITS for a gzip member, -MAX_WBITS for a raw stream as zip stores it.
QByteArray Deflate(const QByteArray &data, int windowBits);

// A valid gzip member of mebibytes MiB of zero bytes, about a thousandth of that
// in size, built without holding the inflated data: the hostile reply that
// claims more memory than the program has.
QByteArray GzipBomb(int mebibytes);
// The same with a few kilobytes of noise at the start of every mebibyte: it
// inflates at about a hundred times its size, a ratio real replies can
// reach, so only its stated size gives it away.
QByteArray NoisyGzipBomb(int mebibytes);
// A zlib stream of mebibytes MiB of zero bytes, built the same way.
QByteArray ZlibOfZeros(int mebibytes);

} // namespace test
} // namespace Zentrova
