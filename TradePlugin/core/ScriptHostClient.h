#pragma once

#include "TradePlugin/core/ScriptLine.h"

#include <QByteArray>
#include <QString>

#include <memory>

class QDeadlineTimer;
class QProcess;

namespace Zentrova {
namespace trade {

// One waybill-number script's host process (AwbScriptHost, beside the
// running program) and its requests. The host runs under an address-space
// limit; a request on which the host spends more than the time limit of its
// own CPU time, one left without an answer for WallBackstopFactor times the
// limit on the wall, an answer that is too long and a host that ends (a
// script that exhausted its memory) end the host and answer "failed" with
// the reason. A busy machine thus slows a script but does not fail it. The
// next request starts a new host, which knows nothing of the script until
// it is evaluated again. The limits count from a request's sending, not from
// the host's start. One request is on its way at a time, so the host runs a
// script only while its answer is awaited under the limits.
class ScriptHostClient
{
public:
    // An answer's first field and its text: the value, an error's message
    // or why the request failed.
    struct Answer
    {
        QByteArray kind;
        QString text;
    };

    static constexpr qint64 AddressSpaceLimit = qint64(256) << 20;
    static constexpr int MaxAnswerBytes = 64 * 1024;
    // A host's start is no script's doing: a busy machine may take long.
    static constexpr int StartLimitMs = 10000;
    // Only a host that gets no CPU at all waits that long: one that runs
    // reaches its CPU limit first even beside dozens of busy programs.
    static constexpr int WallBackstopFactor = 60;

    explicit ScriptHostClient(int timeLimitMs);
    ~ScriptHostClient();

    bool IsRunning() const;
    // The script is Latin-1 text, as its file holds it: one byte a
    // character goes to the host.
    Answer Evaluate(const QString &script);
    Answer Call(const QString &function, const QString &argument);
    // Makes a running host fit for another script: has the host drop its
    // engine for a fresh one within limitMs of its CPU time. False, with the
    // host ended, when it did not answer as it should then, or when this
    // client's hosts ever failed or answered anything but a plain value: such
    // a script may have left the host in any state.
    bool Renew(int limitMs);
    int TimeLimitMs() const { return m_timeLimitMs; }
    qint64 ProcessId() const;

    static QString ProgramPath();

private:
    // What an answer may cost: the host's CPU time (none when zero) and
    // the time on the wall.
    struct Bound
    {
        int cpuMs;
        int wallMs;
    };

    static Bound ForRequest(int cpuMs);
    Answer Exchange(const QByteArray &line);
    Answer Exchange(const char *line, int size);
    bool EnsureStarted(Answer &failure);
    bool Start();
    bool Send(const char *line, int size, Answer &failure);
    // Waits for room in the requests' pipe until the deadline, which a
    // forever one is set to first; false, errno telling why, without it.
    bool AwaitRoom(QDeadlineTimer &wall) const;
    bool AwaitLine(const Bound &bound, Answer &failure);
    // After a slice without the answer: false, with the failure, once a
    // bound is passed. counted: the host's CPU time when first read.
    bool WithinBounds(const Bound &bound, const QDeadlineTimer &wall, qint64 &counted, Answer &failure);
    // Bytes received within sliceMs, 0 when the host's end closed, -1 when
    // the slice went by.
    int Receive(int sliceMs);
    // The host's CPU time in milliseconds; -1 once it is gone.
    qint64 HostCpuMs() const;
    Answer ReadAnswer();
    // An answer's kind; one a plain script run does not give marks the
    // client strange.
    QByteArray Kind(const ScriptLine::Field &field);
    Answer Ended();
    Answer OverTime(int limitMs);
    Answer NoAnswer(int wallMs);
    Answer TooLong();
    Answer Fail(const QString &reason);
    void Stop();

    const int m_timeLimitMs;
    std::unique_ptr<QProcess> m_process;
    // Our ends of the host's standard input and output.
    int m_requests = -1;
    int m_answers = -1;
    // Where answers are received: one kept buffer, since a bound's worth of
    // memory taken for each would cost more than the answer.
    QByteArray m_received;
    // Where a call's request line is written, kept for the next.
    QByteArray m_request;
    int m_filled = 0;
    // The length of the answer's line at the start of m_received, once whole.
    int m_lineLength = -1;
    // An answer came that a plain script run does not give, or a host of
    // this client failed: the script may do so again.
    bool m_strange = false;
};

} // namespace trade
} // namespace Zentrova
