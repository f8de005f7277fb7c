#pragma once

#include <QString>

class QPushButton;

namespace Zentrova {
namespace core {
namespace ui {
class VaProgressFrame;
}
} // namespace core

namespace test {

// The progress window a GUI-thread loop shows, among the top-level windows;
// null when none is open.
core::ui::VaProgressFrame *ProgressFrame();
// Its shown button of this text; null when none shows it.
QPushButton *FrameButton(core::ui::VaProgressFrame *frame, const QString &text);

} // namespace test
} // namespace Zentrova
