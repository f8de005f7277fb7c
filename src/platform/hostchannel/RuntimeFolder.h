#pragma once

#include <QString>

namespace Zentrova {
namespace hostchannel {

// The folder for the sockets of the user's local channels:
// $XDG_RUNTIME_DIR/zentrova, or a folder of the user's under the temporary
// folder; created owner-only. When that one is not safely ours (another
// owner, a symbolic link, not a folder), a folder in the user's own data
// folder. Empty only when neither can be made.
QString RuntimeFolder();

} // namespace hostchannel
} // namespace Zentrova
