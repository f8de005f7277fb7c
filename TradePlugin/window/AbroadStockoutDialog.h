#pragma once

#include "TradePlugin/window/AbroadStockoutFrame.h"

namespace Zentrova {
namespace trade {

// "境外订单出库": an overseas merchant's waiting orders taken out of storage
// on the marketplace one after the other, with progress, cancel and counts.
class AbroadStockoutDialog : public AbroadStockoutFrame
{
    Q_OBJECT

public:
    explicit AbroadStockoutDialog(QWidget *parent = nullptr);
    ~AbroadStockoutDialog() override;

    // Takes the orders; called once.
    void SetOrders(QList<ORDER_LIST_STRUCT> orders);

private slots:
    void OnOutStockBtnClicked();
    void OnCancelBtnClicked();

private:
    void BuildForm();
    void UpdateOrderCount();

    QLabel *m_pStockoutProgressLabel = nullptr;
    QProgressBar *m_pStockoutProgressBar = nullptr;
    QPushButton *m_pStockOutBtn = nullptr;
    QPushButton *m_pCancelBtn = nullptr;
};

} // namespace trade
} // namespace Zentrova
