#pragma once

#include <QString>

#include <limits>

namespace Zentrova {
namespace archive {

// What a 7z archive's header declares, read from its bytes before the engine
// sees it: the engine decodes an encoded header whole when it opens the
// archive, into a buffer of the size the header declares.
class SevenZipHeader
{
public:
    // The bytes the header takes once decoded: its own size when stored
    // plain, the unpack sizes of the coders that encode it otherwise; the
    // most there is when it cannot be read; 0 for a file that is no 7z
    // archive, which the engine does not open.
    static qint64 DecodedBytes(const QString &archivePath);
    static constexpr qint64 kUnreadable = std::numeric_limits<qint64>::max();
};

} // namespace archive
} // namespace Zentrova
