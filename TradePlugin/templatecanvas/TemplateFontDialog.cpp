/*
 * Runs a modal font dialog and writes chosen only once the dialog was accepted and its family
 * passed TemplateFontRules, so the caller's font stays untouched on either refusal.
 */
#include "TradePlugin/templatecanvas/TemplateFontDialog.h"

#include "TradePlugin/templatefiles/TemplateFontRules.h"

#include <QFontDialog>
#include <QScopedPointer>

namespace Zentrova {
namespace trade {

bool AskTemplateFont(const QFont &initial, Qt::SplitBehavior parts, QFont *chosen)
{
    // The scoped pointer frees the dialog on each return path.
    QScopedPointer<QFontDialog> dialog(new QFontDialog(initial));
    dialog->setOption(QFontDialog::DontUseNativeDialog);
    dialog->setWindowModality(Qt::ApplicationModal);
    if (dialog->exec() != QDialog::Accepted)
        return false;
    const QFont font = dialog->selectedFont();
    if (!TemplateFontRules::DialogFamilyAccepted(font.family(), parts))
        return false;
    *chosen = font;
    return true;
}

} // namespace trade
} // namespace Zentrova
