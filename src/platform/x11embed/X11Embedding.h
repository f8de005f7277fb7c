#pragma once

#include <QRect>

class QWidget;
class QWindow;

namespace Zentrova {
namespace x11embed {

// Puts a window of ours into a window of another process on the X server the
// application runs on (the xcb platform), and asks the X server itself where
// windows are: after a reparent Qt's idea of a position may lag behind.
class X11Embedding
{
public:
    // Whether the X server knows a window with this id; false off X.
    static bool WindowExists(quint32 window);

    // Makes the widget's native window an X11 child of parent. Returns the
    // foreign window that stands for parent, or null off the xcb platform or
    // when parent is no window. The foreign window owns the widget's native
    // window from then on: destroy the widget (or its native window) first.
    static QWindow *EmbedInto(QWidget *widget, quint32 parent);

    // The window's place relative to its parent as the X server has it;
    // an invalid rectangle when the window is unknown.
    static QRect Geometry(quint32 window);
    // The window's parent as the X server has it; 0 when the window is unknown.
    static quint32 ParentOf(quint32 window);
    // Stacks the window above its siblings; false when the window is unknown.
    static bool Raise(quint32 window);
};

} // namespace x11embed
} // namespace Zentrova
