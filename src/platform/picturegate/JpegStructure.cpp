/*
 * Walks the markers of a JPEG without decoding its coefficients, to learn its size and bound the
 * passes a decoder makes. ReadMarkers finds each marker and ReadSegment handles what belongs to
 * it: a frame sets the size, a scan is counted against the limits, and tables and metadata are
 * stepped over. The frame must come before the first scan, as the cost of a scan is reckoned from
 * its size. Damage after a counted scan ends as a fit.
 */
#include "platform/picturegate/PictureStructure.h"

#include <QtEndian>

#include <cstring>

namespace Zentrova {
namespace picture {

namespace {

// libjpeg's own progressive pictures take ten scans, optimised ones some
// twenty; each scan is a pass over the whole picture, so a large one may
// take fewer.
const int kMaxScans = 100;
// Comes to 536,870,912 pixels: a picture of the full 16,777,216 may take 32 scans, while one below
// some 5.3 million meets kMaxScans first.
const qint64 kMaxScannedPixels = PictureGate::kMaxPixels * 32;

struct JpegWalk : ByteWalk
{
    explicit JpegWalk(const QByteArray &bytes)
        : ByteWalk(bytes, 2)
    {
    }

    // Invalid until a frame header is read, which is how ReadFrame notices a second one and
    // CountScan a missing one.
    QSize frame;
    int scans = 0;
};

bool IsStandalone(uchar marker)
{
    return (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01;
}

bool IsTakenFrame(uchar marker)
{
    return marker == 0xC0 || marker == 0xC1 || marker == 0xC2;
}

// Lossless, hierarchical and arithmetic-coded frames: no photo of a shop.
bool IsOtherFrame(uchar marker)
{
    return marker >= 0xC3 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

bool IsSkipped(uchar marker)
{
    return marker == 0xC4 || marker == 0xDB || marker == 0xDD || marker == 0xFE || (marker >= 0xE0 && marker <= 0xEF);
}

// Past a scan's coded data: to the next marker that is neither a stuffed
// byte nor a restart.
int SkipCodedData(const JpegWalk &walk, int pos)
{
    while (pos < walk.size) {
        const void *found = std::memchr(walk.data + pos, 0xFF, size_t(walk.size - pos));
        if (!found)
            return walk.size;
        pos = int(static_cast<const uchar *>(found) - walk.data);
        if (pos + 1 >= walk.size)
            return walk.size;
        const uchar next = walk.data[pos + 1];
        // Moves by one byte only, since the second 0xFF may be the one that introduces the marker.
        if (next == 0xFF)
            ++pos;
        else if (next == 0x00 || IsStandalone(next))
            pos += 2;
        else
            return pos;
    }
    return walk.size;
}

bool ReadFrame(JpegWalk &walk, const uchar *segment, int length)
{
    // One frame of 8-bit samples is taken. The length here is without the two length bytes, and
    // the fixed fields need six.
    if (walk.frame.isValid() || length < 6 || segment[0] != 8)
        return false;
    const int components = segment[5];
    // The segment holds the height before the width.
    walk.frame = QSize(qFromBigEndian<quint16>(segment + 3), qFromBigEndian<quint16>(segment + 1));
    // Each component takes three bytes after the fixed six, so three components need at least 15.
    return (components == 1 || components == 3 || components == 4) && length >= 6 + 3 * components
           && !walk.frame.isEmpty();
}

PictureGate::Verdict CountScan(JpegWalk &walk)
{
    if (!walk.frame.isValid())
        return PictureGate::Unreadable;
    ++walk.scans;
    const qint64 pixels = qint64(walk.frame.width()) * walk.frame.height();
    // The product is 64-bit, as pixels is, so sides of 65535 cannot overflow it.
    return walk.scans > kMaxScans || walk.scans * pixels > kMaxScannedPixels ? PictureGate::TooCostly
                                                                              : PictureGate::Fits;
}

// One marker and its segment; Fits to go on.
PictureGate::Verdict ReadSegment(JpegWalk &walk, uchar marker)
{
    if (walk.pos + 2 > walk.size)
        return PictureGate::Unreadable;
    const int length = qFromBigEndian<quint16>(walk.data + walk.pos);
    // The length counts its own two bytes, so less than 2 is malformed.
    if (length < 2 || walk.pos + length > walk.size)
        return PictureGate::Unreadable;
    const uchar *segment = walk.data + walk.pos + 2;
    walk.pos += length;
    if (IsTakenFrame(marker))
        return ReadFrame(walk, segment, length - 2) ? PictureGate::Fits : PictureGate::Unreadable;
    if (IsOtherFrame(marker))
        return PictureGate::WrongFormat;
    if (marker == 0xDA) {
        // Coded data has no length of its own and must be searched for its end. When the file ends
        // inside it, the scan still counts, so a cut picture can pass.
        walk.pos = SkipCodedData(walk, walk.pos);
        return CountScan(walk);
    }
    // A marker of no known group is Unreadable, which after a counted scan still ends the walk as
    // a fit.
    return IsSkipped(marker) ? PictureGate::Fits : PictureGate::Unreadable;
}

// Fits at the end of the picture.
PictureGate::Verdict ReadMarkers(JpegWalk &walk)
{
    while (walk.pos < walk.size) {
        if (walk.data[walk.pos] != 0xFF)
            return PictureGate::Unreadable;
        // A marker may be preceded by any number of 0xFF fill bytes.
        while (walk.pos < walk.size && walk.data[walk.pos] == 0xFF)
            ++walk.pos;
        if (walk.pos >= walk.size)
            break;
        const uchar marker = walk.data[walk.pos++];
        if (marker == 0xD9)
            break;
        if (IsStandalone(marker))
            continue;
        const PictureGate::Verdict verdict = ReadSegment(walk, marker);
        // Only Unreadable is softened by earlier scans; WrongFormat and TooCostly stand.
        if (verdict != PictureGate::Fits)
            return EndedAfter(verdict, walk.scans);
    }
    return EndedAfter(PictureGate::Unreadable, walk.scans);
}

} // namespace

PictureStructure WalkJpeg(const QByteArray &bytes)
{
    JpegWalk walk(bytes);
    const PictureGate::Verdict verdict = ReadMarkers(walk);
    // The pixel bound is judged here, by Walked, after the markers have passed.
    return verdict == PictureGate::Fits ? PictureStructure::Walked("jpeg", walk.frame, bytes)
                                        : PictureStructure::Refused(verdict);
}

} // namespace picture
} // namespace Zentrova
