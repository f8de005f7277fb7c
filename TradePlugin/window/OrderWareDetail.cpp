#include "TradePlugin/window/OrderWareDetail.h"

#include "TradePlugin/query/OrderStateTabs.h"
#include "TradePlugin/window/CustomerBar.h"

#include <QLabel>
#include <QVBoxLayout>

namespace Zentrova {
namespace trade {

namespace {

QLabel *AddLabel(QVBoxLayout *layout, const QString &name)
{
    auto *label = new QLabel(layout->parentWidget());
    label->setObjectName(name);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(label);
    label->hide();
    return label;
}

// Empty lines take no room from the order list.
void ShowText(QLabel *label, const QString &text)
{
    label->setText(text);
    label->setVisible(!text.isEmpty());
}

} // namespace

OrderWareDetail::OrderWareDetail(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("OrderWareDetail"));
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(2);
    m_goods = AddLabel(layout, QStringLiteral("detailGoods"));
    m_consignee = AddLabel(layout, QStringLiteral("detailConsignee"));
    m_remark = AddLabel(layout, QStringLiteral("detailRemark"));
    m_error = AddLabel(layout, QStringLiteral("detailError"));
    m_customer = new CustomerBar(this);
    m_customer->SetCurrentOrder([this] { return m_orderId; });
    layout->addWidget(m_customer);
    connect(m_customer, &CustomerBar::RemarkSaved, this, &OrderWareDetail::OnRemarkSaved);
}

void OrderWareDetail::SetOrder(qint64 orderId)
{
    m_orderId = orderId;
    ORDER_LIST_STRUCT order;
    if (!orderId || !OrderStateTabs::LoadOrder(orderId, order))
        order = ORDER_LIST_STRUCT();
    ShowText(m_goods, order.item_texts.isEmpty() ? QString() : tr("商品：%1").arg(order.item_texts.join(tr("；"))));
    ShowText(m_consignee,
             order.fullname.isEmpty() ? QString() : tr("收货人：%1 %2").arg(order.fullname, order.full_address));
    ShowText(m_remark, order.order_id ? tr("卖家备注：%1").arg(order.seller_remark) : QString());
    ShowText(m_error, QString());
}

void OrderWareDetail::SetErrorText(const QString &text)
{
    ShowText(m_error, text);
}

void OrderWareDetail::OnRemarkSaved(qint64 orderId, const QString &remark)
{
    if (orderId == m_orderId)
        ShowText(m_remark, tr("卖家备注：%1").arg(remark));
    emit UpdateMemorySellerRemark(orderId, remark);
    emit SaveRemarkFinished();
}

} // namespace trade
} // namespace Zentrova
