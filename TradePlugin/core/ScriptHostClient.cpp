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
    return Exchange({QByteArrayLiteral("eval"), script.toUtf8()});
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
    if (!AwaitLine(m_timeLimitMs, failure))
        return failure;
    return ReadAnswer();
}

ScriptHostClient::Answer ScriptHostClient::ReadAnswer()
{
    QByteArray line = m_process->readLine();
    line.chop(1);
    const QList<QByteArray> fields = ScriptLine::Decode(line);
    return {fields.value(0), QString::fromUtf8(fields.value(1))};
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
        // Checked before the line: an answer is read whole into memory.
        if (m_process->bytesAvailable() > MaxAnswerBytes) {
            failure = Fail(QStringLiteral("运单号脚本的回答超过%1字节，已结束其进程").arg(MaxAnswerBytes));
            return false;
        }
        if (m_process->canReadLine())
            return true;
        if (m_process->state() != QProcess::Running) {
            failure = Fail(QStringLiteral("运单号脚本进程意外结束（脚本用尽了内存或引擎崩溃）"));
            return false;
        }
        if (deadline.hasExpired()) {
            failure = Fail(QStringLiteral("运单号脚本运行超过%1毫秒，已结束其进程").arg(limitMs));
            return false;
        }
        // No answer before the deadline means the host's output ended:
        // its end is what comes next.
        if (!m_process->waitForReadyRead(int(deadline.remainingTime())) && !deadline.hasExpired())
            m_process->waitForFinished(int(deadline.remainingTime()));
    }
}

ScriptHostClient::Answer ScriptHostClient::Fail(const QString &reason)
{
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
