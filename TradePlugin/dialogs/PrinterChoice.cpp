/*
 * Runs a blocking print dialog on the caller's printer and turns an accepted choice into a name; a
 * null printer gives the empty text without a dialog.
 */
#include "TradePlugin/dialogs/PrinterChoice.h"

#include "TradePlugin/printing/PrintTarget.h"

#include <QPrintDialog>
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
    return PrintTarget::ChosenName(*printer);
}

} // namespace trade
} // namespace Zentrova
