#pragma once

#include <QtGlobal>

namespace Zentrova {
namespace x11embed {

// What the X desktop the application runs on offers, asked of the X server
// itself. Off the xcb platform there is no X desktop: every answer is false.
class X11Desktop
{
public:
    // Whether a compositing manager owns the default screen's _NET_WM_CM_S<n>
    // selection, so that see-through window parts are blended with what lies below.
    static bool CompositorRunning();

    // Makes the top-level window the active one from wherever the request came,
    // as a task bar does: through the window manager's _NET_ACTIVE_WINDOW when
    // one runs, else by raising it and giving it the input focus.
    static bool Activate(quint32 window);
};

} // namespace x11embed
} // namespace Zentrova
