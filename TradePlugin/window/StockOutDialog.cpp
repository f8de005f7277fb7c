#include "TradePlugin/window/StockOutDialog.h"

#include "TradePlugin/core/UserInfo.h"
#include "TradePlugin/window/InterimStockOut.h"


namespace Zentrova {
namespace trade {

StockOutDialog::StockOutDialog(QWidget *parent)
    : QWidget(parent)
    , m_run(new InterimStockOut(this))
{
    setObjectName(QStringLiteral("StockOutDialog"));
    setWindowTitle(UserInfo::Instance()->GetUserType() == 911 ? tr("境内发货") : tr("订单出库"));
    setMinimumWidth(500);
    m_run->FillParent();
    connect(m_run, &InterimStockOut::OrderDone, this, &StockOutDialog::OneOrderStockoutFinishedSignals);
    connect(m_run, &InterimStockOut::OrderDone, this,
            [this](qint64 orderId, int, const QString &error) { emit UpdateErrorMessageSignals(orderId, error); });
}

void StockOutDialog::SetOrders(QList<ORDER_LIST_STRUCT> &orders, bool codOrders, bool hasWaybill)
{
    if (!m_orders.isEmpty())
        return;
    m_orders.swap(orders);
    m_run->SetOrders(m_orders, codOrders, hasWaybill);
}

} // namespace trade
} // namespace Zentrova
