#pragma once

class QWidget;

namespace Zentrova {
namespace test {

// Fails the running test when two visible labels, buttons or input widgets of window overlap.
void CheckNoOverlap(QWidget *window);

} // namespace test
} // namespace Zentrova
