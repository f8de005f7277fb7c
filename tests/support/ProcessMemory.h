#pragma once

#include <QtGlobal>

namespace Zentrova {
namespace test {

// The test process's own memory, from /proc/self: what a hostile input made
// it hold. -1 when it cannot be read.
qint64 ResidentBytes();
qint64 PeakResidentBytes();
// From here on the peak is what the process holds now.
bool ResetPeakResident();

} // namespace test
} // namespace Zentrova
