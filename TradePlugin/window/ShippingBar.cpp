/*
 * Shows a single button in a row without margins and opens the logistics manager dialog on a
 * click.
 */
#include "TradePlugin/window/ShippingBar.h"

#include "TradePlugin/logistics/LogisticsManagerDlg.h"
#include "common/core/ui/BaseDialog.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace Zentrova {
namespace trade {

ShippingBar::ShippingBar(QWidget *parent)
    : QWidget(parent)
    , m_companies(new QPushButton(tr("物流公司"), this))
{
    m_companies->setObjectName(QStringLiteral("companiesButton"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_companies);
    connect(m_companies, &QPushButton::clicked, this, &ShippingBar::ShowCompanies);
}

void ShippingBar::ShowCompanies()
{
    // Held on the stack, so the dialog is destroyed on return and each click builds a new one.
    core::ui::BaseDialog<LogisticsManagerDlg> dialog(this);
    dialog.exec();
}

} // namespace trade
} // namespace Zentrova
