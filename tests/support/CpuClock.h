#pragma once

#include <QtGlobal>

namespace Zentrova {
namespace test {

// The CPU time every thread of this process spent since it was made: a bound on
// the work itself, which a busy machine doesn't stretch as it stretches the
// time on the wall. Work done in helper programs counts too once they have
// ended and been waited for, when asked.
class CpuClock
{
public:
    enum Scope { ThisProcess, WithEndedChildren };

    explicit CpuClock(Scope scope = ThisProcess);

    qint64 elapsedMs() const;

private:
    qint64 NowNs() const;

    Scope m_scope = ThisProcess;
    qint64 m_startNs = 0;
};

} // namespace test
} // namespace Zentrova
