#include "TradePlugin/scripthost/ScriptHost.h"

#include "TradePlugin/core/ScriptLine.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>
#include <vector>

namespace Zentrova {
namespace trade {

namespace {

// An error's text is for the log: a script could throw a huge one.
const int kMessageChars = 200;
// A pipe's default capacity: a script's text comes in a few reads.
const int kChunkBytes = 64 * 1024;

// Answers are written into one kept buffer: no allocation an answer. A
// field, even an empty one, follows the kind when given.
const QByteArray &Line(QByteArray &buffer, const char *kind, const QByteArray *field = nullptr)
{
    const int kindSize = int(std::strlen(kind));
    const int fieldSize = field ? field->size() : 0;
    buffer.resize(ScriptLine::EncodedMost(kindSize) + ScriptLine::EncodedMost(fieldSize) + 2);
    char *out = ScriptLine::EncodeBytes(buffer.data(), kind, kindSize);
    if (field) {
        *out++ = ' ';
        out = ScriptLine::EncodeBytes(out, field->constData(), fieldSize);
    }
    ScriptLine::Finish(buffer, out);
    return buffer;
}

const QByteArray &ErrorLine(QByteArray &buffer, const QString &message)
{
    const QByteArray text = message.left(kMessageChars).toUtf8();
    return Line(buffer, "error", &text);
}

const QByteArray &ValueLine(QByteArray &buffer, const QJSValue &value)
{
    if (value.isError())
        return ErrorLine(buffer, value.toString());
    if (value.isBool())
        return Line(buffer, value.toBool() ? "true" : "false");
    if (value.isString()) {
        const QByteArray text = value.toString().toUtf8();
        return Line(buffer, "string", &text);
    }
    if (value.isNull())
        return Line(buffer, "null");
    return Line(buffer, "other");
}

bool WriteAll(int fd, const QByteArray &bytes)
{
    qint64 done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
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
    m_engine.reset();
    m_engine.reset(new QJSEngine);
    m_global = m_engine->globalObject();
}

int ScriptHost::Run(int inFd, int outFd)
{
    // The plug-in's time limit starts with the first request, after this.
    if (!WriteAll(outFd, Line(m_answer, "ready")))
        return 1;
    QByteArray pending;
    // Kept when a request's line is taken whole: no allocation a request.
    pending.reserve(kChunkBytes);
    std::vector<char> chunk(kChunkBytes);
    for (;;) {
        const ssize_t n = ::read(inFd, chunk.data(), chunk.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return 0;
        // Where the search for a line's end goes on: a long line's bytes
        // are looked at once, not again after every read.
        int scanned = pending.size();
        pending.append(chunk.data(), int(n));
        int start = 0;
        int end;
        while ((end = pending.indexOf('\n', scanned)) >= 0) {
            if (!WriteAll(outFd, Answer(ScriptLine::DecodeInPlace(pending.data() + start, end - start))))
                return 1;
            start = scanned = end + 1;
        }
        pending.remove(0, start);
    }
}

const QByteArray &ScriptHost::Answer(const ScriptLine::Fields &request)
{
    const ScriptLine::Field kind = request.value(0);
    if (kind.Is("eval") && request.count == 2)
        return Evaluate(request.at[1]);
    if (kind.Is("call") && request.count == 3) {
        const ScriptLine::Field argument = request.at[2];
        return ValueLine(m_answer, Call(request.at[1], QString::fromUtf8(argument.data, argument.size)));
    }
    if (kind.Is("reset") && request.count == 1) {
        NewEngine();
        return Line(m_answer, "ready");
    }
    return ErrorLine(m_answer, QStringLiteral("unknown request"));
}

const QByteArray &ScriptHost::Evaluate(const ScriptLine::Field &script)
{
    const QJSValue result = m_engine->evaluate(QString::fromLatin1(script.data, script.size), QString(), 1);
    return result.isError() ? ErrorLine(m_answer, result.toString()) : Line(m_answer, "done");
}

QJSValue ScriptHost::Call(const ScriptLine::Field &function, const QString &argument)
{
    QJSValue callee = m_global.property(QString::fromUtf8(function.data, function.size));
    return callee.isCallable() ? callee.call({QJSValue(argument)}) : QJSValue();
}

} // namespace trade
} // namespace Zentrova
