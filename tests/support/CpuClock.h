#pragma once

#include <QtGlobal>

namespace Zentrova {
namespace test {

// The CPU time every thread of this process spent since it was made: a bound on
// the work itself, which a busy machine doesn't stretch as it stretches the
// time on the wall.
class CpuClock
{
public:
    CpuClock();

    qint64 elapsedMs() const;

private:
    static qint64 NowNs();

    qint64 m_startNs = 0;
};

} // namespace test
} // namespace Zentrova
