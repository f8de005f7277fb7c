#include "support/ResidentPeak.h"

#include "support/ProcessMemory.h"

namespace Zentrova {
namespace test {

bool ResidentPeak::Reset()
{
    const bool cleared = ResetPeakResident();
    m_start = ResidentBytes();
    return cleared && m_start > 0;
}

qint64 ResidentPeak::GrowthBytes() const
{
    const qint64 peak = PeakResidentBytes();
    if (peak < 0 || m_start < 0)
        return -1;
    // The resident size read just after the reset can pass the peak the
    // kernel keeps when the process held no more since: no growth.
    return qMax<qint64>(0, peak - m_start);
}

} // namespace test
} // namespace Zentrova
