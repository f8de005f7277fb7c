#include "WarePlugin/dialogs/DownloadFileProgressDlg.h"

namespace Zentrova {
namespace ware {
namespace ui {

DownloadFileProgressDlg::DownloadFileProgressDlg(QWidget *parent)
    : core::ui::DownloadFileProgressDlg(parent)
{
    SetEmitsCanceled(false);
}

} // namespace ui
} // namespace ware
} // namespace Zentrova
