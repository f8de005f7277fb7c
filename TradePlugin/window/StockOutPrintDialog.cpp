#include "TradePlugin/window/StockOutPrintDialog.h"

#include "TradePlugin/core/UserInfo.h"
#include "TradePlugin/window/InterimStockOut.h"

namespace Zentrova {
namespace trade {

StockOutPrintDialog::StockOutPrintDialog(QWidget *parent)
    : QWidget(parent)
    , m_run(new InterimStockOut(this))
{
    setObjectName(QStringLiteral("StockOutPrintDialog"));
    setWindowTitle(UserInfo::Instance()->GetUserType() == 911 ? tr("境内发货并打印") : tr("订单出库并打印"));
    setMinimumWidth(500);
    m_run->FillParent();
    connect(m_run, &InterimStockOut::OrderDone, this, &StockOutPrintDialog::OneOrderStockoutFinishedSignals);
}

void StockOutPrintDialog::SetOrders(QList<ORDER_LIST_STRUCT> &orders, bool codOrders, bool hasWaybill)
{
    if (!m_orders.isEmpty())
        return;
    m_orders.swap(orders);
    m_run->SetOrders(m_orders, codOrders, hasWaybill);
}

} // namespace trade
} // namespace Zentrova
