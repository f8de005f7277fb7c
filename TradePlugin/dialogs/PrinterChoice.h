#pragma once

#include <QString>

class QPrinter;
class QWidget;

namespace Zentrova {
namespace trade {

// Asks for a printer in Qt's print dialog, window-modal over parent, set on
// printer; the name the choice stands for (PrintTarget), or empty text when
// the dialog was cancelled.
QString ChoosePrinterName(QPrinter *printer, QWidget *parent);

} // namespace trade
} // namespace Zentrova
