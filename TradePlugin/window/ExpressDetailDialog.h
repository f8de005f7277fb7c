#pragma once

#include "TradePlugin/Database/entity/ORDER_LIST_STRUCT.h"

#include <QVariantMap>
#include <QWidget>

#include <functional>

class QLabel;

namespace Zentrova {
namespace utils {
namespace entity {
class OrderDataEntity;
}
} // namespace utils

namespace trade {

class ShippingBar;

// The express detail panel under the order list, for now: the shown order's
// consignee and waybill as plain texts, with the interim shipping commands on
// the ticked orders.
class ExpressDetailDialog : public QWidget
{
    Q_OBJECT

public:
    explicit ExpressDetailDialog(QWidget *parent = nullptr);

    void SetOrderListRow(const ORDER_LIST_STRUCT &order);
    void SetOrderId(qint64 orderId);
    qint64 OrderId() const { return m_order.order_id; }
    // Takes the order's new data when it is the one shown; the caller keeps it.
    void UpdateOrder(utils::entity::OrderDataEntity *order);
    // A dialog's error text for the shown order.
    void SetErrorText(const QString &text);
    // Gives the numbers of the ticked orders to the shipping commands.
    void SetCheckedOrders(const std::function<QList<qint64>()> &checkedOrders);

signals:
    void UpdateModelReceiverInfo(ORDER_LIST_STRUCT &order);
    // Waybills were stored: the list should be read again.
    void OrdersChanged();

public slots:
    // On true the shown order is read again from the order database.
    void VisibilityChanged(bool visible);
    void Refresh();
    void UpdateSenderInfo();
    void OnModifyOrderInfo(QVariantMap &changes, qint64 orderId);

private:
    QLabel *m_consignee = nullptr;
    QLabel *m_waybill = nullptr;
    QLabel *m_error = nullptr;
    ShippingBar *m_shipping = nullptr;
    ORDER_LIST_STRUCT m_order;
};

} // namespace trade
} // namespace Zentrova
