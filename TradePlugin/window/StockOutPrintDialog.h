#pragma once

#include "TradePlugin/Database/entity/ORDER_LIST_STRUCT.h"

#include <QList>
#include <QWidget>

namespace Zentrova {
namespace trade {

class InterimStockOut;

// Stands in for the out-storage-and-print dialog to come: shows the orders
// it was handed with their cash-on-delivery flag and waybill mode, and ships
// them with the interim "出库…", telling each order's outcome through its
// signal. It prints no slip yet.
class StockOutPrintDialog : public QWidget
{
    Q_OBJECT

public:
    explicit StockOutPrintDialog(QWidget *parent = nullptr);

    // Takes the orders over by swapping lists while it holds none; later calls do nothing.
    void SetOrders(QList<ORDER_LIST_STRUCT> &orders, bool codOrders, bool hasWaybill);

signals:
    void OneOrderStockoutFinishedSignals(qint64 orderId, int state, const QString &errMsg);
    void OneOrderStockoutPrintedSignals(qint64 orderId);

private:
    InterimStockOut *m_run = nullptr;
    QList<ORDER_LIST_STRUCT> m_orders;
};

} // namespace trade
} // namespace Zentrova
