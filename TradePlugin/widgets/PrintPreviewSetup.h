#pragma once

class QPrintPreviewDialog;

namespace Zentrova {
namespace trade {

// Every print preview of the order plug-in opens at 100 % over the whole
// screen, keeps the orientation the paper form fixed and prints only through
// its own dialog's button, so the preview's orientation and print actions are
// taken away.
class PrintPreviewSetup
{
public:
    static void Prepare(QPrintPreviewDialog *dialog);
};

} // namespace trade
} // namespace Zentrova
