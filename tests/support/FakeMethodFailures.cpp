/*
 * Keeps what a test has asked for per API method: a fixed failure, a delay, a call number to stall
 * from, a hold. A fixed failure is looked up before the counted stall, so it wins when both are
 * set. Delays and holds are stored apart from failures and combine with them.
 */
#include "support/FakeMethodFailures.h"

namespace Zentrova {
namespace test {

void FakeMethodFailures::Fail(const QByteArray &method, const QByteArray &code, const QString &description)
{
    m_failures.insert(method, FakeApiReply::Error(code, description));
}

void FakeMethodFailures::Delay(const QByteArray &method, int milliseconds)
{
    m_delays.insert(method, milliseconds);
}

void FakeMethodFailures::Drop(const QByteArray &method)
{
    m_failures.insert(method, FakeApiReply::Transport(FakeHttpResponse::Drop()));
}

void FakeMethodFailures::Stall(const QByteArray &method)
{
    m_failures.insert(method, FakeApiReply::Transport(FakeHttpResponse::StallAfterHeaders()));
}

void FakeMethodFailures::StallFrom(const QByteArray &method, int call)
{
    // Dropping the counter makes call 1 the first one asked about after this point, not the first
    // of the test.
    m_stallFrom.insert(method, call);
    m_calls.remove(method);
}

void FakeMethodFailures::Hold(const QByteArray &method)
{
    m_held.insert(method);
}

void FakeMethodFailures::Release(const QByteArray &method)
{
    m_held.remove(method);
}

void FakeMethodFailures::Clear()
{
    m_held.clear();
    m_failures.clear();
    m_delays.clear();
    m_stallFrom.clear();
    m_calls.clear();
}

bool FakeMethodFailures::FailureOf(const QByteArray &method, FakeApiReply &reply) const
{
    const auto failure = m_failures.constFind(method);
    if (failure != m_failures.constEnd()) {
        reply = failure.value();
        return true;
    }
    const auto stallFrom = m_stallFrom.constFind(method);
    // Each query of a method with a stall number counts as a call, so ask once per request. With 3
    // set, the counter reads 1 and 2 and the method answers as usual; from 3 on it stalls. Calls
    // met by a fixed failure returned earlier and are not counted.
    if (stallFrom == m_stallFrom.constEnd() || ++m_calls[method] < stallFrom.value())
        return false;
    reply = FakeApiReply::Transport(FakeHttpResponse::StallAfterHeaders());
    return true;
}

int FakeMethodFailures::DelayOf(const QByteArray &method) const
{
    // A method without a delay gives 0.
    return m_delays.value(method);
}

FakeApiReply FakeMethodFailures::Held(const QByteArray &method, FakeApiReply reply) const
{
    if (m_held.contains(method))
        reply.http.HoldBack(method);
    return reply;
}

} // namespace test
} // namespace Zentrova
