#pragma once

#include <QMessageBox>
#include <QString>

#include <functional>

class QWidget;

namespace Zentrova {
namespace core {
namespace ui {

// Shows a modal message box and returns the QMessageBox::StandardButton code
// of the answer, or 0 when it was closed without one (title bar, Escape).
// iconKind is one of MsgBox::IconKind.
int ShowMsgBox(int iconKind, const QString &title, const QString &text, int buttons,
               QWidget *parent = nullptr, bool longText = false);

// The same with a default button, which Enter presses. It is a
// StandardButton, not an int, so that it can't be taken for longText.
int ShowMsgBox(int iconKind, const QString &title, const QString &text, int buttons, QWidget *parent,
               QMessageBox::StandardButton defaultButton, bool longText = false);

// The same with a prompt under the text, in a part of its own below a separator.
int ShowMsgBoxWithPrompt(int iconKind, const QString &title, const QString &text, const QString &prompt,
                         int buttons, QWidget *parent = nullptr, bool longText = false);
int ShowAppMsgBoxWithPrompt(const QString &text, const QString &prompt, QWidget *parent = nullptr,
                            int buttons = QMessageBox::Ok, bool longText = false);

// The same with the product's name as title: information, failure, question.
int ShowAppMsgBox(const QString &text, QWidget *parent = nullptr, int buttons = QMessageBox::Ok,
                  bool longText = false);
int ShowAppMsgBox(const QString &text, QWidget *parent, int buttons, QMessageBox::StandardButton defaultButton,
                  bool longText = false);
int ShowAppErrorMsgBox(const QString &text, QWidget *parent = nullptr, int buttons = QMessageBox::Ok,
                       bool longText = false);
int ShowAppQuestionMsgBox(const QString &text, QWidget *parent = nullptr,
                          int buttons = QMessageBox::Yes | QMessageBox::No, bool longText = false);
int ShowAppQuestionMsgBox(const QString &text, QWidget *parent, int buttons, QMessageBox::StandardButton defaultButton,
                          bool longText = false);
// A long text without icon, in a read-only area the merchant can scroll.
int ShowAppPlainMsgBox(const QString &text, QWidget *parent = nullptr, int buttons = QMessageBox::Ok);

// The question whether to save changes before a window closes: Yes runs
// save, and the close goes on when it succeeded; No runs drop, and the close
// goes on; no answer (Escape, the question's own close) calls the close off
// with the changes in place. True when the close goes on.
bool AskBeforeClosing(const QString &question, QWidget *parent, const std::function<bool()> &save,
                      const std::function<void()> &drop);

} // namespace ui
} // namespace core
} // namespace Zentrova
