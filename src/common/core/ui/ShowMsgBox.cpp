/*
 * Shows modal message boxes through one template, RunMsgBox: it makes the dialog, lets a passed
 * function fill the box, runs it and returns the box's result. The general functions supply that
 * filling function; the ShowApp ones fix the icon and the application title and forward the rest.
 * AskBeforeClosing builds on them and turns the answer into whether to go on. A caller is held in
 * a nested event loop until the box ends.
 */
#include "common/core/ui/ShowMsgBox.h"

#include "common/core/ui/BaseDialog.h"
#include "common/core/ui/BaseDialogTitle.h"
#include "common/core/ui/MsgBox.h"

#include <QCoreApplication>

namespace Zentrova {
namespace core {
namespace ui {

namespace {

// A function and not a constant, so the title is looked up at each call with the translator
// installed by then.
QString AppTitle()
{
    return QObject::tr("橙岭工作台");
}

// Runs the box that init filled; 0 when the dialog has no box.
template <typename F>
int RunMsgBox(const QString &title, QWidget *parent, F init)
{
    BaseDialog<MsgBox> dialog(parent);
    if (dialog.Title())
        dialog.Title()->SetTitle(title);
    MsgBox *box = dialog.Content();
    if (!box)
        return 0;
    init(box);
    dialog.SetResizable(false);
    dialog.exec();
    // The box is the content of a local dialog, so its result is read before that dialog goes out
    // of scope.
    return box->Result();
}

} // namespace

int ShowMsgBox(int iconKind, const QString &title, const QString &text, int buttons,
               QWidget *parent, bool longText)
{
    // Seven arguments pick the overload with a default button, so this is no recursion; NoButton
    // names none.
    return ShowMsgBox(iconKind, title, text, buttons, parent, QMessageBox::NoButton, longText);
}

int ShowMsgBox(int iconKind, const QString &title, const QString &text, int buttons, QWidget *parent,
               QMessageBox::StandardButton defaultButton, bool longText)
{
    // Capturing by reference works because RunMsgBox calls the function before it returns and does
    // not keep it.
    return RunMsgBox(title, parent, [&](MsgBox *box) {
        box->Init(iconKind, title, text, buttons, longText);
        box->SetDefaultButton(defaultButton);
    });
}

int ShowMsgBoxWithPrompt(int iconKind, const QString &title, const QString &text, const QString &prompt,
                         int buttons, QWidget *parent, bool longText)
{
    return RunMsgBox(title, parent,
                     [&](MsgBox *box) { box->Init(iconKind, title, text, prompt, buttons, longText); });
}

int ShowAppMsgBoxWithPrompt(const QString &text, const QString &prompt, QWidget *parent, int buttons, bool longText)
{
    return ShowMsgBoxWithPrompt(MsgBox::Information, AppTitle(), text, prompt, buttons, parent, longText);
}

int ShowAppMsgBox(const QString &text, QWidget *parent, int buttons, bool longText)
{
    return ShowMsgBox(MsgBox::Information, AppTitle(), text, buttons, parent, longText);
}

int ShowAppMsgBox(const QString &text, QWidget *parent, int buttons, QMessageBox::StandardButton defaultButton,
                  bool longText)
{
    return ShowMsgBox(MsgBox::Information, AppTitle(), text, buttons, parent, defaultButton, longText);
}

int ShowAppErrorMsgBox(const QString &text, QWidget *parent, int buttons, bool longText)
{
    return ShowMsgBox(MsgBox::Failure, AppTitle(), text, buttons, parent, longText);
}

int ShowAppQuestionMsgBox(const QString &text, QWidget *parent, int buttons, bool longText)
{
    return ShowMsgBox(MsgBox::Question, AppTitle(), text, buttons, parent, longText);
}

int ShowAppQuestionMsgBox(const QString &text, QWidget *parent, int buttons, QMessageBox::StandardButton defaultButton,
                          bool longText)
{
    return ShowMsgBox(MsgBox::Question, AppTitle(), text, buttons, parent, defaultButton, longText);
}

int ShowAppPlainMsgBox(const QString &text, QWidget *parent, int buttons)
{
    // The closing true is longText, fixed for this kind of box.
    return ShowMsgBox(MsgBox::NoIcon, AppTitle(), text, buttons, parent, true);
}

bool AskBeforeClosing(const QString &question, QWidget *parent, const std::function<bool()> &save,
                      const std::function<void()> &drop)
{
    // A box that ended without a button gives 0, which lands in default, so neither function runs.
    // Both must be set, as calling an empty std::function throws.
    switch (ShowAppQuestionMsgBox(question, parent, QMessageBox::Yes | QMessageBox::No)) {
    case QMessageBox::Yes:
        return save();
    case QMessageBox::No:
        drop();
        return true;
    default:
        return false;
    }
}

} // namespace ui
} // namespace core
} // namespace Zentrova
