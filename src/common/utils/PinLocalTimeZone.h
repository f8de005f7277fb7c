#pragma once

namespace Zentrova {
namespace utils {

// With TZ unset, glibc looks at /etc/localtime again for every local time it
// converts, which dominated the reception of large pulled message lists.
// Naming that same file once, before any thread starts, keeps the system's
// zone and reads it once; a TZ the user set is left as it is. A change of
// the system's zone then takes effect at the next start.
void PinLocalTimeZone();

} // namespace utils
} // namespace Zentrova
