#pragma once

#include "common/core/ui/BaseDialog.h"
#include "common/core/ui/VaProgressFrame.h"

#include <QPointer>
#include <QString>

class QWidget;

namespace Zentrova {
namespace core {
namespace ui {

// Drives a progress dialog from a loop in the GUI thread: Create shows it
// without blocking, the loop sets values and stops on IsCanceled, SetFinished
// and Exec let the user read the outcome, Close removes it. Every call but
// Create and Close is ignored while there is no dialog.
class VaProgressDialog
{
public:
    VaProgressDialog();
    ~VaProgressDialog();

    void Create(const QString &message, const QString &buttonText, int minimum, int maximum,
                QWidget *parent = nullptr);
    void SetValue(int value);
    void SetText(const QString &text);
    void SetButtonText(const QString &text);
    void SetButtonEnabled(bool enabled);
    void SetFormat(const QString &format);
    void ShowRetryButton(bool visible, const QString &caption);
    // True without a dialog too, so that a caller's loop ends.
    bool IsCanceled() const;
    void SetFinished();
    // Runs the dialog modally unless the user has already closed it.
    void Exec();
    void Close();

    // The dialog's content, for a caller that connects to CancelSignal or
    // offers the result file; null without a dialog.
    QPointer<VaProgressFrame> frame;

private:
    VaProgressDialog(const VaProgressDialog &) = delete;
    VaProgressDialog &operator=(const VaProgressDialog &) = delete;

    QPointer<BaseDialog<VaProgressFrame>> m_dialog;
};

} // namespace ui
} // namespace core
} // namespace Zentrova
