#pragma once

#include <QByteArray>

namespace Zentrova {
namespace webpictures {

// A font file's table directory says how much its tables take once
// unpacked, and the web engine allocates what it says: a WOFF of a few
// hundred kilobytes may claim a gigabyte.
namespace FontDirectory {

// No font a page needs unpacks to more.
constexpr quint32 kMaxUnpackedBytes = 16u << 20;

// Whether head begins as a WOFF, WOFF2, TrueType or OpenType file.
bool HasFontSignature(const QByteArray &head);
// Whether the whole font's directory lies within its bytes and claims no
// more than kMaxUnpackedBytes unpacked; any other font (a collection, a
// broken one) is refused.
bool Fits(const QByteArray &font);

} // namespace FontDirectory
} // namespace webpictures
} // namespace Zentrova
