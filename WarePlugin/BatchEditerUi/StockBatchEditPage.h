#pragma once

#include "WarePlugin/BatchEditer/StockEditRule.h"
#include "WarePlugin/BatchEditerUi/FormulaBatchEditPage.h"

namespace Zentrova {
namespace ware {

// Sets the stock of the goods: a new stock for all, or each current stock
// plus or minus an amount.
class StockBatchEditPage : public FormulaBatchEditPage
{
    Q_OBJECT

public:
    explicit StockBatchEditPage(QWidget *parent = nullptr);

    QVariant GetModifiedValue(const QVariant &oldValue) const override;
    bool CheckInput(QString &errorMsg) override;

private:
    void SetupUi();
    StockEditInput Input() const;
};

} // namespace ware
} // namespace Zentrova
