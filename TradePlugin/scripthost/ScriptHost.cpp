#include "TradePlugin/scripthost/ScriptHost.h"

#include "TradePlugin/core/ScriptLine.h"
#include "TradePlugin/scripthost/RunWatchdog.h"

#include <cerrno>
#include <poll.h>
#include <unistd.h>

namespace Zentrova {
namespace trade {

namespace {

// An error's text is for the log: a script could throw a huge one.
const int kMessageChars = 200;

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

bool InputWaiting(int fd)
{
    pollfd entry{fd, POLLIN, 0};
    return ::poll(&entry, 1, 0) > 0;
}

// How long answers of a series wait to be sent together: a write and the
// plug-in's wake-up for each number would cost more than the number.
const qint64 kQueueMs = 5;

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
    m_inFd = inFd;
    m_outFd = outFd;
    // The plug-in's time limit starts with the first request, after this.
    if (!Write(ScriptLine::Encode({QByteArrayLiteral("ready")})))
        return 1;
    QByteArray pending;
    char chunk[4096];
    for (;;) {
        const ssize_t n = ::read(inFd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return 0;
        pending.append(chunk, int(n));
        int end;
        while ((end = pending.indexOf('\n')) >= 0) {
            const QByteArray line = pending.left(end);
            pending.remove(0, end + 1);
            if (!Answer(ScriptLine::Decode(line)))
                return 1;
        }
    }
}

bool ScriptHost::Answer(const QList<QByteArray> &request)
{
    const QByteArray kind = request.value(0);
    if (kind == "eval" && request.size() == 2)
        return Write(Evaluate(request.at(1)));
    if (kind == "call" && request.size() == 3)
        return Write(ValueLine(Call(request.at(1), QString::fromUtf8(request.at(2)))));
    if (kind == "series" && request.size() == 5)
        return Series(request);
    if (kind == "reset" && request.size() == 1) {
        NewEngine();
        return Write(ScriptLine::Encode({QByteArrayLiteral("ready")}));
    }
    return Write(ErrorLine(QStringLiteral("unknown request")));
}

QByteArray ScriptHost::Evaluate(const QByteArray &script)
{
    const RunWatchdog::Run run;
    const QJSValue result = m_engine->evaluate(QString::fromUtf8(script), QString(), 1);
    return result.isError() ? ErrorLine(result.toString()) : ScriptLine::Encode({QByteArrayLiteral("done")});
}

QJSValue ScriptHost::Call(const QByteArray &function, const QString &argument)
{
    return Invoke(m_global.property(QString::fromUtf8(function)), QJSValue(argument));
}

QJSValue ScriptHost::Invoke(QJSValue callee, const QJSValue &argument)
{
    if (!callee.isCallable())
        return QJSValue();
    const RunWatchdog::Run run;
    return callee.call({argument});
}

bool ScriptHost::Series(const QList<QByteArray> &request)
{
    // Looked up once: each lookup leaves the engine garbage to collect.
    const QJSValue make = m_global.property(QString::fromUtf8(request.at(1)));
    const QJSValue check = m_global.property(QString::fromUtf8(request.at(2)));
    const int count = request.at(3).toInt();
    QJSValue number(QString::fromUtf8(request.at(4)));
    m_requestWaiting = false;
    for (int i = 0; i < count && !m_requestWaiting; ++i) {
        const QJSValue made = Invoke(make, number);
        // The first answer is the one asked for: it goes before any run
        // ahead that could end the host.
        if (!Queue(ValueLine(made)) || (i == 0 && !Flush()))
            return false;
        if (!made.isString())
            break;
        // The engine's own string goes on: a copy for each call would be
        // garbage for the collector.
        number = made;
        if (!Queue(ValueLine(Invoke(check, number))))
            return false;
    }
    return Flush();
}

bool ScriptHost::Queue(const QByteArray &line)
{
    if (m_queued.isEmpty())
        m_queuedSince.start();
    m_queued += line;
    return m_queuedSince.elapsed() < kQueueMs || Flush();
}

bool ScriptHost::Flush()
{
    const bool written = WriteAll(m_outFd, m_queued);
    m_queued.clear();
    // Looked at only as often as answers go out: a look costs a system call.
    m_requestWaiting = InputWaiting(m_inFd);
    return written;
}

bool ScriptHost::Write(const QByteArray &line)
{
    return WriteAll(m_outFd, line);
}

} // namespace trade
} // namespace Zentrova
