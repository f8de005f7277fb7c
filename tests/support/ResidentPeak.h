#pragma once

#include <QtGlobal>

namespace Zentrova {
namespace test {

// The process's resident memory as the kernel counts it: a hostile input's
// cost is the peak it reached above what the process held before.
class ResidentPeak
{
public:
    // From here on the peak starts at what the process holds now.
    bool Reset();
    // The peak since Reset, less the resident size at Reset; -1 unread.
    qint64 GrowthBytes() const;

private:
    qint64 m_start = -1;
};

} // namespace test
} // namespace Zentrova
