#pragma once

#include "platform/boundedhost/BoundedHost.h"

#include <QByteArray>
#include <QString>

#include <memory>

namespace Zentrova {
namespace trade {

class ScriptHostPool;

// One waybill-number script's host process (AwbScriptHost, beside the
// running program) and its requests, over a BoundedHost. The host runs
// under an address-space limit; a request on which the host spends more
// than the time limit of its own CPU time, one left without an answer for
// WallBackstopFactor times the limit on the wall, an answer that is too long
// and a host that ends (a script that exhausted its memory) end the host and
// answer "failed" with the reason. The next request starts a new host, which
// knows nothing of the script until it is evaluated again. One request is on
// its way at a time, so the host runs a script only while its answer is
// awaited under the limits.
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
    static constexpr int StartLimitMs = boundedhost::BoundedHost::StartLimitMs;
    static constexpr int WallBackstopFactor = boundedhost::BoundedHost::WallBackstopFactor;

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
    friend class ScriptHostPool;

    static boundedhost::HostLimits Limits(int timeLimitMs);
    // A client of a host taken from the pool.
    ScriptHostClient(int timeLimitMs, std::unique_ptr<boundedhost::BoundedHost> host);
    Answer Exchange(const char *operation, const char *body, int size);
    Answer ReadAnswer();
    // An answer's kind; one a plain script run does not give marks the
    // client strange.
    QByteArray Kind(const boundedhost::BoundedHost::View &kind);
    Answer Failed(boundedhost::BoundedHost::Outcome outcome);

    const int m_timeLimitMs;
    std::unique_ptr<boundedhost::BoundedHost> m_host;
    // Where a call's request is written, kept for the next.
    QByteArray m_request;
    // An answer came that a plain script run does not give, or a host of
    // this client failed: the script may do so again.
    bool m_strange = false;
};

} // namespace trade
} // namespace Zentrova
