/*
 * Serves framed requests from one descriptor and writes the answers to another, strictly one at a
 * time. Run first announces itself, then loops: ReadRequest fills the name and body buffers,
 * Dispatch picks the handler by name, and the answer is written and cleared before the next read.
 * Name, body and answer are members reused from request to request, so a handler must finish with
 * them before it returns.
 */
#include "platform/boundedhost/HostServer.h"

#include "platform/boundedhost/HostFrame.h"

#include <cerrno>
#include <climits>
#include <poll.h>
#include <unistd.h>

namespace Zentrova {
namespace boundedhost {

namespace {

// A body kept past its request at most: a picture's bytes are let go.
const int kKeptBodyBytes = 1 << 20;

// False at the input's end or a failure before size bytes came.
bool ReadExactly(int fd, char *into, qint64 size)
{
    qint64 done = 0;
    while (done < size) {
        const ssize_t n = ::read(fd, into + done, size_t(size - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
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
        // Input that stops before or inside a frame's head, or an idle time-out, is End and gives
        // exit code 0; input that stops inside the name or body is Broken and gives 1.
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
    // A signal that interrupts the wait starts the full idle time again.
    while ((ready = ::poll(&request, 1, m_idleExitMs)) < 0 && errno == EINTR) {
    }
    return ready > 0;
}

HostServer::Next HostServer::ReadRequest(int inFd)
{
    char head[HostFrame::kLengthBytes + 1];
    if (!AwaitRequest(inFd) || !ReadExactly(inFd, head, sizeof head))
        return Next::End;
    HostFrame::Head frame;
    bool broken = false;
    // The size is checked before the cast to int below, which a larger value could overflow.
    if (!HostFrame::ReadHead(head, sizeof head, frame, broken) || frame.BodySize() > INT_MAX / 2)
        return Next::Broken;
    m_name.resize(frame.nameSize);
    m_body.resize(int(frame.BodySize()));
    return ReadExactly(inFd, m_name.data(), frame.nameSize) && ReadExactly(inFd, m_body.data(), m_body.size())
               ? Next::Request
               : Next::Broken;
}

void HostServer::Dispatch()
{
    for (const Operation &operation : m_operations) {
        if (m_name == operation.name) {
            operation.handler(m_body, m_answer);
            return;
        }
    }
    // An unmatched name still gets an answer, so each complete request is followed by exactly one.
    m_answer.Set("unknown");
}

} // namespace boundedhost
} // namespace Zentrova
