#include "TradePlugin/window/InvoicePrintDialog.h"

#include "TradePlugin/window/StandInPanel.h"


namespace Zentrova {
namespace trade {

InvoicePrintDialog::InvoicePrintDialog(QWidget *parent)
    : QWidget(parent)
    , m_panel(new StandInPanel(this))
{
    setObjectName(QStringLiteral("InvoicePrintDialog"));
    setWindowTitle(tr("打印出库单"));
    setMinimumWidth(513);
    m_panel->FillParent();
}

void InvoicePrintDialog::SetOrders(QList<qint64> &orderIds)
{
    if (!m_orderIds.isEmpty())
        return;
    m_orderIds.swap(orderIds);
    m_panel->SetSummary(m_orderIds, {});
}

} // namespace trade
} // namespace Zentrova
