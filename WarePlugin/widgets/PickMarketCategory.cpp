/*
 * Runs a modal category dialog and hands back the choice in two output arguments.
 */
#include "WarePlugin/widgets/PickMarketCategory.h"

#include "WarePlugin/dialogs/CatsBrowserDlg.h"
#include "common/core/ui/BaseDialog.h"

namespace Zentrova {
namespace ware {

bool PickMarketCategory(QWidget *parent, QString &name, qint64 &cid)
{
    core::ui::BaseDialog<CatsBrowserDlg> dialog(parent);
    if (!dialog.Content())
        return false;
    dialog.Content()->ShowForCategory(0);
    QString path;
    qint64 picked = 0;
    // The selection is read only after an accepted run; name and cid keep the caller's values when
    // the result is false.
    if (dialog.exec() != 1 || !dialog.Content()->GetSelectedCategory(path, picked) || path.trimmed().isEmpty())
        return false;
    name = path.trimmed();
    cid = picked;
    return true;
}

} // namespace ware
} // namespace Zentrova
