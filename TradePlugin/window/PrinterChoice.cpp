/*
 * Helpers for choosing a printer, checking that one is named and building a print preview.
 */
#include "TradePlugin/window/PrinterChoice.h"

#include "TradePlugin/printing/PrintTarget.h"
#include "TradePlugin/widgets/PrintPreviewSetup.h"
#include "common/core/ui/ShowMsgBox.h"

#include <QCoreApplication>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace Zentrova {
namespace trade {

QString ChoosePrinterName(QPrinter *printer, QWidget *parent)
{
    if (!printer)
        return QString();
    QPrintDialog dialog(printer, parent);
    dialog.setWindowModality(Qt::WindowModal);
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    // An accepted dialog has written the choice into the printer, so the name is read from there.
    return PrintTarget::ChosenName(*printer);
}

bool HasPrinterName(const QString &name, QWidget *parent)
{
    // A name of spaces only counts as missing.
    if (!name.trimmed().isEmpty())
        return true;
    core::ui::ShowAppMsgBox(QCoreApplication::translate("Zentrova::trade::PrinterChoice", "     提示：请您先选择打印机！   "),
                            parent, QMessageBox::Ok);
    return false;
}

// Returns the preview without showing it, so the caller can still set its modality. The preview
// does not own the printer, which must outlive it.
QPrintPreviewDialog *NewPrintPreview(QPrinter *printer, QWidget *parent, Qt::WindowFlags flags)
{
    auto *preview = new QPrintPreviewDialog(printer, parent, flags);
    preview->setWindowTitle(QCoreApplication::translate("Zentrova::trade::PrinterChoice", "打印预览"));
    PrintPreviewSetup::Prepare(preview);
    return preview;
}

} // namespace trade
} // namespace Zentrova
