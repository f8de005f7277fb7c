/*
 * Shows a notice that importing template packages is still to come, with one button to close it;
 * no import takes place here.
 */
#include "TradePlugin/window/TemplatesImportDlg.h"

#include "common/core/ui/ParentDialog.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace Zentrova {
namespace trade {

TemplatesImportDlg::TemplatesImportDlg(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TemplatesImportDlg"));
    setWindowTitle(tr("导入模板"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("模板包的导入即将提供。"), this));
    auto *close = new QPushButton(tr("关闭"), this);
    close->setObjectName(QStringLiteral("closeButton"));
    layout->addWidget(close, 0, Qt::AlignRight);
    // The widget is only content, so the button acts on the dialog around it.
    connect(close, &QPushButton::clicked, this, [this] { core::ui::AcceptParentDialog(this); });
}

} // namespace trade
} // namespace Zentrova
