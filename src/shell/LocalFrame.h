#pragma once

#include <QByteArray>

namespace Zentrova {
namespace shell {

// Frames of the shell's local channel: a 4-byte big-endian length, then that
// many bytes of UTF-8 text.
class LocalFrame
{
public:
    // Longer frames are refused: the channel only carries short commands.
    static const int kMaxFrame = 64 * 1024;

    static QByteArray Encode(const QByteArray &payload);
    // Moves the first complete frame out of buffer into payload. False when
    // none is complete yet; sets bad when the buffer announces an oversized frame.
    static bool Take(QByteArray &buffer, QByteArray &payload, bool &bad);
};

} // namespace shell
} // namespace Zentrova
