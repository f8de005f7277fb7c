#pragma once

#include "TradePlugin/core/ScriptLine.h"
#include "platform/boundedhost/HostAnswer.h"

#include <QByteArray>
#include <QJSEngine>

#include <memory>

namespace Zentrova {
namespace trade {

// The waybill-number script of one template, run apart from the program
// under its shared server loop: says "ready" once its engine is made, then
// answers "eval" (the script, Latin-1 as its file holds it), "call" (the
// function and the number, two ScriptLine fields) and "reset" requests, each
// with one answer of a kind and a text: "done", "true", "false", "string"
// with its text, "null", "error" with its message, "other", or "ready" once
// reset has made a fresh engine for the next script. The host runs a script
// only to answer the request in hand, so the plug-in, which waits for each
// answer, bounds every run's time and memory from outside, where a built-in
// call that runs away can still be stopped.
class ScriptHost
{
public:
    ScriptHost();

    // Answers the requests of inFd on outFd until inFd ends; the exit code.
    int Run(int inFd, int outFd);

private:
    void Evaluate(const QByteArray &script, boundedhost::HostAnswer &answer);
    void Call(QByteArray &request, boundedhost::HostAnswer &answer);
    QJSValue Call(const ScriptLine::Field &function, const QString &argument);
    // Nothing of the script before, its globals included, survives.
    void NewEngine();

    std::unique_ptr<QJSEngine> m_engine;
    // Held for the engine's life: the engine keeps a handle's page only
    // while one is alive.
    QJSValue m_global;
};

} // namespace trade
} // namespace Zentrova
