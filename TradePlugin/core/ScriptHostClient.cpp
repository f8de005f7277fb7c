/*
 * Sends a script or a function call to a host process through a BoundedHost and turns what comes
 * back into an Answer of kind and text. Evaluate and Call both end in Exchange, which passes an
 * answered request to ReadAnswer and any other outcome to Failed. An unusual kind or a failure
 * sets m_strange, which nothing in this class clears again. Renew reads that flag to decide
 * whether the host may go on to serve another script.
 */
#include "TradePlugin/core/ScriptHostClient.h"

#include "TradePlugin/core/ScriptLine.h"

#include <QCoreApplication>

#include <cstring>

namespace Zentrova {
namespace trade {

using boundedhost::BoundedHost;

ScriptHostClient::ScriptHostClient(int timeLimitMs)
    : ScriptHostClient(timeLimitMs, std::unique_ptr<BoundedHost>(new BoundedHost(Limits(timeLimitMs))))
{
}

ScriptHostClient::ScriptHostClient(int timeLimitMs, std::unique_ptr<BoundedHost> host)
    : m_timeLimitMs(timeLimitMs)
    , m_host(std::move(host))
{
}

ScriptHostClient::~ScriptHostClient() = default;

// Used both to build a new host and to ask the pool for a waiting one, so the two ways describe a
// host alike.
boundedhost::HostLimits ScriptHostClient::Limits(int timeLimitMs)
{
    boundedhost::HostLimits limits;
    limits.program = ProgramPath();
    limits.addressSpace = AddressSpaceLimit;
    limits.cpuMs = timeLimitMs;
    limits.maxAnswerBytes = MaxAnswerBytes;
    return limits;
}

QString ScriptHostClient::ProgramPath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/AwbScriptHost");
}

bool ScriptHostClient::IsRunning() const
{
    return m_host->IsRunning();
}

qint64 ScriptHostClient::ProcessId() const
{
    return m_host->ProcessId();
}

ScriptHostClient::Answer ScriptHostClient::Evaluate(const QString &script)
{
    const QByteArray text = script.toLatin1();
    return Exchange("eval", text.constData(), text.size());
}

ScriptHostClient::Answer ScriptHostClient::Call(const QString &function, const QString &argument)
{
    // Written into the kept buffer: a call's request costs no allocation.
    const int most = ScriptLine::EncodedMost(function) + ScriptLine::EncodedMost(argument) + 1;
    // EncodeText checks no bounds, so the room must be there before it writes. The most is nine
    // bytes a UTF-16 unit and one for the space: "f" with "12" asks for 9 + 18 + 1 = 28.
    if (m_request.size() < most)
        m_request.resize(most);
    char *out = ScriptLine::EncodeText(m_request.data(), function);
    *out++ = ' ';
    out = ScriptLine::EncodeText(out, argument);
    // Sends only what was written, here the four bytes "f 12". A space inside either text became
    // %20, so the one between them is the only separator.
    return Exchange("call", m_request.constData(), int(out - m_request.constData()));
}

ScriptHostClient::Answer ScriptHostClient::Exchange(const char *operation, const char *body, int size)
{
    const BoundedHost::Outcome outcome = m_host->Exchange(operation, body, size, m_timeLimitMs);
    return outcome == BoundedHost::Answered ? ReadAnswer() : Failed(outcome);
}

ScriptHostClient::Answer ScriptHostClient::ReadAnswer()
{
    const BoundedHost::View text = m_host->Body();
    return {Kind(m_host->Kind()), QString::fromUtf8(text.data, int(text.size))};
}

QByteArray ScriptHostClient::Kind(const BoundedHost::View &kind)
{
    // Shared, not copied, for the kinds a plain script run gives.
    static const QByteArray plain[] = {QByteArrayLiteral("ready"),  QByteArrayLiteral("done"),
                                       QByteArrayLiteral("true"),   QByteArrayLiteral("false"),
                                       QByteArrayLiteral("string"), QByteArrayLiteral("null")};
    for (const QByteArray &known : plain) {
        if (kind.size == known.size() && std::memcmp(kind.data, known.constData(), size_t(kind.size)) == 0)
            return known;
    }
    // The caller still gets this kind, but the client's host will not be renewed.
    m_strange = true;
    return QByteArray(kind.data, int(kind.size));
}

bool ScriptHostClient::Renew(int limitMs)
{
    // The order counts: a host that has ended or a strange client is sent no reset, and KindIs
    // looks at the answer to that reset.
    if (IsRunning() && !m_strange && m_host->Exchange("reset", nullptr, 0, limitMs) == BoundedHost::Answered
        && m_host->KindIs("ready"))
        return true;
    m_host->Stop();
    return false;
}

ScriptHostClient::Answer ScriptHostClient::Failed(BoundedHost::Outcome outcome)
{
    // Set for every failure, so the client stays unfit for renewal even if its next host answers
    // normally.
    m_strange = true;
    const int limitMs = m_host->FailedLimitMs();
    QString reason;
    switch (outcome) {
    case BoundedHost::NotStarted:
        reason = QStringLiteral("运单号脚本进程%1无法启动").arg(ProgramPath());
        break;
    case BoundedHost::OverTime:
        reason = QStringLiteral("运单号脚本运行超过%1毫秒，已结束其进程").arg(limitMs);
        break;
    case BoundedHost::NoAnswer:
        reason = QStringLiteral("运单号脚本进程%1毫秒内没有回答，已结束其进程").arg(limitMs);
        break;
    case BoundedHost::TooLong:
        reason = QStringLiteral("运单号脚本的回答超过%1字节，已结束其进程").arg(MaxAnswerBytes);
        break;
    default:
        reason = QStringLiteral("运单号脚本进程意外结束（脚本用尽了内存或引擎崩溃）");
        break;
    }
    return {QByteArrayLiteral("failed"), reason};
}

} // namespace trade
} // namespace Zentrova
