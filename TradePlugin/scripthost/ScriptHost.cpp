#include "TradePlugin/scripthost/ScriptHost.h"

#include "TradePlugin/core/ScriptLine.h"

#include <cerrno>
#include <unistd.h>
#include <vector>

namespace Zentrova {
namespace trade {

namespace {

// An error's text is for the log: a script could throw a huge one.
const int kMessageChars = 200;
// A pipe's default capacity: a script's text comes in a few reads.
const int kChunkBytes = 64 * 1024;

QByteArray ErrorLine(const QString &message)
{
    return ScriptLine::Encode({QByteArrayLiteral("error"), message.left(kMessageChars).toUtf8()});
}

QByteArray ValueLine(const QJSValue &value)
{
    if (value.isError())
        return ErrorLine(value.toString());
    if (value.isBool())
        return ScriptLine::Encode({value.toBool() ? QByteArrayLiteral("true") : QByteArrayLiteral("false")});
    if (value.isString())
        return ScriptLine::Encode({QByteArrayLiteral("string"), value.toString().toUtf8()});
    if (value.isNull())
        return ScriptLine::Encode({QByteArrayLiteral("null")});
    return ScriptLine::Encode({QByteArrayLiteral("other")});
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
    if (!WriteAll(outFd, ScriptLine::Encode({QByteArrayLiteral("ready")})))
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
            const QByteArray line = QByteArray::fromRawData(pending.constData() + start, end - start);
            if (!WriteAll(outFd, Answer(ScriptLine::Decode(line))))
                return 1;
            start = scanned = end + 1;
        }
        pending.remove(0, start);
    }
}

QByteArray ScriptHost::Answer(const QList<QByteArray> &request)
{
    const QByteArray kind = request.value(0);
    if (kind == "eval" && request.size() == 2)
        return Evaluate(request.at(1));
    if (kind == "call" && request.size() == 3)
        return ValueLine(Call(request.at(1), QString::fromUtf8(request.at(2))));
    if (kind == "reset" && request.size() == 1) {
        NewEngine();
        return ScriptLine::Encode({QByteArrayLiteral("ready")});
    }
    return ErrorLine(QStringLiteral("unknown request"));
}

QByteArray ScriptHost::Evaluate(const QByteArray &script)
{
    const QJSValue result = m_engine->evaluate(QString::fromLatin1(script), QString(), 1);
    return result.isError() ? ErrorLine(result.toString()) : ScriptLine::Encode({QByteArrayLiteral("done")});
}

QJSValue ScriptHost::Call(const QByteArray &function, const QString &argument)
{
    QJSValue callee = m_global.property(QString::fromUtf8(function));
    return callee.isCallable() ? callee.call({QJSValue(argument)}) : QJSValue();
}

} // namespace trade
} // namespace Zentrova
