#pragma once

#include "TradePlugin/window/StockOutDialog.h"

namespace Zentrova {
namespace trade {

// Stands in for the out-storage-and-print dialog to come: the out-storage
// stand-in under its own title, with the slip signal. It prints no slip yet.
class StockOutPrintDialog : public StockOutDialog
{
    Q_OBJECT

public:
    explicit StockOutPrintDialog(QWidget *parent = nullptr);

signals:
    void OneOrderStockoutPrintedSignals(qint64 orderId);
};

} // namespace trade
} // namespace Zentrova
