#pragma once

#include "support/FakeApiReply.h"

#include <QByteArray>
#include <QHash>
#include <QString>

namespace Zentrova {
namespace test {

// What a fake service is told to do instead of answering a method: fail with
// an error object, drop the connection, stall after the headers; and how long
// it waits before any answer of the method.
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
    void Clear();

    // False when method answers as usual.
    bool FailureOf(const QByteArray &method, FakeApiReply &reply) const;
    int DelayOf(const QByteArray &method) const;

private:
    QHash<QByteArray, FakeApiReply> m_failures;
    QHash<QByteArray, int> m_delays;
    QHash<QByteArray, int> m_stallFrom;
    mutable QHash<QByteArray, int> m_calls;
};

} // namespace test
} // namespace Zentrova
