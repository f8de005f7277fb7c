/*
 * Searches the application's live widgets for the progress frame and its buttons, so a test can
 * reach a window it didn't create.
 */
#include "ProgressWindow.h"

#include "common/core/ui/VaProgressFrame.h"

#include <QApplication>
#include <QPushButton>

namespace Zentrova {
namespace test {

core::ui::VaProgressFrame *ProgressFrame()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        // findChild looks at descendants only, so the frame must sit inside a top-level window.
        if (auto *frame = widget->findChild<core::ui::VaProgressFrame *>())
            return frame;
    }
    return nullptr;
}

QPushButton *FrameButton(core::ui::VaProgressFrame *frame, const QString &text)
{
    for (QPushButton *button : frame->findChildren<QPushButton *>()) {
        if (button->text() == text && button->isVisible())
            return button;
    }
    return nullptr;
}

} // namespace test
} // namespace Zentrova
