#include "support/CpuClock.h"

#include <time.h>

namespace Zentrova {
namespace test {

CpuClock::CpuClock()
    : m_startNs(NowNs())
{
}

qint64 CpuClock::elapsedMs() const
{
    return (NowNs() - m_startNs) / 1000000;
}

qint64 CpuClock::NowNs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

} // namespace test
} // namespace Zentrova
