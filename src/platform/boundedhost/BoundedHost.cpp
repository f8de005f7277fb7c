#include "platform/boundedhost/BoundedHost.h"

#include <QDeadlineTimer>
#include <QFile>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/uio.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include "base/AddressSanitized.h"

namespace Zentrova {
namespace boundedhost {

namespace {

// A host gone between two requests fails the next write instead of ending
// the program.
void IgnoreBrokenPipes()
{
    struct sigaction current;
    if (sigaction(SIGPIPE, nullptr, &current) == 0 && current.sa_handler == SIG_DFL)
        ::signal(SIGPIPE, SIG_IGN);
}

void CloseBoth(const int ends[2])
{
    for (int i = 0; i < 2; ++i) {
        if (ends[i] >= 0)
            ::close(ends[i]);
    }
}

// Between fork and exec, so the limits hold from the host's first
// instruction on: only calls safe in a forked child of a threaded program.
[[noreturn]] void BecomeHost(char *const argv[], int requests, int answers, qint64 addressSpace)
{
#ifndef ZV_ADDRESS_SANITIZED
    if (addressSpace > 0) {
        const rlimit space{rlim_t(addressSpace), rlim_t(addressSpace)};
        setrlimit(RLIMIT_AS, &space);
    }
#else
    Q_UNUSED(addressSpace);
#endif
    // A host that ran out of memory aborts: no core file of it.
    const rlimit core{0, 0};
    setrlimit(RLIMIT_CORE, &core);
    dup2(requests, STDIN_FILENO);
    dup2(answers, STDOUT_FILENO);
    execv(argv[0], argv);
    _exit(127);
}

} // namespace

BoundedHost::BoundedHost(const HostLimits &limits)
    : m_limits(limits)
{
}

BoundedHost::~BoundedHost()
{
    Stop();
}

bool BoundedHost::IsRunning() const
{
    if (m_pid <= 0)
        return false;
    siginfo_t info{};
    return waitid(P_PID, id_t(m_pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == 0;
}

qint64 BoundedHost::ProcessId() const
{
    return IsRunning() ? m_pid : 0;
}

BoundedHost::Bound BoundedHost::ForRequest(int cpuMs)
{
    return {cpuMs, int(qMin<qint64>(qint64(cpuMs) * WallBackstopFactor, INT_MAX))};
}

BoundedHost::Outcome BoundedHost::Exchange(const char *operation, const char *body, qint64 size, int cpuMs)
{
    const Outcome sent = Send(operation, body, size);
    return sent == Answered ? Await(cpuMs) : sent;
}

BoundedHost::Outcome BoundedHost::Send(const char *operation, const char *body, qint64 size)
{
    if (!EnsureStarted())
        return Fail(NotStarted, StartLimitMs);
    char head[HostFrame::kMostHeadBytes];
    const int headSize = HostFrame::WriteHead(head, operation, int(std::strlen(operation)), size);
    iovec parts[2] = {{head, size_t(headSize)}, {const_cast<char *>(body), size_t(size)}};
    if (headSize > 0 && WriteAll(parts, 2))
        return Answered;
    return Fail(errno == EAGAIN ? NoAnswer : Ended, StartLimitMs);
}

BoundedHost::Outcome BoundedHost::Await(int cpuMs)
{
    if (m_pid <= 0)
        return Fail(Ended, 0);
    return AwaitWithin(ForRequest(cpuMs));
}

bool BoundedHost::EnsureStarted()
{
    // A host that ended since shows at the write or the read.
    if (m_pid > 0)
        return true;
    return Start() && AwaitWithin({0, StartLimitMs}) == Answered && KindIs("ready");
}

bool BoundedHost::Start()
{
    Stop();
    int requests[2];
    int answers[2];
    if (pipe2(requests, O_CLOEXEC) != 0)
        return false;
    if (pipe2(answers, O_CLOEXEC) != 0) {
        CloseBoth(requests);
        return false;
    }
    IgnoreBrokenPipes();
    if (m_limits.pipeBytes > 0) {
        // Beyond the system's most a pipe may hold, the default stays.
        fcntl(requests[1], F_SETPIPE_SZ, m_limits.pipeBytes);
        fcntl(answers[1], F_SETPIPE_SZ, m_limits.pipeBytes);
    }
    QByteArray program = QFile::encodeName(m_limits.program);
    char *const argv[] = {program.data(), nullptr};
    const pid_t pid = fork();
    if (pid == 0)
        BecomeHost(argv, requests[0], answers[1], m_limits.addressSpace);
    // Only the host holds its ends now: its exit closes them.
    ::close(requests[0]);
    ::close(answers[1]);
    m_requests = requests[1];
    m_answers = answers[0];
    if (pid < 0) {
        Stop();
        return false;
    }
    m_pid = pid;
    // A host that stopped reading fails the request instead of holding it.
    fcntl(m_requests, F_SETFL, O_NONBLOCK);
    return true;
}

bool BoundedHost::WriteAll(iovec *parts, int count)
{
    // Set at the first full pipe and again at each progress after it.
    QDeadlineTimer wall(QDeadlineTimer::Forever);
    while (count > 0) {
        const ssize_t n = ::writev(m_requests, parts, count);
        if (n > 0) {
            HostFrame::Advance(parts, count, size_t(n));
            wall = QDeadlineTimer(QDeadlineTimer::Forever);
        } else if (errno != EINTR && (errno != EAGAIN || !AwaitRoom(wall))) {
            return false;
        }
    }
    return true;
}

bool BoundedHost::AwaitRoom(QDeadlineTimer &wall) const
{
    if (wall.isForever())
        wall.setRemainingTime(StartLimitMs);
    pollfd room{m_requests, POLLOUT, 0};
    const int ready = ::poll(&room, 1, int(qMax<qint64>(wall.remainingTime(), 0)));
    // Nothing else changes errno: a pipe without room and time says EAGAIN.
    if (ready == 0)
        errno = EAGAIN;
    return ready > 0 || (ready < 0 && errno == EINTR);
}

// The host's clock is first read when the answer has kept us waiting a
// twentieth of the CPU limit, and again after every such slice: nearly every
// answer comes long before and costs no reading. What the host spent before
// the first reading, at most that slice, goes uncounted, so a sound request
// never fails short of its limit and a runaway ends within a tenth past it.
BoundedHost::Outcome BoundedHost::AwaitWithin(const Bound &bound)
{
    ClearAnswer();
    if (m_kept.isEmpty())
        m_kept.resize(KeptBytes);
    const QDeadlineTimer wall(bound.wallMs);
    const int sliceMs = bound.cpuMs > 0 ? qMax(1, bound.cpuMs / 20) : bound.wallMs;
    qint64 counted = -1;
    for (;;) {
        switch (Check()) {
        case Read::Whole:
            return Answered;
        case Read::Broken:
            return Fail(Ended, 0);
        case Read::TooLong:
            return Fail(TooLong, 0);
        case Read::Partial:
            break;
        }
        const qint64 received = Receive(sliceMs);
        if (received == 0)
            return Fail(Ended, 0);
        Outcome failure = Answered;
        if (received < 0 && !WithinBounds(bound, wall, counted, failure))
            return failure;
    }
}

bool BoundedHost::WithinBounds(const Bound &bound, const QDeadlineTimer &wall, qint64 &counted, Outcome &failure)
{
    if (wall.hasExpired()) {
        failure = Fail(NoAnswer, bound.wallMs);
        return false;
    }
    if (bound.cpuMs <= 0)
        return true;
    const qint64 spent = HostCpuMs();
    if (spent < 0) {
        failure = Fail(Ended, 0);
        return false;
    }
    if (counted < 0)
        counted = spent;
    if (spent - counted < bound.cpuMs)
        return true;
    failure = Fail(OverTime, bound.cpuMs);
    return false;
}

qint64 BoundedHost::Receive(int sliceMs)
{
    pollfd answer{m_answers, POLLIN, 0};
    // A signal ends the slice early, which only reads the clocks sooner.
    if (::poll(&answer, 1, sliceMs) <= 0)
        return -1;
    char *into = m_separateBody ? m_body.data() + m_bodyFilled : m_kept.data() + m_filled;
    const qint64 room = m_separateBody ? m_body.size() - m_bodyFilled : m_kept.size() - m_filled;
    const ssize_t n = ::read(m_answers, into, size_t(qMin<qint64>(room, INT_MAX)));
    if (n < 0 && (errno == EINTR || errno == EAGAIN))
        return -1;
    if (n > 0)
        (m_separateBody ? m_bodyFilled : m_filled) += n;
    return qMax<qint64>(n, 0);
}

// What the bytes received so far make. A body that does not fit where the
// head was read gets a buffer of its own, sized by the head, so that a
// large answer is read once into the memory its caller keeps.
BoundedHost::Read BoundedHost::Check()
{
    if (!m_headKnown) {
        bool broken = false;
        if (!HostFrame::ReadHead(m_kept.constData(), m_filled, m_head, broken))
            return broken ? Read::Broken : Read::Partial;
        if (m_head.BodySize() > m_limits.maxAnswerBytes)
            return Read::TooLong;
        m_headKnown = true;
    }
    if (!m_separateBody && m_head.FrameBytes() > m_kept.size()) {
        if (m_filled < m_head.HeadBytes())
            return Read::Partial;
        m_body = QByteArray(int(m_head.BodySize()), Qt::Uninitialized);
        m_bodyFilled = m_filled - m_head.HeadBytes();
        std::memcpy(m_body.data(), m_kept.constData() + m_head.HeadBytes(), size_t(m_bodyFilled));
        m_filled = m_head.HeadBytes();
        m_separateBody = true;
    }
    if (m_separateBody)
        return m_bodyFilled == m_body.size() ? Read::Whole : Read::Partial;
    // One answer a request: bytes past it are no answer of ours.
    if (m_filled > m_head.FrameBytes())
        return Read::Broken;
    return m_filled == m_head.FrameBytes() ? Read::Whole : Read::Partial;
}

void BoundedHost::ClearAnswer()
{
    m_filled = 0;
    m_headKnown = false;
    m_body = QByteArray();
    m_bodyFilled = 0;
    m_separateBody = false;
}

BoundedHost::View BoundedHost::Kind() const
{
    if (!m_headKnown)
        return View();
    return {m_kept.constData() + HostFrame::kLengthBytes + 1, m_head.nameSize};
}

bool BoundedHost::KindIs(const char *kind) const
{
    const View view = Kind();
    return view.data && qint64(std::strlen(kind)) == view.size && std::memcmp(view.data, kind, size_t(view.size)) == 0;
}

BoundedHost::View BoundedHost::Body() const
{
    if (!m_headKnown)
        return View();
    if (m_separateBody)
        return {m_body.constData(), m_body.size()};
    return {m_kept.constData() + m_head.HeadBytes(), m_head.BodySize()};
}

QByteArray BoundedHost::TakeBody()
{
    if (m_separateBody) {
        m_separateBody = false;
        m_headKnown = false;
        return std::move(m_body);
    }
    const View body = Body();
    return QByteArray(body.data, int(body.size));
}

qint64 BoundedHost::HostCpuMs() const
{
    clockid_t clock;
    timespec spent{};
    if (m_pid <= 0 || clock_getcpuclockid(pid_t(m_pid), &clock) != 0 || clock_gettime(clock, &spent) != 0)
        return -1;
    return qint64(spent.tv_sec) * 1000 + spent.tv_nsec / 1000000;
}

BoundedHost::Outcome BoundedHost::Fail(Outcome outcome, int limitMs)
{
    Stop();
    m_failedLimitMs = limitMs;
    return outcome;
}

void BoundedHost::Stop()
{
    if (m_pid > 0) {
        // Nothing in the host is worth keeping: a kill ends a runaway at once.
        ::kill(pid_t(m_pid), SIGKILL);
        while (::waitpid(pid_t(m_pid), nullptr, 0) < 0 && errno == EINTR) {
        }
        m_pid = 0;
    }
    const int ends[2] = {m_requests, m_answers};
    CloseBoth(ends);
    m_requests = m_answers = -1;
    ClearAnswer();
}

} // namespace boundedhost
} // namespace Zentrova
