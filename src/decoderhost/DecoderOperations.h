#pragma once

#include "platform/boundedhost/HostServer.h"

#include <vector>

namespace Zentrova {
namespace decoderhost {

// The decoder host's operations by name: each a handler of its own source
// file, one line of the table.
std::vector<boundedhost::HostServer::Operation> DecoderOperations();

} // namespace decoderhost
} // namespace Zentrova
