/*
 * Shows the download page modally and returns once it is closed; the scoped pointer deletes the
 * dialog on both return paths.
 */
#include "TradePlugin/templates/TemplateBrowserRun.h"

#include "TradePlugin/templates/TemplateBrowserDlg.h"
#include "common/core/ui/BaseDialog.h"

#include <QScopedPointer>

namespace Zentrova {
namespace trade {

bool RunTemplateBrowser(QWidget *parent, const std::function<void(const QString &)> &downloaded)
{
    QScopedPointer<core::ui::BaseDialog<TemplateBrowserDlg>> browser(
        new core::ui::BaseDialog<TemplateBrowserDlg>(parent));
    browser->setFixedSize(675, 558);
    browser->SetResizable(false);
    if (!browser->Content())
        return false;
    // An empty std::function would throw when the signal called it, so it is left unconnected.
    if (downloaded)
        QObject::connect(browser->Content(), &TemplateBrowserDlg::DownloadTemplateFinished, browser.data(), downloaded);
    browser->exec();
    return true;
}

} // namespace trade
} // namespace Zentrova
