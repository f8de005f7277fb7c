/*
 * Translates a button's click into the one signal that fits its code, so receivers connect to a
 * signal and need not compare codes. The message box is also the Qt parent and so deletes the
 * button.
 */
#include "common/core/ui/Button.h"

#include "common/core/ui/MsgBox.h"

#include <QMessageBox>

namespace Zentrova {
namespace core {
namespace ui {

Button::Button(int code, MsgBox *msgBox)
    : QPushButton(msgBox)
    , m_code(code)
    , m_pMsgBox(msgBox)
{
    connect(this, &QPushButton::clicked, this, &Button::EmitSignalToMsgBox);
}

void Button::EmitSignalToMsgBox()
{
    switch (m_code) {
    case QMessageBox::Ok:
        emit SignalOk();
        break;
    case QMessageBox::Yes:
        emit SignalYes();
        break;
    case QMessageBox::No:
        emit SignalNo();
        break;
    case QMessageBox::Abort:
        emit SignalAbort();
        break;
    case QMessageBox::Close:
        emit SignalClose();
        break;
    case QMessageBox::Cancel:
        emit SignalCancel();
        break;
    case QMessageBox::Help:
        emit SignalHelp();
        break;
    // A code without a case, such as QMessageBox::Retry, emits nothing.
    default:
        break;
    }
}

} // namespace ui
} // namespace core
} // namespace Zentrova
