#pragma once

#include "base/AddressSanitized.h"

namespace Zentrova {
namespace test {

// Sanitized code runs several times slower: its ctest time-outs are four
// times the normal ones (cmake/ZvTargets.cmake), and so are the budgets that
// tests give the work itself.
// Freed blocks stay resident in the sanitizer's quarantine, so a peak of
// resident memory there also counts what the work had already let go.
#ifdef ZV_ADDRESS_SANITIZED
constexpr int kSanitizedSlowdown = 4;
constexpr int kSanitizedMemoryFactor = 2;
#else
constexpr int kSanitizedSlowdown = 1;
constexpr int kSanitizedMemoryFactor = 1;
#endif

} // namespace test
} // namespace Zentrova
