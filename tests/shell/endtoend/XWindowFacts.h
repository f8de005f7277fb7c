#pragma once

#include <QList>
#include <QRect>

namespace Zentrova {
namespace test {

// What the X server itself says about windows, asked over one connection of
// the test's own: the answers xdotool's search, getwindowgeometry and
// getwindowfocus give, without starting a program for every question (the
// tests ask many times a second while they wait).
class XWindowFacts
{
public:
    struct Found
    {
        quint32 window;
        quint32 parent;
    };

    // Every viewable window whose _NET_WM_PID is pid, the whole tree walked
    // from the root: each window's matching children, then their subtrees.
    static QList<Found> ViewableWindowsOf(qint64 pid);
    // The window's corner in root coordinates and its size; invalid when the window is unknown.
    static QRect ScreenGeometry(quint32 window);
    // The window holding the input focus, as the server has it (0 for none, 1 for the pointer's root).
    static quint32 InputFocus();
};

} // namespace test
} // namespace Zentrova
