#pragma once

namespace Zentrova {
namespace core {
namespace ui {

// Whether a top-level window may draw a see-through margin with a shadow
// around itself: only where something blends it with what lies below. On X
// without a compositing manager the margin would show as a black frame.
// Asked when a window is about to be shown, since one may start or stop.
bool CanDrawWindowShadow();

} // namespace ui
} // namespace core
} // namespace Zentrova
