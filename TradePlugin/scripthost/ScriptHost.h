#pragma once

#include <QByteArray>
#include <QJSEngine>
#include <QList>

namespace Zentrova {
namespace trade {

// The waybill-number script of one template, run apart from the program:
// says "ready" once its engine is made, then reads "eval <script>" and
// "call <function> <number>" lines and answers
// each with one line ("done", "true", "false", "string <text>", "null",
// "error <message>" or "other"). The plug-in bounds its time and memory from
// outside, where a built-in call that runs away can still be stopped.
class ScriptHost
{
public:
    ScriptHost();

    // Answers the requests of inFd on outFd until inFd ends; the exit code.
    int Run(int inFd, int outFd);

private:
    QByteArray Answer(const QList<QByteArray> &request);
    QByteArray Evaluate(const QByteArray &script);
    QByteArray Call(const QByteArray &function, const QByteArray &argument);

    QJSEngine m_engine;
    // Held for the host's life: the engine keeps a handle's page only while
    // one is alive.
    QJSValue m_global;
};

} // namespace trade
} // namespace Zentrova
