#pragma once

class QHBoxLayout;
class QWidget;

namespace Zentrova {
namespace core {
namespace ui {

// A frame shown inside BaseDialog<T> ends the surrounding dialog itself; shown
// on its own, it closes itself. Closing counts as rejecting.
void CloseParentDialog(QWidget *frame);
void AcceptParentDialog(QWidget *frame);
// A row of "确定" (okButton) and "取消" (cancelButton) at the right, made in
// frame, that accept and close the surrounding dialog; for the frame's layout.
QHBoxLayout *OkCancelRow(QWidget *frame);

} // namespace ui
} // namespace core
} // namespace Zentrova
