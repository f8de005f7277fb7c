#pragma once

class QWidget;

namespace Zentrova {
namespace test {

// Fails the running test when two visible labels, buttons or input widgets of window overlap.
void CheckNoOverlap(QWidget *window);

// Fails the running test when a visible label, button or input widget of
// window reaches past the edge of a parent, which cuts it off on screen.
// Widgets in scroll areas move in and out of view on purpose and are skipped.
void CheckInsideParents(QWidget *window);

} // namespace test
} // namespace Zentrova
