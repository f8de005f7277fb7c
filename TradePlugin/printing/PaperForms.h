#pragma once

#include <QString>

class QPrinter;

namespace Zentrova {
namespace trade {

// Named user paper forms per printer and the paper each printer prints on.
// Forms are kept in thousandths of a millimetre; a printer is one that is
// installed or the PDF target. Sizes come in millimetres.
class PaperForms
{
public:
    static const QString SlipForm;
    static const QString WaybillForm;
    static const QString PickingForm;

    // Updates the printer's form of that name or adds it.
    static bool DefinePaperForm(const QString &printer, const QString &form, float width, float height);
    // The printer's own page sizes first, then its forms; -1 when none has the name.
    static short FindPaperIndex(const QString &printer, const QString &port, const QString &paper);
    static bool SelectPrinterPaper(const QString &printer, const QString &form);
    static bool SetupPrinterForm(const QString &form, const QString &printer, float width, float height);
    // The form set up on the named printer and then put on the job's printer
    // without margins; false when the printer did not take it.
    static bool ApplyForm(QPrinter *printer, const QString &name, const QString &form, float width, float height);
    static bool IsFormSize(const QString &form, const QString &printer, int width, int height);
    // The paper id SelectPrinterPaper chose last for the printer, -1 before.
    static short SelectedPaper(const QString &printer);
    // Forgets every form and choice.
    static void Clear();
};

} // namespace trade
} // namespace Zentrova
