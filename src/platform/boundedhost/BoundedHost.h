#pragma once

#include "platform/boundedhost/HostFrame.h"

#include <QByteArray>
#include <QString>

class QDeadlineTimer;
struct iovec;

namespace Zentrova {
namespace boundedhost {

// What a host program may take, set before its first instruction and
// checked on every request.
struct HostLimits
{
    QString program;
    // Bytes of address space; none when 0. The sanitized build's shadow
    // memory leaves no room for one: its hosts bound their allocations.
    qint64 addressSpace = 0;
    // The host's own CPU time a request may take unless it says otherwise.
    int cpuMs = 0;
    // The most an answer's body may hold.
    qint64 maxAnswerBytes = 64 * 1024;
    // The pipes' capacity, which large requests and answers pass in fewer
    // turns with; the system's when 0.
    int pipeBytes = 0;

    bool operator==(const HostLimits &other) const
    {
        return program == other.program && addressSpace == other.addressSpace && cpuMs == other.cpuMs
               && maxAnswerBytes == other.maxAnswerBytes && pipeBytes == other.pipeBytes;
    }
};

// One helper process of ours and its requests, one at a time: started with
// its limits set between fork and exec (address space, no core file), spoken
// to over pipes of our own in HostFrame frames, and ended at once on any
// breach: more of its own CPU time than a request's limit, no answer for
// WallBackstopFactor times that on the wall, an answer longer than the
// bound, or its end. A busy machine thus slows a request but does not fail
// it. The next request starts a new host. The limits count from a request's
// sending, not from the host's start, which has StartLimitMs of the wall.
// An object serves one thread at a time; any thread may own it.
class BoundedHost
{
public:
    enum Outcome { Answered, NotStarted, Ended, OverTime, NoAnswer, TooLong };

    struct View
    {
        const char *data = nullptr;
        qint64 size = 0;
    };

    // A host's start is no request's doing: a busy machine may take long.
    static constexpr int StartLimitMs = 10000;
    // Only a host that gets no CPU at all waits that long: one that runs
    // reaches its CPU limit first even beside dozens of busy programs.
    static constexpr int WallBackstopFactor = 60;
    // Where an answer's head and a small answer whole are read.
    static constexpr int KeptBytes = 64 * 1024;

    explicit BoundedHost(const HostLimits &limits);
    ~BoundedHost();
    BoundedHost(const BoundedHost &) = delete;
    BoundedHost &operator=(const BoundedHost &) = delete;

    const HostLimits &Limits() const { return m_limits; }
    bool IsRunning() const;
    qint64 ProcessId() const;

    // Starts the host when none runs and writes one request to it.
    Outcome Send(const char *operation, const char *body, qint64 size);
    // Waits for the request's answer within cpuMs of the host's CPU time.
    Outcome Await(int cpuMs);
    Outcome Exchange(const char *operation, const char *body, qint64 size, int cpuMs);
    // The limit in milliseconds that the last failure passed.
    int FailedLimitMs() const { return m_failedLimitMs; }

    // The last answer's kind and body, valid until the next request.
    View Kind() const;
    bool KindIs(const char *kind) const;
    View Body() const;
    // The body as a buffer of its own: a large one as it was read, uncopied.
    QByteArray TakeBody();
    void Stop();

private:
    enum class Read { Partial, Whole, Broken, TooLong };

    struct Bound
    {
        int cpuMs;
        int wallMs;
    };

    static Bound ForRequest(int cpuMs);
    bool EnsureStarted();
    bool Start();
    bool WriteAll(iovec *parts, int count);
    bool AwaitRoom(QDeadlineTimer &wall) const;
    Outcome AwaitWithin(const Bound &bound);
    bool WithinBounds(const Bound &bound, const QDeadlineTimer &wall, qint64 &counted, Outcome &failure);
    // Bytes received within sliceMs, 0 when the host's end closed, -1 when
    // the slice went by.
    qint64 Receive(int sliceMs);
    Read Check();
    void ClearAnswer();
    // The host's CPU time in milliseconds; -1 once it is gone.
    qint64 HostCpuMs() const;
    Outcome Fail(Outcome outcome, int limitMs);

    const HostLimits m_limits;
    qint64 m_pid = 0;
    // Our ends of the host's standard input and output.
    int m_requests = -1;
    int m_answers = -1;
    // Where each answer is read first: its head, and all of it when it fits.
    QByteArray m_kept;
    qint64 m_filled = 0;
    HostFrame::Head m_head;
    bool m_headKnown = false;
    // A body larger than m_kept takes, read into a buffer of its size.
    QByteArray m_body;
    qint64 m_bodyFilled = 0;
    bool m_separateBody = false;
    int m_failedLimitMs = 0;
};

} // namespace boundedhost
} // namespace Zentrova
