#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QJSEngine>
#include <QList>

#include <memory>

namespace Zentrova {
namespace trade {

// The waybill-number script of one template, run apart from the program:
// says "ready" once its engine is made, then reads "eval <script>",
// "call <function> <number>", "series <make> <check> <count> <number>" and
// "reset" lines and answers each with one line ("done", "true", "false",
// "string <text>", "null", "error <message>", "other", or "ready" once reset
// has made a fresh engine for the next script); a series answers
// <make> from the number, then <check> of what it made, and so on from the
// made number <count> times, ending early after a make that gave no text;
// the first answer of a series is sent at once, the rest a few
// milliseconds' worth at a time, and a series ends early, after what was
// sent, once another request waits: the plug-in sends one then only when it
// wants no more of the series. Each script run is watched by RunWatchdog,
// so a run ahead of the asking cannot run away unwatched; the plug-in also
// bounds time and memory from outside, where a built-in call that runs
// away can still be stopped.
class ScriptHost
{
public:
    ScriptHost();

    // Answers the requests of inFd on outFd until inFd ends; the exit code.
    int Run(int inFd, int outFd);

private:
    bool Answer(const QList<QByteArray> &request);
    QByteArray Evaluate(const QByteArray &script);
    QJSValue Call(const QByteArray &function, const QString &argument);
    QJSValue Invoke(QJSValue callee, const QJSValue &argument);
    bool Series(const QList<QByteArray> &request);
    bool Queue(const QByteArray &line);
    bool Flush();
    bool Write(const QByteArray &line);
    // Nothing of the script before, its globals included, survives.
    void NewEngine();

    int m_inFd = -1;
    int m_outFd = -1;
    // Seen when answers were last sent: the series is to end.
    bool m_requestWaiting = false;
    QByteArray m_queued;
    QElapsedTimer m_queuedSince;
    std::unique_ptr<QJSEngine> m_engine;
    // Held for the engine's life: the engine keeps a handle's page only
    // while one is alive.
    QJSValue m_global;
};

} // namespace trade
} // namespace Zentrova
