#pragma once

#include <QString>

namespace Zentrova {
namespace hostchannel {

// The folder for the sockets of the user's local channels:
// $XDG_RUNTIME_DIR/zentrova, or a folder of the user's under the temporary
// folder; created owner-only. Empty when it is not safely ours (another
// owner, a symbolic link, not a folder).
QString RuntimeFolder();

} // namespace hostchannel
} // namespace Zentrova
