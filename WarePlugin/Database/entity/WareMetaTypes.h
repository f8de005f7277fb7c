#pragma once

namespace Zentrova {
namespace ware {
namespace entity {

// The goods types that travel in queued signals, under the names the
// signals spell them with; safe to call more than once.
void RegisterWareMetaTypes();

} // namespace entity
} // namespace ware
} // namespace Zentrova
