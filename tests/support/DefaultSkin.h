#pragma once

namespace Zentrova {
namespace test {

// The built application folder's default skin, applied as the program
// applies it at start-up, for the tests of how windows look. False when the
// skin did not load.
bool UseDefaultSkin();

} // namespace test
} // namespace Zentrova
