#include "TradePlugin/core/ScriptHostClient.h"

#include "TradePlugin/core/ScriptLine.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>

#include <cerrno>
#include <climits>
#include <cstring>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include "base/AddressSanitized.h"

namespace Zentrova {
namespace trade {

namespace {

// The limits are set in the child between fork and exec, so they hold from
// the host's first instruction on. Its standard input and output are pipes
// of our own rather than the process's: a poll and a read an answer cost
// less than half of what the process's notifiers and buffers cost.
class LimitedProcess : public QProcess
{
public:
    LimitedProcess(int requests, int answers)
        : m_requests(requests)
        , m_answers(answers)
    {
        setInputChannelMode(QProcess::ForwardedInputChannel);
        setProcessChannelMode(QProcess::ForwardedChannels);
    }

protected:
    void setupChildProcess() override
    {
#ifndef ZV_ADDRESS_SANITIZED
        // The sanitizer's shadow memory needs terabytes of addresses; the
        // sanitized host bounds its allocations itself.
        const rlimit space{rlim_t(ScriptHostClient::AddressSpaceLimit), rlim_t(ScriptHostClient::AddressSpaceLimit)};
        setrlimit(RLIMIT_AS, &space);
#endif
        // A host that ran out of memory aborts: no core file of it.
        const rlimit core{0, 0};
        setrlimit(RLIMIT_CORE, &core);
        dup2(m_requests, STDIN_FILENO);
        dup2(m_answers, STDOUT_FILENO);
    }

private:
    const int m_requests;
    const int m_answers;
};

// A host gone between two requests fails the next write instead of ending
// the program, as QProcess arranges for the pipes it writes to.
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

} // namespace

ScriptHostClient::ScriptHostClient(int timeLimitMs)
    : m_timeLimitMs(timeLimitMs)
{
}

ScriptHostClient::~ScriptHostClient()
{
    Stop();
}

QString ScriptHostClient::ProgramPath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/AwbScriptHost");
}

bool ScriptHostClient::IsRunning() const
{
    return m_process && m_process->state() == QProcess::Running;
}

ScriptHostClient::Answer ScriptHostClient::Evaluate(const QString &script)
{
    return Exchange(ScriptLine::Encode({QByteArrayLiteral("eval"), script.toLatin1()}));
}

ScriptHostClient::Answer ScriptHostClient::Call(const QString &function, const QString &argument)
{
    // Written into the kept buffer: a call's line costs no allocation.
    static const char kCall[] = "call ";
    const int most = int(sizeof kCall) + ScriptLine::EncodedMost(function) + ScriptLine::EncodedMost(argument) + 1;
    if (m_request.size() < most)
        m_request.resize(most);
    char *out = m_request.data();
    std::memcpy(out, kCall, sizeof kCall - 1);
    out = ScriptLine::EncodeText(out + sizeof kCall - 1, function);
    *out++ = ' ';
    out = ScriptLine::EncodeText(out, argument);
    *out++ = '\n';
    return Exchange(m_request.constData(), int(out - m_request.constData()));
}

ScriptHostClient::Bound ScriptHostClient::ForRequest(int cpuMs)
{
    return {cpuMs, int(qMin<qint64>(qint64(cpuMs) * WallBackstopFactor, INT_MAX))};
}

ScriptHostClient::Answer ScriptHostClient::Exchange(const QByteArray &line)
{
    return Exchange(line.constData(), line.size());
}

ScriptHostClient::Answer ScriptHostClient::Exchange(const char *line, int size)
{
    Answer failure;
    if (!EnsureStarted(failure) || !Send(line, size, failure))
        return failure;
    return AwaitLine(ForRequest(m_timeLimitMs), failure) ? ReadAnswer() : failure;
}

ScriptHostClient::Answer ScriptHostClient::ReadAnswer()
{
    const ScriptLine::Fields fields = ScriptLine::DecodeInPlace(m_received.data(), m_lineLength);
    const ScriptLine::Field text = fields.value(1);
    const Answer answer{Kind(fields.value(0)), QString::fromUtf8(text.data, text.size)};
    const int rest = m_filled - m_lineLength - 1;
    std::memmove(m_received.data(), m_received.constData() + m_lineLength + 1, size_t(rest));
    m_filled = rest;
    m_lineLength = -1;
    return answer;
}

QByteArray ScriptHostClient::Kind(const ScriptLine::Field &field)
{
    // Shared, not copied, for the kinds a plain script run gives.
    static const QByteArray plain[] = {QByteArrayLiteral("ready"),  QByteArrayLiteral("done"),
                                       QByteArrayLiteral("true"),   QByteArrayLiteral("false"),
                                       QByteArrayLiteral("string"), QByteArrayLiteral("null")};
    for (const QByteArray &kind : plain) {
        if (field.size == kind.size() && std::memcmp(field.data, kind.constData(), size_t(field.size)) == 0)
            return kind;
    }
    m_strange = true;
    return QByteArray(field.data, field.size);
}

bool ScriptHostClient::Renew(int limitMs)
{
    if (IsRunning() && !m_strange) {
        Answer failure;
        static const char kReset[] = "reset\n";
        if (Send(kReset, int(sizeof kReset) - 1, failure)
            && AwaitLine(ForRequest(limitMs), failure) && ReadAnswer().kind == "ready")
            return true;
    }
    Stop();
    return false;
}

qint64 ScriptHostClient::ProcessId() const
{
    return IsRunning() ? m_process->processId() : 0;
}

bool ScriptHostClient::EnsureStarted(Answer &failure)
{
    if (IsRunning())
        return true;
    if (Start() && AwaitLine({0, StartLimitMs}, failure) && ReadAnswer().kind == "ready")
        return true;
    failure = Fail(QStringLiteral("运单号脚本进程%1无法启动").arg(ProgramPath()));
    return false;
}

bool ScriptHostClient::Start()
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
    m_requests = requests[1];
    m_answers = answers[0];
    // A host that stopped reading fails the request instead of holding it.
    fcntl(m_requests, F_SETFL, O_NONBLOCK);
    m_process.reset(new LimitedProcess(requests[0], answers[1]));
    m_process->start(ProgramPath(), QStringList());
    const bool started = m_process->waitForStarted(StartLimitMs);
    // Only the host holds its ends now: its exit closes them.
    ::close(requests[0]);
    ::close(answers[1]);
    return started;
}

