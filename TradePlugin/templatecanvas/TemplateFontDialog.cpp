#include "TradePlugin/templatecanvas/TemplateFontDialog.h"

#include <QFontDialog>
#include <QScopedPointer>

namespace Zentrova {
namespace trade {

bool AskTemplateFont(const QFont &initial, QFont *chosen)
{
    QScopedPointer<QFontDialog> dialog(new QFontDialog(initial));
    dialog->setOption(QFontDialog::DontUseNativeDialog);
    dialog->setWindowModality(Qt::ApplicationModal);
    if (dialog->exec() != QDialog::Accepted)
        return false;
    const QFont font = dialog->selectedFont();
    if (font.family().split(QLatin1Char(',')).size() != 1)
        return false;
    *chosen = font;
    return true;
}

} // namespace trade
} // namespace Zentrova
