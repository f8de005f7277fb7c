/*
 * Collects an answer as pointers into memory it keeps alive, then sends head and parts as one
 * frame. Set comes first because it empties the answer; Write leaves the parts in place until
 * Clear or the next Set.
 */
#include "platform/boundedhost/HostAnswer.h"

#include "platform/boundedhost/HostFrame.h"

#include <cerrno>
#include <cstring>
#include <sys/uio.h>
#include <unistd.h>

namespace Zentrova {
namespace boundedhost {

void HostAnswer::Set(const char *kind)
{
    Clear();
    m_kind = kind;
}

void HostAnswer::Append(const QByteArray &bytes)
{
    m_shared.push_back(bytes);
    // Points into the stored copy, whose shared bytes stay put when m_shared grows.
    m_parts.push_back({m_shared.back().constData(), bytes.size()});
}

void HostAnswer::AppendCopy(const void *data, int size)
{
    Append(QByteArray(static_cast<const char *>(data), size));
}

void HostAnswer::AppendHeld(const char *data, qint64 size, std::shared_ptr<const void> keeper)
{
    m_keepers.push_back(std::move(keeper));
    m_parts.push_back({data, size});
}

qint64 HostAnswer::BodySize() const
{
    qint64 size = 0;
    for (const Part &part : m_parts)
        size += part.size;
    return size;
}

bool HostAnswer::Write(int fd) const
{
    char head[HostFrame::kMostHeadBytes];
    const int headSize = HostFrame::WriteHead(head, m_kind, int(std::strlen(m_kind)), BodySize());
    if (headSize == 0)
        return false;
    std::vector<iovec> parts{{head, size_t(headSize)}};
    for (const Part &part : m_parts)
        parts.push_back({const_cast<char *>(part.data), size_t(part.size)});
    iovec *next = parts.data();
    int count = int(parts.size());
    // A pipe may take part of a write: of a 10-byte head and a 100-byte body, 50 bytes taken leave
    // one part, starting at its byte 40. Empty parts are stepped over too.
    while (count > 0) {
        const ssize_t n = ::writev(fd, next, count);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        HostFrame::Advance(next, count, size_t(n));
    }
    return true;
}

void HostAnswer::Clear()
{
    m_kind = "";
    m_parts.clear();
    m_shared.clear();
    m_keepers.clear();
}

} // namespace boundedhost
} // namespace Zentrova
