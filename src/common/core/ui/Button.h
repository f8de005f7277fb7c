#pragma once

#include <QPushButton>

namespace Zentrova {
namespace core {
namespace ui {

class MsgBox;

// One standard button of a message box; a click becomes the signal that
// matches its QMessageBox::StandardButton code.
class Button : public QPushButton
{
    Q_OBJECT

public:
    Button(int code, MsgBox *msgBox);

    int Code() const { return m_code; }

signals:
    void SignalOk();
    void SignalYes();
    void SignalNo();
    void SignalAbort();
    void SignalClose();
    void SignalCancel();
    void SignalHelp();

private slots:
    void EmitSignalToMsgBox();

private:
    int m_code;
    MsgBox *m_pMsgBox;
};

} // namespace ui
} // namespace core
} // namespace Zentrova
