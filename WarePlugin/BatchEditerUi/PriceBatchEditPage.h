#pragma once

#include "WarePlugin/BatchEditer/PriceEditRule.h"
#include "WarePlugin/BatchEditerUi/FormulaBatchEditPage.h"

namespace Zentrova {
namespace ware {

// Sets one price of the goods: a new price for all, or a formula over each
// item's current price with its rounding. The window decides which price it
// passes and stores.
class PriceBatchEditPage : public FormulaBatchEditPage
{
    Q_OBJECT

public:
    explicit PriceBatchEditPage(QWidget *parent = nullptr);

    QVariant GetModifiedValue(const QVariant &oldValue) const override;
    bool CheckInput(QString &errorMsg) override;

protected:
    QList<QWidget *> FormulaExtras() const override;

private:
    void SetupUi();
    QGroupBox *SetupRounding();
    PriceEditInput Input() const;

    QGroupBox *groupBox_2 = nullptr;
    QRadioButton *CarryRadioBtn = nullptr;
    QRadioButton *RoundRadioBtn = nullptr;
    QRadioButton *IntRadioBtn = nullptr;
};

} // namespace ware
} // namespace Zentrova
