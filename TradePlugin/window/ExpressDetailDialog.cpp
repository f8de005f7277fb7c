#include "TradePlugin/window/ExpressDetailDialog.h"

#include "TradePlugin/Database/entity/OrderDataEntity.h"
#include "TradePlugin/query/OrderStateTabs.h"
#include "TradePlugin/window/ShippingBar.h"

#include <QLabel>
#include <QVBoxLayout>

namespace Zentrova {
namespace trade {

ExpressDetailDialog::ExpressDetailDialog(QWidget *parent)
    : QWidget(parent)
    , m_consignee(new QLabel(this))
    , m_waybill(new QLabel(this))
    , m_error(new QLabel(this))
    , m_shipping(new ShippingBar(this))
{
    setObjectName(QStringLiteral("ExpressDetailDialog"));
    m_consignee->setObjectName(QStringLiteral("expressConsignee"));
    m_waybill->setObjectName(QStringLiteral("expressWaybill"));
    m_error->setObjectName(QStringLiteral("expressError"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_consignee);
    layout->addWidget(m_waybill);
    layout->addWidget(m_error);
    layout->addWidget(m_shipping);
    connect(m_shipping, &ShippingBar::OrdersChanged, this, &ExpressDetailDialog::OrdersChanged);

}

void ExpressDetailDialog::SetOrderListRow(const ORDER_LIST_STRUCT &order)
{
    m_order = order;
    Refresh();
}

void ExpressDetailDialog::SetOrderId(qint64 orderId)
{
    if (orderId != m_order.order_id) {
        m_order = ORDER_LIST_STRUCT();
        m_order.order_id = orderId;
    }
}

void ExpressDetailDialog::UpdateOrder(utils::entity::OrderDataEntity *order)
{
    if (!order || order->GetOrderId() != m_order.order_id)
        return;
    m_order.fullname = order->GetFullname().trimmed();
    m_order.full_address = order->GetFullAddress().trimmed();
    m_order.awb_no = order->GetAwbNo();
    Refresh();
}

void ExpressDetailDialog::SetErrorText(const QString &text)
{
    m_order.error_text = text;
    Refresh();
}

void ExpressDetailDialog::SetCheckedOrders(const std::function<QList<qint64>()> &checkedOrders)
{
    m_shipping->SetCheckedOrders(checkedOrders);
}

void ExpressDetailDialog::VisibilityChanged(bool visible)
{
    if (!visible)
        return;
    if (m_order.order_id && !OrderStateTabs::LoadOrder(m_order.order_id, m_order))
        m_order = ORDER_LIST_STRUCT();
    Refresh();
}

void ExpressDetailDialog::Refresh()
{
    m_consignee->setText(m_order.fullname.isEmpty()
                             ? QString()
                             : tr("收货人：%1 %2 %3").arg(m_order.fullname, m_order.mobile, m_order.full_address));
    m_waybill->setText(m_order.awb_no.isEmpty() ? QString() : tr("运单号：%1").arg(m_order.awb_no));
    m_error->setText(m_order.error_text);
}

// The sender is not shown here yet.
void ExpressDetailDialog::UpdateSenderInfo() {}

void ExpressDetailDialog::OnModifyOrderInfo(QVariantMap &changes, qint64 orderId)
{
    if (orderId != m_order.order_id)
        return;
    m_order.fullname = changes.value(QStringLiteral("fullname"), m_order.fullname).toString();
    m_order.full_address = changes.value(QStringLiteral("full_address"), m_order.full_address).toString();
    m_order.mobile = changes.value(QStringLiteral("mobile"), m_order.mobile).toString();
    Refresh();
    emit UpdateModelReceiverInfo(m_order);
}

} // namespace trade
} // namespace Zentrova
