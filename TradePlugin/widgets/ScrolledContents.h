#pragma once

class QBoxLayout;
class QWidget;

namespace Zentrova {
namespace trade {

// Fills outer, a layout of owner without margins, with a resizable scroll
// area "scrollArea" and returns its content widget "scrollAreaWidgetContents",
// as the panels under the order list are laid out.
QWidget *AddScrolledContents(QWidget *owner, QBoxLayout *outer);

} // namespace trade
} // namespace Zentrova
