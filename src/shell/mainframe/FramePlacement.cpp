/*
 * Computes window rectangles, grabbed edges and cursor shapes from the values passed in, keeping
 * no state. EdgesAt() yields the edges that CursorOf() and Resized() take. QRect's right() and
 * bottom() are the last pixel inside, hence the corrections by 1.
 */
#include "shell/mainframe/FramePlacement.h"

#include <QtGlobal>

namespace Zentrova {
namespace mainframe {

QRect FramePlacement::TitleArea(const QRect &titleBar, int spacing)
{
    // A bar of 800 by 30 at (0, 0) with spacing 5 gives 796 by 23 at (2, 2).
    return titleBar.adjusted(kBorder, kBorder, -kBorder, -spacing);
}

int FramePlacement::RestoredLeft(const QRect &area, int cursorX, int normalWidth)
{
    // cursorX counts from the area's left edge. For an area 1920 wide at 0 and a window of 800,
    // cursor 300 gives left 0, 600 gives 200, and 1700 gives 1919 - 799 = 1120, flush right.
    const int half = normalWidth / 2;
    if (double(cursorX) / area.width() < 0.5)
        return cursorX > half ? area.left() + (cursorX - half) : area.left();
    const int toRight = area.width() - cursorX;
    return toRight > half ? area.left() + (cursorX - half) : area.right() - (normalWidth - 1);
}

QRect FramePlacement::RestoredGeometry(const QRect &area, const QRect &normal, int cursorX)
{
    QRect restored = normal;
    restored.moveTo(RestoredLeft(area, cursorX, normal.width()), 0);
    return restored;
}

bool FramePlacement::MaximisesOnRelease(bool normalState, int globalY)
{
    return normalState && globalY == 0;
}

FrameEdges FramePlacement::EdgesAt(const QRect &rect, const QPoint &pos)
{
    FrameEdges edges;
    edges.left = qAbs(pos.x() - rect.left()) < kBorder;
    // With left 100 and width 200, x from 99 to 101 is on the left edge and 299 to 301 on the
    // right. Each axis is tested alone.
    edges.right = qAbs(pos.x() - (rect.right() + 1)) < kBorder;
    edges.top = qAbs(pos.y() - rect.top()) < kBorder;
    edges.bottom = qAbs(pos.y() - (rect.bottom() + 1)) < kBorder;
    return edges;
}

Qt::CursorShape FramePlacement::CursorOf(const FrameEdges &edges)
{
    // Corners come first, as the single-edge tests below would match them too.
    if ((edges.left && edges.bottom) || (edges.right && edges.top))
        return Qt::SizeBDiagCursor;
    if ((edges.left && edges.top) || (edges.right && edges.bottom))
        return Qt::SizeFDiagCursor;
    if (edges.left || edges.right)
        return Qt::SizeHorCursor;
    if (edges.top || edges.bottom)
        return Qt::SizeVerCursor;
    return Qt::ArrowCursor;
}

// An edge stops at the size limit it would pass; with no room between the
// limits it stays where it is.
QRect FramePlacement::Resized(const QRect &geometry, const FrameEdges &edges, const QPoint &globalPos,
                              const QSize &minimum, const QSize &maximum)
{
    QRect result = geometry;
    const bool widthFree = minimum.width() < maximum.width();
    const bool heightFree = minimum.height() < maximum.height();
    // The right edge stays put: with left 100, width 400 and minimum 300, a cursor at 350 asks for
    // 150, gets 300, and left becomes 200.
    if (edges.left && widthFree)
        result.setLeft(geometry.right() + 1
                       - qBound(minimum.width(), geometry.right() + 1 - globalPos.x(), maximum.width()));
    if (edges.right && widthFree)
        result.setWidth(qBound(minimum.width(), globalPos.x() - geometry.left() + 1, maximum.width()));
    if (edges.top && heightFree)
        result.setTop(geometry.bottom() + 1
                      - qBound(minimum.height(), geometry.bottom() + 1 - globalPos.y(), maximum.height()));
    if (edges.bottom && heightFree)
        result.setHeight(qBound(minimum.height(), globalPos.y() - geometry.top() + 1, maximum.height()));
    return result;
}

} // namespace mainframe
} // namespace Zentrova
