#pragma once

#include <QByteArray>

namespace Zentrova {
namespace hostchannel {

// Frames of the program's local channels (the shell's own server and the
// channel to web plug-in hosts): a 4-byte big-endian length, then that many
// bytes of UTF-8 text.
class LocalFrame
{
public:
    // The shell's own channel only carries short commands.
    static constexpr int kMaxFrame = 64 * 1024;

    static QByteArray Encode(const QByteArray &payload);
    // Moves the first complete frame out of buffer into payload. False when
    // none is complete yet; sets bad when the buffer announces a frame longer
    // than maxFrame.
    static bool Take(QByteArray &buffer, QByteArray &payload, bool &bad, int maxFrame = kMaxFrame);
};

} // namespace hostchannel
} // namespace Zentrova
