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
    return peak < 0 || m_start < 0 ? -1 : peak - m_start;
}

} // namespace test
} // namespace Zentrova
