#pragma once

#include "support/FakeApiReply.h"

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>

namespace Zentrova {
namespace test {

// What a fake service is told to do instead of answering a method: fail with
// an error object, drop the connection, stall after the headers; and how long
// it waits before any answer of the method, or whether its answers are held
// back until the test releases them.
class FakeMethodFailures
{
public:
    void Fail(const QByteArray &method, const QByteArray &code, const QString &description);
    void Delay(const QByteArray &method, int milliseconds);
    void Drop(const QByteArray &method);
    // Headers announcing a body that never comes: the caller's time-out ends it.
    void Stall(const QByteArray &method);
    // The calls before the given one (counted from 1) answer as usual; it and
    // every later call stall.
    void StallFrom(const QByteArray &method, int call);
    void Hold(const QByteArray &method);
    void Release(const QByteArray &method);
    void Clear();

    // False when method answers as usual.
    bool FailureOf(const QByteArray &method, FakeApiReply &reply) const;
    int DelayOf(const QByteArray &method) const;
    // The answer as it is, or kept back by the server until released.
    FakeApiReply Held(const QByteArray &method, FakeApiReply reply) const;

private:
    QHash<QByteArray, FakeApiReply> m_failures;
    QHash<QByteArray, int> m_delays;
    QHash<QByteArray, int> m_stallFrom;
    QSet<QByteArray> m_held;
    mutable QHash<QByteArray, int> m_calls;
};

} // namespace test
} // namespace Zentrova
