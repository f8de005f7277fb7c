#include "WarePlugin/dialogs/WareVenderImportDlg.h"

#include <QLabel>
#include <QVBoxLayout>

namespace Zentrova {
namespace ware {

WareVenderImportDlg::WareVenderImportDlg(QWidget *parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("WareVenderImportDlg"));
    setWindowTitle(tr("导入商家后台Excel"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("导入商家后台Excel"), this));
}

} // namespace ware
} // namespace Zentrova
