#pragma once

#include "TradePlugin/core/ScriptLine.h"

#include <QByteArray>
#include <QJSEngine>

#include <memory>

namespace Zentrova {
namespace trade {

// The waybill-number script of one template, run apart from the program:
// says "ready" once its engine is made, then reads "eval <script>",
// "call <function> <number>" and "reset" lines and answers each with one
// line ("done", "true", "false", "string <text>", "null", "error <message>",
// "other", or "ready" once reset has made a fresh engine for the next
// script). A script's text comes as Latin-1, one byte a character, as its
// file holds it. The host runs a script only to answer the request in hand,
// so the plug-in, which waits for each answer, bounds every run's time and
// memory from outside, where a built-in call that runs away can still be
// stopped.
class ScriptHost
{
public:
    ScriptHost();

    // Answers the requests of inFd on outFd until inFd ends; the exit code.
    int Run(int inFd, int outFd);

private:
    // The answer's line, in m_answer.
    const QByteArray &Answer(const ScriptLine::Fields &request);
    const QByteArray &Evaluate(const ScriptLine::Field &script);
    QJSValue Call(const ScriptLine::Field &function, const QString &argument);
    // Nothing of the script before, its globals included, survives.
    void NewEngine();

    std::unique_ptr<QJSEngine> m_engine;
    // Held for the engine's life: the engine keeps a handle's page only
    // while one is alive.
    QJSValue m_global;
    QByteArray m_answer;
};

} // namespace trade
} // namespace Zentrova
