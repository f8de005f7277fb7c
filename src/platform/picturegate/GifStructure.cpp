/*
 * Walks a GIF block by block without decompressing it, to bound the work of drawing its frames.
 * WalkGif reads the screen size and has it judged before ReadBlocks goes through extensions and
 * frames. A GifWalk carries the position, the screen and the frame count between the functions.
 * Once a frame is counted, broken data after it ends as a fit, while TooCostly stands.
 */
#include "platform/picturegate/PictureStructure.h"

#include <QtEndian>

namespace Zentrova {
namespace picture {

namespace {

const int kScreenAt = 6;
const int kScreenBytes = 7;
const int kFrameBytes = 9;
// A player draws every frame onto the whole screen.
const int kMaxFrames = 2000;
// Comes to 268,435,456 pixels: a screen of 1000 by 1000 may have 268 frames, and the next is too
// costly.
const qint64 kMaxAnimatedPixels = PictureGate::kMaxPixels * 16;

struct GifWalk : ByteWalk
{
    explicit GifWalk(const QByteArray &bytes)
        : ByteWalk(bytes, kScreenAt + kScreenBytes)
    {
    }

    QSize screen;
    int frames = 0;
};

int TableBytes(uchar flags)
{
    // The top bit tells that a table follows, the low three its size: 0x87 gives 3 << 8, 768 bytes
    // for 256 colours.
    return (flags & 0x80) ? 3 << ((flags & 7) + 1) : 0;
}

// Past a run of data sub-blocks; false when the file ends inside it.
bool SkipSubBlocks(GifWalk &walk)
{
    while (walk.pos < walk.size) {
        const int length = walk.data[walk.pos++];
        if (length == 0)
            return true;
        // May step past the end of the file; the loop condition catches that before the next read.
        walk.pos += length;
    }
    return false;
}

PictureGate::Verdict ReadFrame(GifWalk &walk)
{
    // The extra byte is the code size that follows the descriptor and its colour table.
    if (walk.pos + kFrameBytes + 1 > walk.size)
        return PictureGate::Unreadable;
    const uchar *frame = walk.data + walk.pos;
    const int left = qFromLittleEndian<quint16>(frame), top = qFromLittleEndian<quint16>(frame + 2);
    const int width = qFromLittleEndian<quint16>(frame + 4), height = qFromLittleEndian<quint16>(frame + 6);
    walk.pos += kFrameBytes + TableBytes(frame[8]);
    // A frame must lie within the screen. The position is tested again because the colour table
    // may have moved it past the end.
    if (width == 0 || height == 0 || left + width > walk.screen.width() || top + height > walk.screen.height()
        || walk.pos >= walk.size)
        return PictureGate::Unreadable;
    const int codeSize = walk.data[walk.pos++];
    if (codeSize < 2 || codeSize > 8 || !SkipSubBlocks(walk))
        return PictureGate::Unreadable;
    // Counted only once its data is complete, so a file cut inside its first frame stays
    // Unreadable.
    ++walk.frames;
    const qint64 drawn = qint64(walk.frames) * walk.screen.width() * walk.screen.height();
    return walk.frames > kMaxFrames || drawn > kMaxAnimatedPixels ? PictureGate::TooCostly : PictureGate::Fits;
}

// Every block to the trailer.
PictureGate::Verdict ReadBlocks(GifWalk &walk)
{
    while (walk.pos < walk.size) {
        const uchar block = walk.data[walk.pos++];
        if (block == 0x3B)
            break;
        PictureGate::Verdict verdict = PictureGate::Unreadable;
        // The increment steps over the extension's label to its sub-blocks.
        if (block == 0x21)
            verdict = ++walk.pos < walk.size && SkipSubBlocks(walk) ? PictureGate::Fits : PictureGate::Unreadable;
        else if (block == 0x2C)
            verdict = ReadFrame(walk);
        if (verdict != PictureGate::Fits)
            return EndedAfter(verdict, walk.frames);
    }
    // Reached at the trailer and at the end of the file alike: a fit if a frame was counted,
    // otherwise Unreadable.
    return EndedAfter(PictureGate::Unreadable, walk.frames);
}

} // namespace

PictureStructure WalkGif(const QByteArray &bytes)
{
    GifWalk walk(bytes);
    // The walk starts after the screen descriptor, so a start beyond the size means that the file
    // is too short to hold one.
    if (walk.size < walk.pos)
        return PictureStructure::Refused(PictureGate::Unreadable);
    const uchar *screen = walk.data + kScreenAt;
    walk.screen = QSize(qFromLittleEndian<quint16>(screen), qFromLittleEndian<quint16>(screen + 2));
    walk.pos += TableBytes(screen[4]);
    PictureStructure structure = PictureStructure::Walked("gif", walk.screen, bytes);
    if (structure.verdict == PictureGate::Fits)
        structure.verdict = ReadBlocks(walk);
    return structure;
}

} // namespace picture
} // namespace Zentrova
