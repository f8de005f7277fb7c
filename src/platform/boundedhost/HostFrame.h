#pragma once

#include <QtGlobal>

#include <cstring>
#include <sys/uio.h>

namespace Zentrova {
namespace boundedhost {

// One message between a program and a host of its own, either way: the
// length of all that follows as four bytes, little-endian; the name's length
// as one byte; the name (a request's operation, an answer's kind); the body,
// any bytes at all. Binary answers of tens of MiB thus need no escaping, and
// a reader knows at the head how much it is to take. Header-only: host
// programs link it without the rest of the platform.
namespace HostFrame {

constexpr int kLengthBytes = 4;
constexpr int kMaxNameBytes = 255;
// The most a frame's head takes: length, name length and name.
constexpr int kMostHeadBytes = kLengthBytes + 1 + kMaxNameBytes;
// The largest length four bytes say.
constexpr qint64 kMostLength = qint64(0xFFFFFFFFu);

struct Head
{
    // Of the name and body together with the name's length byte.
    qint64 length = 0;
    int nameSize = 0;

    int HeadBytes() const { return kLengthBytes + 1 + nameSize; }
    qint64 BodySize() const { return length - 1 - nameSize; }
    qint64 FrameBytes() const { return kLengthBytes + length; }
};

// Writes the head of a frame of name and a body of bodySize bytes at out,
// which has kMostHeadBytes of room; its size, or 0 when name or body are too
// long for a frame.
inline int WriteHead(char *out, const char *name, int nameSize, qint64 bodySize)
{
    const qint64 length = 1 + qint64(nameSize) + bodySize;
    if (nameSize < 0 || nameSize > kMaxNameBytes || bodySize < 0 || length > kMostLength)
        return 0;
    for (int i = 0; i < kLengthBytes; ++i)
        out[i] = char((length >> (8 * i)) & 0xFF);
    out[kLengthBytes] = char(nameSize);
    std::memcpy(out + kLengthBytes + 1, name, size_t(nameSize));
    return kLengthBytes + 1 + nameSize;
}

// The head of the frame at data once its first available bytes hold its
// length and the name's length; false before, and for a frame whose length
// leaves no room for its name.
inline bool ReadHead(const char *data, qint64 available, Head &head, bool &broken)
{
    broken = false;
    if (available < kLengthBytes + 1)
        return false;
    qint64 length = 0;
    for (int i = 0; i < kLengthBytes; ++i)
        length |= qint64(uchar(data[i])) << (8 * i);
    head.length = length;
    head.nameSize = uchar(data[kLengthBytes]);
    broken = head.BodySize() < 0;
    return !broken;
}

// Moves parts on past done bytes written from them.
inline void Advance(iovec *&parts, int &count, size_t done)
{
    while (count > 0 && done >= parts->iov_len) {
        done -= parts->iov_len;
        ++parts;
        --count;
    }
    if (count > 0) {
        parts->iov_base = static_cast<char *>(parts->iov_base) + done;
        parts->iov_len -= done;
    }
}

} // namespace HostFrame

} // namespace boundedhost
} // namespace Zentrova
