#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>

class QProcess;

namespace Zentrova {
namespace trade {

// One waybill-number script's host process (AwbScriptHost, beside the
// running program) and its requests. The host runs under an address-space
// limit; a request that has no answer within the time limit, an answer that
// is too long and a host that ends (a script that exhausted its memory) end
// the host and answer "failed" with the reason. The next request starts a
// new host, which knows nothing of the script until it is evaluated again.
// The time limit counts from a request's sending, not from the host's start.
// One request is on its way at a time, so the host runs a script only while
// its answer is awaited under the limit.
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

    explicit ScriptHostClient(int timeLimitMs);
    ~ScriptHostClient();

    bool IsRunning() const;
    // The script is Latin-1 text, as its file holds it: one byte a
    // character goes to the host.
    Answer Evaluate(const QString &script);
    Answer Call(const QString &function, const QString &argument);
    // Makes a running host fit for another script: has the host drop its
    // engine for a fresh one within limitMs. False, with the host ended,
    // when it did not answer as it should then, or when this client's hosts
    // ever failed or answered anything but a plain value: such a script may
    // have left the host in any state.
    bool Renew(int limitMs);
    int TimeLimitMs() const { return m_timeLimitMs; }
    qint64 ProcessId() const;

    static QString ProgramPath();

private:
    Answer Exchange(const QList<QByteArray> &request);
    bool EnsureStarted(Answer &failure);
    bool AwaitLine(int limitMs, Answer &failure);
    Answer ReadAnswer();
    Answer Ended();
    Answer OverTime(int limitMs);
    Answer TooLong();
    Answer Fail(const QString &reason);
    void Stop();

    const int m_timeLimitMs;
    std::unique_ptr<QProcess> m_process;
    // Where each answer's line is read.
    QByteArray m_line;
    // An answer came that a plain script run does not give, or a host of
    // this client failed: the script may do so again.
    bool m_strange = false;
};

} // namespace trade
} // namespace Zentrova
