#include "platform/boundedhost/HostServer.h"

#include "platform/boundedhost/HostFrame.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <poll.h>
#include <sys/uio.h>
#include <unistd.h>

namespace Zentrova {
namespace boundedhost {

namespace {

// What the first read of a request takes: a small request whole.
const int kFirstReadBytes = 64 * 1024;
// A body kept past its request at most: a picture's bytes are let go.
const int kKeptBodyBytes = 1 << 20;

// False at the input's end or a failure before every part was filled.
bool ReadAll(int fd, iovec *parts, int count)
{
    // Empty parts are skipped: a read into none would say the input ended.
    HostFrame::Advance(parts, count, 0);
    while (count > 0) {
        const ssize_t n = ::readv(fd, parts, count);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        HostFrame::Advance(parts, count, size_t(n));
    }
    return true;
}

} // namespace

HostServer::HostServer(std::vector<Operation> operations, int idleExitMs)
    : m_operations(std::move(operations))
    , m_idleExitMs(idleExitMs)
{
    m_first.resize(kFirstReadBytes);
}

int HostServer::Run(int inFd, int outFd)
{
    // The program's limits start with its first request, after this.
    m_answer.Set("ready");
    if (!m_answer.Write(outFd))
        return 1;
    for (;;) {
        const Next next = ReadRequest(inFd);
        if (next != Next::Request)
            return next == Next::End ? 0 : 1;
        Dispatch();
        if (!m_answer.Write(outFd))
            return 1;
        m_answer.Clear();
        if (m_body.capacity() > kKeptBodyBytes)
            m_body = QByteArray();
    }
}

bool HostServer::AwaitRequest(int inFd) const
{
    if (m_idleExitMs <= 0)
        return true;
    pollfd request{inFd, POLLIN, 0};
    int ready;
    while ((ready = ::poll(&request, 1, m_idleExitMs)) < 0 && errno == EINTR) {
    }
    return ready > 0;
}

// The head and as much of the rest as came with it are read in one call,
// which is all of a small request: a call costs one read.
HostServer::Next HostServer::ReadRequest(int inFd)
{
    if (!AwaitRequest(inFd))
        return Next::End;
    char head[HostFrame::kLengthBytes + 1];
    iovec parts[2] = {{head, sizeof head}, {m_first.data(), size_t(m_first.size())}};
    iovec *next = parts;
    int count = 2;
    qint64 got = 0;
    while (got < qint64(sizeof head)) {
        const ssize_t n = ::readv(inFd, next, count);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return got == 0 ? Next::End : Next::Broken;
        got += n;
        HostFrame::Advance(next, count, size_t(n));
    }
    HostFrame::Head frame;
    bool broken = false;
    qint64 first = got - qint64(sizeof head);
    // One request at a time: bytes past it are no request of the program's.
    if (!HostFrame::ReadHead(head, sizeof head, frame, broken) || frame.BodySize() > INT_MAX / 2
        || first > frame.length - 1)
        return Next::Broken;
    iovec name{m_first.data() + first, size_t(qMax<qint64>(frame.nameSize - first, 0))};
    if (!ReadAll(inFd, &name, 1))
        return Next::Broken;
    first = qMax<qint64>(first, frame.nameSize);
    m_name = QByteArray::fromRawData(m_first.constData(), frame.nameSize);
    m_body.resize(int(frame.BodySize()));
    const qint64 inFirst = first - frame.nameSize;
    std::memcpy(m_body.data(), m_first.constData() + frame.nameSize, size_t(inFirst));
    iovec rest{m_body.data() + inFirst, size_t(m_body.size() - inFirst)};
    return ReadAll(inFd, &rest, 1) ? Next::Request : Next::Broken;
}

void HostServer::Dispatch()
{
    for (const Operation &operation : m_operations) {
        if (m_name == QByteArray::fromRawData(operation.name, int(std::strlen(operation.name)))) {
            operation.handler(m_body, m_answer);
            return;
        }
    }
    m_answer.Set("unknown");
}

} // namespace boundedhost
} // namespace Zentrova
