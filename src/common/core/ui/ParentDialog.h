#pragma once

class QWidget;

namespace Zentrova {
namespace core {
namespace ui {

// A frame shown inside BaseDialog<T> ends the surrounding dialog itself; shown
// on its own, it closes itself. Closing counts as rejecting.
void CloseParentDialog(QWidget *frame);
void AcceptParentDialog(QWidget *frame);

} // namespace ui
} // namespace core
} // namespace Zentrova
