#pragma once

#include "common/core/ui/DownloadFileProgressDlg.h"

namespace Zentrova {
namespace ware {
namespace ui {

// The goods plug-in's file download: the shared dialog, except that
// cancelling or closing it ends a running download quietly, without canceled().
class DownloadFileProgressDlg : public core::ui::DownloadFileProgressDlg
{
    Q_OBJECT

public:
    explicit DownloadFileProgressDlg(QWidget *parent);
};

} // namespace ui
} // namespace ware
} // namespace Zentrova
