#pragma once

#include <QCoreApplication>
#include <QString>
#include <Qt>

class QGroupBox;
class QHBoxLayout;
class QLineEdit;
class QPrintPreviewDialog;
class QPrinter;
class QWidget;

namespace Zentrova {
namespace trade {

// What every print dialog of the order plug-in shares: the printer question,
// the preview, the offset edits and their box, and the row of buttons.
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
    // "偏移信息": the horizontal and the vertical edit in a row, each between
    // its caption and "毫米", the captions as the dialogs' forms named them.
    static QGroupBox *NewOffsetBox(QWidget *parent, QLineEdit *horizontal, QLineEdit *vertical);
    // Preview at the left end, print in the middle, cancel at the right end.
    static QHBoxLayout *NewButtonRow(QWidget *preview, QWidget *print, QWidget *cancel);
};

} // namespace trade
} // namespace Zentrova
