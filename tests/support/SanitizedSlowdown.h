#pragma once

#include "base/AddressSanitized.h"

namespace Zentrova {
namespace test {

// Sanitized code runs several times slower: its ctest time-outs are four
// times the normal ones (cmake/ZvTargets.cmake), and so are the budgets that
// tests give the work itself.
#ifdef ZV_ADDRESS_SANITIZED
constexpr int kSanitizedSlowdown = 4;
#else
constexpr int kSanitizedSlowdown = 1;
#endif

} // namespace test
} // namespace Zentrova
