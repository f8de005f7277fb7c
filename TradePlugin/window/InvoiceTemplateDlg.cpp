/*
 * Shows a page with a title label at the top and empty space below; the manager and template calls
 * have no effect, and the check for modified content always answers false.
 */
#include "TradePlugin/window/InvoiceTemplateDlg.h"

#include <QLabel>
#include <QVBoxLayout>

namespace Zentrova {
namespace trade {

InvoiceTemplateDlg::InvoiceTemplateDlg(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("InvoiceTemplateDlg"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("出库单模板"), this));
    layout->addStretch();
}

void InvoiceTemplateDlg::InitManager(const QString &) {}

void InvoiceTemplateDlg::InitTemplates() {}

void InvoiceTemplateDlg::ShowCurrentTemplate() {}

bool InvoiceTemplateDlg::CheckSaveModified()
{
    return false;
}

} // namespace trade
} // namespace Zentrova