bool ScriptHostClient::Send(const char *line, int size, Answer &failure)
{
    // Set at the first full pipe: nearly every line goes in one write.
    QDeadlineTimer wall(QDeadlineTimer::Forever);
    qint64 done = 0;
    while (done < size) {
        const ssize_t n = ::write(m_requests, line + done, size_t(size - done));
        if (n > 0)
            done += n;
        else if (errno != EINTR && (errno != EAGAIN || !AwaitRoom(wall))) {
            failure = errno == EAGAIN ? NoAnswer(StartLimitMs) : Ended();
            return false;
        }
    }
    return true;
}

bool ScriptHostClient::AwaitRoom(QDeadlineTimer &wall) const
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
// the first reading, at most that slice, goes uncounted, so a sound script
// never fails short of its limit and a loop ends within a tenth past it.
bool ScriptHostClient::AwaitLine(const Bound &bound, Answer &failure)
{
    if (m_received.isEmpty())
        m_received.resize(MaxAnswerBytes + 1);
    const QDeadlineTimer wall(bound.wallMs);
    const int sliceMs = bound.cpuMs > 0 ? qMax(1, bound.cpuMs / 20) : bound.wallMs;
    qint64 counted = -1;
    int scanned = 0;
    for (;;) {
        const void *end = std::memchr(m_received.constData() + scanned, '\n', size_t(m_filled - scanned));
        if (end) {
            m_lineLength = int(static_cast<const char *>(end) - m_received.constData());
            return true;
        }
        scanned = m_filled;
        // Checked before the line ends: an answer is read whole into memory.
        if (m_filled == m_received.size()) {
            failure = TooLong();
            return false;
        }
        const int received = Receive(sliceMs);
        if (received == 0) {
            failure = Ended();
            return false;
        }
        if (received < 0 && !WithinBounds(bound, wall, counted, failure))
            return false;
    }
}

bool ScriptHostClient::WithinBounds(const Bound &bound, const QDeadlineTimer &wall, qint64 &counted, Answer &failure)
{
    if (wall.hasExpired()) {
        failure = NoAnswer(bound.wallMs);
        return false;
    }
    if (bound.cpuMs <= 0)
        return true;
    const qint64 spent = HostCpuMs();
    if (spent < 0) {
        failure = Ended();
        return false;
    }
    if (counted < 0)
        counted = spent;
    if (spent - counted < bound.cpuMs)
        return true;
    failure = OverTime(bound.cpuMs);
    return false;
}

int ScriptHostClient::Receive(int sliceMs)
{
    pollfd answer{m_answers, POLLIN, 0};
    // A signal ends the slice early, which only reads the clocks sooner.
    if (::poll(&answer, 1, sliceMs) <= 0)
        return -1;
    const ssize_t n = ::read(m_answers, m_received.data() + m_filled, size_t(m_received.size() - m_filled));
    if (n > 0)
        m_filled += int(n);
    if (n < 0 && (errno == EINTR || errno == EAGAIN))
        return -1;
    return int(qMax<ssize_t>(n, 0));
}

qint64 ScriptHostClient::HostCpuMs() const
{
    // No process id would read this process's own clock.
    const pid_t host = pid_t(m_process->processId());
    clockid_t clock;
    timespec spent{};
    if (host <= 0 || clock_getcpuclockid(host, &clock) != 0 || clock_gettime(clock, &spent) != 0)
        return -1;
    return qint64(spent.tv_sec) * 1000 + spent.tv_nsec / 1000000;
}

ScriptHostClient::Answer ScriptHostClient::Ended()
{
    return Fail(QStringLiteral("运单号脚本进程意外结束（脚本用尽了内存或引擎崩溃）"));
}

ScriptHostClient::Answer ScriptHostClient::TooLong()
{
    return Fail(QStringLiteral("运单号脚本的回答超过%1字节，已结束其进程").arg(MaxAnswerBytes));
}

ScriptHostClient::Answer ScriptHostClient::OverTime(int limitMs)
{
    return Fail(QStringLiteral("运单号脚本运行超过%1毫秒，已结束其进程").arg(limitMs));
}

ScriptHostClient::Answer ScriptHostClient::NoAnswer(int wallMs)
{
    return Fail(QStringLiteral("运单号脚本进程%1毫秒内没有回答，已结束其进程").arg(wallMs));
}

ScriptHostClient::Answer ScriptHostClient::Fail(const QString &reason)
{
    m_strange = true;
    Stop();
    return {QByteArrayLiteral("failed"), reason};
}

void ScriptHostClient::Stop()
{
    if (m_process) {
        // Nothing in the host is worth keeping: a kill ends a runaway at once.
        m_process->kill();
        m_process->waitForFinished();
        m_process.reset();
    }
    int ends[2] = {m_requests, m_answers};
    CloseBoth(ends);
    m_requests = m_answers = -1;
    m_filled = 0;
    m_lineLength = -1;
}

} // namespace trade
} // namespace Zentrova
