#include "TradePlugin/templates/TemplateBrowserDlg.h"

#include <QHBoxLayout>

namespace Zentrova {
namespace trade {

TemplateBrowserDlg::TemplateBrowserDlg(QWidget *parent)
    : QFrame(parent, Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("TemplateBrowserDlg"));
    setWindowTitle(tr("下载快递模板"));
    auto *layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setSpacing(6);
    layout->setContentsMargins(0, 0, 0, 0);
}

} // namespace trade
} // namespace Zentrova
