#include "common/core/ui/WindowShadow.h"

#include "platform/x11embed/X11Desktop.h"

#include <QGuiApplication>

namespace Zentrova {
namespace core {
namespace ui {

// Other platforms (Wayland, the offscreen one of the tests) always blend.
bool CanDrawWindowShadow()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return true;
    return x11embed::X11Desktop::CompositorRunning();
}

} // namespace ui
} // namespace core
} // namespace Zentrova
