/*
 * Runs a script in a QJSEngine and answers the requests made of it. HostServer hands each request
 * to the handler of its name: eval loads a script, call runs one of its functions, and reset swaps
 * the engine. Script functions are looked up on m_global, so an eval has to come before the calls
 * that use them.
 */
#include "TradePlugin/scripthost/ScriptHost.h"

#include "platform/boundedhost/HostServer.h"

namespace Zentrova {
namespace trade {

namespace {

using boundedhost::HostAnswer;

// An error's text is for the log: a script could throw a huge one.
const int kMessageChars = 200;

void Error(HostAnswer &answer, const QString &message)
{
    answer.Set("error");
    answer.Append(message.left(kMessageChars).toUtf8());
}

void Value(HostAnswer &answer, const QJSValue &value)
{
    // Numbers, plain objects and undefined fall through to "other", without their text.
    if (value.isError()) {
        Error(answer, value.toString());
    } else if (value.isBool()) {
        answer.Set(value.toBool() ? "true" : "false");
    } else if (value.isString()) {
        answer.Set("string");
        answer.Append(value.toString().toUtf8());
    } else {
        answer.Set(value.isNull() ? "null" : "other");
    }
}

} // namespace

ScriptHost::ScriptHost()
{
    NewEngine();
}

void ScriptHost::NewEngine()
{
    // The old engine goes first: two at once would take twice the memory.
    m_global = QJSValue();
    // Needed as a step of its own: resetting straight to a new engine would build that one before
    // the old one is deleted.
    m_engine.reset();
    m_engine.reset(new QJSEngine);
    m_global = m_engine->globalObject();
}

int ScriptHost::Run(int inFd, int outFd)
{
    boundedhost::HostServer server({
        {"eval", [this](QByteArray &script, HostAnswer &answer) { Evaluate(script, answer); }},
        {"call", [this](QByteArray &request, HostAnswer &answer) { Call(request, answer); }},
        {"reset",
         [this](QByteArray &, HostAnswer &answer) {
             NewEngine();
             answer.Set("ready");
         }},
    });
    return server.Run(inFd, outFd);
}

void ScriptHost::Evaluate(const QByteArray &script, HostAnswer &answer)
{
    // Latin-1 maps each byte to the character of the same code, so no byte is lost; the 1 numbers
    // the script's first line in errors.
    const QJSValue result = m_engine->evaluate(QString::fromLatin1(script), QString(), 1);
    if (result.isError())
        Error(answer, result.toString());
    else
        answer.Set("done");
}

void ScriptHost::Call(QByteArray &request, HostAnswer &answer)
{
    const ScriptLine::Fields fields = ScriptLine::DecodeInPlace(request.data(), request.size());
    // A function name and one argument, no more and no fewer, even for a function that ignores its
    // argument.
    if (fields.count != 2) {
        Error(answer, QStringLiteral("unknown request"));
        return;
    }
    const ScriptLine::Field argument = fields.at[1];
    Value(answer, Call(fields.at[0], QString::fromUtf8(argument.data, argument.size)));
}

QJSValue ScriptHost::Call(const ScriptLine::Field &function, const QString &argument)
{
    QJSValue callee = m_global.property(QString::fromUtf8(function.data, function.size));
    // A missing or uncallable function gives undefined, which Value answers as "other", not as an
    // error.
    return callee.isCallable() ? callee.call({QJSValue(argument)}) : QJSValue();
}

} // namespace trade
} // namespace Zentrova
