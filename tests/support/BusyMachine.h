#pragma once

#include "support/SanitizedSlowdown.h"

namespace Zentrova {
namespace test {

// Waits and bounds that hold on a machine other work keeps busy, where what
// a quiet one does in a second may take ten or more.

// The longest a test waits for something heavy: a program or the sandbox
// started, a page loaded, a catalogue fetched. A guard against a hang, which
// a passing test never waits out.
constexpr int kHeavyEventMs = 120000;

// The longest a test waits for a program it starts, such as the sandbox,
// to say it is ready: sanitized programs run several times slower.
constexpr int kProgramStartMs = kHeavyEventMs * kSanitizedSlowdown;

// The longest a stop that cuts a running request or a pause short may take.
// A stop that waited for them instead would take their time-out or the
// pause, a minute and more.
constexpr int kCutShortMs = 20000;

} // namespace test
} // namespace Zentrova
