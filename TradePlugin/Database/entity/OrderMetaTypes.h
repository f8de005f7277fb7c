#pragma once

namespace Zentrova {
namespace utils {
namespace entity {

// The order types that travel in queued signals of the download threads,
// under the names the signals spell them with; safe to call more than once.
void RegisterOrderMetaTypes();

} // namespace entity
} // namespace utils
} // namespace Zentrova
