#pragma once

#include <QCoreApplication>
#include <QString>
#include <Qt>

class QLineEdit;
class QPrintPreviewDialog;
class QPrinter;
class QWidget;

namespace Zentrova {
namespace trade {

// What every print dialog of the order plug-in shares: the printer question,
// the preview and the offset edits.
class PrintDialogParts
{
    Q_DECLARE_TR_FUNCTIONS(PrintDialogParts)

public:
    // Asks for a printer in Qt's print dialog, window-modal over parent, set on
    // printer; the name the choice stands for (PrintTarget), or empty text when
    // the dialog was cancelled.
    static QString ChoosePrinterName(QPrinter *printer, QWidget *parent);
    // False, after telling the merchant to choose a printer first, for a blank name.
    static bool HasPrinterName(const QString &name, QWidget *parent);
    // "打印预览" on the printer, prepared as every preview of the plug-in.
    static QPrintPreviewDialog *NewPrintPreview(QPrinter *printer, QWidget *parent, Qt::WindowFlags flags);
    // Every print preview of the plug-in opens at 100 % over the whole screen,
    // keeps the orientation the paper form fixed and prints only through its
    // own dialog's button, so the preview's orientation and print actions are
    // taken away.
    static void PreparePreview(QPrintPreviewDialog *dialog);
    // An offset in millimetres: an optional minus, at most two digits, a point
    // and two decimals.
    static void AcceptOffsets(QLineEdit *edit);
};

} // namespace trade
} // namespace Zentrova
