#include "TradePlugin/core/ScriptHostClient.h"

#include "TradePlugin/core/ScriptLine.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>

#include <sys/resource.h>

#include "base/AddressSanitized.h"

namespace Zentrova {
namespace trade {

namespace {

// The limits are set in the child between fork and exec, so they hold from
// the host's first instruction on.
class LimitedProcess : public QProcess
{
protected:
    void setupChildProcess() override
    {
#ifndef ZV_ADDRESS_SANITIZED
        // The sanitizer's shadow memory needs terabytes of addresses; the
        // sanitized host bounds its allocations itself.
        const rlimit space{rlim_t(ScriptHostClient::AddressSpaceLimit), rlim_t(ScriptHostClient::AddressSpaceLimit)};
        setrlimit(RLIMIT_AS, &space);
#endif
        // A host that ran out of memory aborts: no core file of it.
        const rlimit core{0, 0};
        setrlimit(RLIMIT_CORE, &core);
    }
};

} // namespace

ScriptHostClient::ScriptHostClient(int timeLimitMs)
    : m_timeLimitMs(timeLimitMs)
{
}

ScriptHostClient::~ScriptHostClient()
{
    Stop();
}

QString ScriptHostClient::ProgramPath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/AwbScriptHost");
}

bool ScriptHostClient::IsRunning() const
{
    return m_process && m_process->state() == QProcess::Running;
}

ScriptHostClient::Answer ScriptHostClient::Evaluate(const QString &script)
{
    return Exchange({QByteArrayLiteral("eval"), script.toLatin1()});
}

ScriptHostClient::Answer ScriptHostClient::Call(const QString &function, const QString &argument)
{
    return Exchange({QByteArrayLiteral("call"), function.toUtf8(), argument.toUtf8()});
}

ScriptHostClient::Answer ScriptHostClient::Exchange(const QList<QByteArray> &request)
{
    Answer failure;
    if (!EnsureStarted(failure))
        return failure;
    m_process->write(ScriptLine::Encode(request));
    return AwaitLine(m_timeLimitMs, failure) ? ReadAnswer() : failure;
}

ScriptHostClient::Answer ScriptHostClient::ReadAnswer()
{
    // One line buffer serves every answer: a bound's worth of memory taken
    // for each would cost more than the answer.
    if (m_line.isEmpty())
        m_line.resize(MaxAnswerBytes + 1);
    const qint64 length = m_process->readLine(m_line.data(), m_line.size());
    if (length <= 0 || m_line.at(int(length) - 1) != '\n')
        return TooLong();
    const QList<QByteArray> fields = ScriptLine::Decode(QByteArray::fromRawData(m_line.constData(), int(length) - 1));
    static const QList<QByteArray> plain{"ready", "done", "true", "false", "string", "null"};
    m_strange = m_strange || !plain.contains(fields.value(0));
    return {fields.value(0), QString::fromUtf8(fields.value(1))};
}

bool ScriptHostClient::Renew(int limitMs)
{
    if (IsRunning() && !m_strange) {
        m_process->write(ScriptLine::Encode({QByteArrayLiteral("reset")}));
        Answer failure;
        if (AwaitLine(limitMs, failure) && ReadAnswer().kind == "ready")
            return true;
    }
    Stop();
    return false;
}

qint64 ScriptHostClient::ProcessId() const
{
    return IsRunning() ? m_process->processId() : 0;
}

bool ScriptHostClient::EnsureStarted(Answer &failure)
{
    if (IsRunning())
        return true;
    m_process.reset(new LimitedProcess);
    m_process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process->start(ProgramPath(), QStringList(), QIODevice::ReadWrite);
    if (m_process->waitForStarted(StartLimitMs) && AwaitLine(StartLimitMs, failure) && ReadAnswer().kind == "ready")
        return true;
    failure = Fail(QStringLiteral("运单号脚本进程%1无法启动").arg(ProgramPath()));
    return false;
}

bool ScriptHostClient::AwaitLine(int limitMs, Answer &failure)
{
    const QDeadlineTimer deadline(limitMs);
    for (;;) {
        if (m_process->canReadLine())
            return true;
        // Checked before the line ends: an answer is read whole into memory.
        if (m_process->bytesAvailable() > MaxAnswerBytes) {
            failure = TooLong();
            return false;
        }
        if (m_process->state() != QProcess::Running) {
            failure = Ended();
            return false;
        }
        if (deadline.hasExpired()) {
            failure = OverTime(limitMs);
            return false;
        }
        // No answer before the deadline means the host's output ended:
        // its end is what comes next.
        if (!m_process->waitForReadyRead(int(deadline.remainingTime())) && !deadline.hasExpired())
            m_process->waitForFinished(int(deadline.remainingTime()));
    }
}

ScriptHostClient::Answer ScriptHostClient::Ended()
{
    return Fail(QStringLiteral("运单号脚本进程意外结束（脚本用尽了内存或引擎崩溃）"));
}

ScriptHostClient::Answer ScriptHostClient::TooLong()
{
    return Fail(QStringLiteral("运单号脚本的回答超过%1字节，已结束其进程").arg(MaxAnswerBytes));
}

ScriptHostClient::Answer ScriptHostClient::OverTime(int limitMs)
{
    return Fail(QStringLiteral("运单号脚本运行超过%1毫秒，已结束其进程").arg(limitMs));
}

ScriptHostClient::Answer ScriptHostClient::Fail(const QString &reason)
{
    m_strange = true;
    Stop();
    return {QByteArrayLiteral("failed"), reason};
}

void ScriptHostClient::Stop()
{
    if (!m_process)
        return;
    // Nothing in the host is worth keeping: a kill ends a runaway at once.
    m_process->kill();
    m_process->waitForFinished();
    m_process.reset();
}

} // namespace trade
} // namespace Zentrova
