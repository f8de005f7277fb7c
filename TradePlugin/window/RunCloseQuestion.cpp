/*
 * Asks whether a window may close while work is running, and cancels that work on a yes.
 */
#include "TradePlugin/window/RunCloseQuestion.h"

#include "TradePlugin/printing/PrintRun.h"
#include "common/core/ui/ShowMsgBox.h"

namespace Zentrova {
namespace trade {

bool ConfirmCloseDuringRun(const QString &question, QWidget *parent, const std::function<void()> &cancel)
{
    if (question.isEmpty())
        return true;
    if (core::ui::ShowAppQuestionMsgBox(question, parent) != QMessageBox::Yes)
        return false;
    cancel();
    return true;
}

bool ConfirmCloseDuringRun(PrintRun *run, QWidget *parent)
{
    // The run supplies the question, and the callback is used only within this call, so holding
    // the bare pointer is enough.
    return !run || ConfirmCloseDuringRun(run->CloseQuestion(), parent, [run] { run->CancelForClose(); });
}

} // namespace trade
} // namespace Zentrova
