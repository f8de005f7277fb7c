#pragma once

#include <QString>
#include <Qt>

class QPrinter;
class QPrintPreviewDialog;
class QWidget;

namespace Zentrova {
namespace trade {

// Asks for a printer in Qt's print dialog, window-modal over parent, set on
// printer; the name the choice stands for (PrintTarget), or empty text when
// the dialog was cancelled.
QString ChoosePrinterName(QPrinter *printer, QWidget *parent);
// False, after telling the merchant to choose a printer first, for a blank name.
bool HasPrinterName(const QString &name, QWidget *parent);
// "打印预览" on the printer, set up as every preview of the plug-in.
QPrintPreviewDialog *NewPrintPreview(QPrinter *printer, QWidget *parent, Qt::WindowFlags flags);

} // namespace trade
} // namespace Zentrova
