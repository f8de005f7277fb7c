/*
 * Puts a BaseDialog with a VaProgressFrame inside it behind calls that a GUI-thread loop can make
 * without checking for a dialog first. Create builds and shows the pair, the setters pass straight
 * through to the frame's widgets, and Close deletes both. The two members are QPointers, so they
 * turn null by themselves when Qt destroys the widgets, and the null checks here rely on that.
 */
#include "common/core/ui/VaProgressDialog.h"

#include "common/core/ui/BaseDialogTitle.h"
#include "common/core/ui/OutsideRichText.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace Zentrova {
namespace core {
namespace ui {

VaProgressDialog::VaProgressDialog() = default;

VaProgressDialog::~VaProgressDialog()
{
    Close();
}

void VaProgressDialog::Create(const QString &message, const QString &buttonText, int minimum, int maximum,
                              QWidget *parent)
{
    // A second Create replaces the first dialog, so a caller has to fetch frame again and redo its
    // connections.
    Close();
    m_dialog = new BaseDialog<VaProgressFrame>(parent);
    const QString title = QCoreApplication::translate("VaProgressDialog", "橙岭工作台");
    m_dialog->setWindowTitle(title);
    m_dialog->Title()->SetTitle(title);
    m_dialog->setWindowModality(Qt::WindowModal);
    m_dialog->SetResizable(false);
    frame = m_dialog->Content();
    if (!frame)
        return;
    OutsideRichText::Show(frame->m_pLabel, message);
    frame->m_pProgressBar->setRange(minimum, maximum);
    frame->m_pCancel->setText(buttonText);
    frame->m_pProgressBar->setValue(0);
    m_dialog->show();
}

void VaProgressDialog::SetValue(int value)
{
    if (frame)
        frame->m_pProgressBar->setValue(value);
}

// A step may be told in the server's words.
void VaProgressDialog::SetText(const QString &text)
{
    if (frame)
        OutsideRichText::Show(frame->m_pLabel, text);
}

void VaProgressDialog::SetButtonText(const QString &text)
{
    if (frame)
        frame->m_pCancel->setText(text);
}

void VaProgressDialog::SetButtonEnabled(bool enabled)
{
    if (frame)
        frame->m_pCancel->setEnabled(enabled);
}

void VaProgressDialog::SetFormat(const QString &format)
{
    if (frame)
        frame->m_pProgressBar->setFormat(format);
}

void VaProgressDialog::ShowRetryButton(bool visible, const QString &caption)
{
    if (frame)
        frame->ShowRetryButton(visible, caption);
}

bool VaProgressDialog::IsCanceled() const
{
    return !frame || frame->IsCanceled();
}

// The cancelled mark stays as it was; only the meaning of the next click changes, since the
// frame's OnCancel closes the dialog once nothing runs.
void VaProgressDialog::SetFinished()
{
    if (frame)
        frame->m_bRunning = false;
}

void VaProgressDialog::Exec()
{
    if (m_dialog && frame && frame->IsOpen())
        m_dialog->exec();
}

void VaProgressDialog::Close()
{
    // Deleting a null pointer does nothing, so Close may run twice, as it does when the destructor
    // follows an explicit call.
    delete m_dialog.data();
    m_dialog = nullptr;
    frame = nullptr;
}

} // namespace ui
} // namespace core
} // namespace Zentrova
