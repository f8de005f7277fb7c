#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <Qt>

namespace Zentrova {
namespace mainframe {

// The edges of a frame the cursor is on.
struct FrameEdges
{
    bool left = false;
    bool right = false;
    bool top = false;
    bool bottom = false;

    bool Any() const { return left || right || top || bottom; }
};

// Where a frameless window goes when the mouse drags, maximises or resizes
// it: pure functions of the rectangles and the cursor, so the window only
// applies their answers.
class FramePlacement
{
public:
    // How close to an edge, in pixels, the cursor grabs it; the title bar's
    // border of that width belongs to the edges, not to the title.
    static constexpr int kBorder = 2;

    static QRect TitleArea(const QRect &titleBar, int spacing);
    // The left edge of the normal rectangle of this width when a drag leaves
    // the maximised state with the cursor at cursorX of the area: the window
    // stays under the cursor and within the area.
    static int RestoredLeft(const QRect &area, int cursorX, int normalWidth);
    static QRect RestoredGeometry(const QRect &area, const QRect &normal, int cursorX);
    // A release at the top of the screen maximises a window in its normal state.
    static bool MaximisesOnRelease(bool normalState, int globalY);

    static FrameEdges EdgesAt(const QRect &rect, const QPoint &pos);
    static Qt::CursorShape CursorOf(const FrameEdges &edges);
    // The geometry after the marked edges followed the cursor, within the size limits.
    static QRect Resized(const QRect &geometry, const FrameEdges &edges, const QPoint &globalPos,
                         const QSize &minimum, const QSize &maximum);
};

} // namespace mainframe
} // namespace Zentrova
