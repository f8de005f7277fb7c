#include "platform/boundedhost/HostServer.h"

#include "platform/boundedhost/HostFrame.h"

#include <cerrno>
#include <climits>
#include <poll.h>
#include <sys/uio.h>
#include <unistd.h>

namespace Zentrova {
namespace boundedhost {

namespace {

// A body kept past its request at most: a picture's bytes are let go.
const int kKeptBodyBytes = 1 << 20;

// False at the input's end or a failure before every part was filled.
bool ReadAll(int fd, iovec *parts, int count)
{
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
    m_name.reserve(HostFrame::kMaxNameBytes);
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

HostServer::Next HostServer::ReadRequest(int inFd)
{
    char head[HostFrame::kLengthBytes + 1];
    iovec headPart{head, sizeof head};
    if (!AwaitRequest(inFd) || !ReadAll(inFd, &headPart, 1))
        return Next::End;
    HostFrame::Head frame;
    bool broken = false;
    if (!HostFrame::ReadHead(head, sizeof head, frame, broken) || frame.BodySize() > INT_MAX / 2)
        return Next::Broken;
    m_name.resize(frame.nameSize);
    m_body.resize(int(frame.BodySize()));
    // The name and the body in one call, as they lie one after the other.
    iovec parts[2] = {{m_name.data(), size_t(m_name.size())}, {m_body.data(), size_t(m_body.size())}};
    return ReadAll(inFd, parts, 2) ? Next::Request : Next::Broken;
}

void HostServer::Dispatch()
{
    for (const Operation &operation : m_operations) {
        if (m_name == operation.name) {
            operation.handler(m_body, m_answer);
            return;
        }
    }
    m_answer.Set("unknown");
}

} // namespace boundedhost
} // namespace Zentrova
