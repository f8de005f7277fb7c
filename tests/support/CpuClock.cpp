/*
 * Measures CPU time as the difference between two readings in nanoseconds, optionally adding that
 * of ended children.
 */
#include "support/CpuClock.h"

#include <sys/resource.h>
#include <time.h>

namespace Zentrova {
namespace test {

// NowNs reads m_scope, so m_scope must stay declared before m_startNs.
CpuClock::CpuClock(Scope scope)
    : m_scope(scope)
    , m_startNs(NowNs())
{
}

qint64 CpuClock::elapsedMs() const
{
    // Division drops the fraction: 1999999 ns is 1 ms.
    return (NowNs() - m_startNs) / 1000000;
}

qint64 CpuClock::NowNs() const
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    qint64 ns = qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
    rusage children{};
    if (m_scope == WithEndedChildren && getrusage(RUSAGE_CHILDREN, &children) == 0) {
        for (const timeval &time : {children.ru_utime, children.ru_stime})
            ns += qint64(time.tv_sec) * 1000000000 + qint64(time.tv_usec) * 1000;
    }
    return ns;
}

} // namespace test
} // namespace Zentrova
