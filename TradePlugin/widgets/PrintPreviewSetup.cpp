#include "TradePlugin/widgets/PrintPreviewSetup.h"

#include <QAction>
#include <QComboBox>
#include <QPrintPreviewDialog>
#include <QScreen>

namespace Zentrova {
namespace trade {

namespace {

// Positions among the dialog's actions and its zoom list in Qt 5.15.
const int kPortrait = 8;
const int kLandscape = 9;
const int kPrint = 13;
const int kZoom100 = 3;

} // namespace

void PrintPreviewSetup::Prepare(QPrintPreviewDialog *dialog)
{
    if (!dialog)
        return;
    const QList<QAction *> actions = dialog->findChildren<QAction *>();
    if (actions.size() > kPrint) {
        actions.at(kPortrait)->setEnabled(false);
        actions.at(kLandscape)->setEnabled(false);
        actions.at(kPrint)->setVisible(false);
    }
    if (QComboBox *zoom = dialog->findChild<QComboBox *>(); zoom && zoom->count() > kZoom100)
        zoom->setCurrentIndex(kZoom100);
    // Showing it maximised needs a window manager that does it; without one the
    // preview would open at its few toolbar rows.
    const QWidget *anchor = dialog->parentWidget() ? dialog->parentWidget() : dialog;
    if (const QScreen *screen = anchor->screen())
        dialog->setGeometry(screen->availableGeometry());
}

} // namespace trade
} // namespace Zentrova
