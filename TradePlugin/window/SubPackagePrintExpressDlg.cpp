#include "TradePlugin/window/SubPackagePrintExpressDlg.h"

#include "TradePlugin/window/StandInPanel.h"


namespace Zentrova {
namespace trade {

SubPackagePrintExpressDlg::SubPackagePrintExpressDlg(QWidget *parent)
    : QWidget(parent)
    , m_panel(new StandInPanel(this))
{
    setObjectName(QStringLiteral("SubPackagePrintExpressDlg"));
    setWindowTitle(tr("分包打印快递单"));
    setMinimumWidth(520);
    m_panel->FillParent();
}

void SubPackagePrintExpressDlg::SetOrder(const ORDER_LIST_STRUCT &order)
{
    m_order = order;
    m_panel->SetSummary({order.order_id}, {tr("物流公司：%1").arg(order.logisticsid)});
}

} // namespace trade
} // namespace Zentrova
