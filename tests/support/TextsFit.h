#pragma once

class QWidget;

namespace Zentrova {
namespace test {

// Fails the running test when a visible label or button text of the widget
// does not fit the room its widget got (clipped Chinese text in a
// screenshot). Buttons without text and icon-only tool buttons show no text
// and are skipped, as are hidden widgets.
void CheckTextsFit(QWidget *widget);

} // namespace test
} // namespace Zentrova
