#pragma once

#include "WarePlugin/BatchEditer/PriceEditRule.h"
#include "WarePlugin/BatchEditerUi/WareBatchEditPage.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;

namespace Zentrova {
namespace ware {

// Sets one price of the goods: a new price for all, or a formula over each
// item's current price. The window decides which price it passes and stores.
class PriceBatchEditPage : public WareBatchEditPage
{
    Q_OBJECT

public:
    explicit PriceBatchEditPage(QWidget *parent = nullptr);

    QVariant GetModifiedValue(const QVariant &oldValue) const override;
    bool CheckInput(QString &errorMsg) override;
    void SetPageEnabled(bool bEnable) override;

private slots:
    void OnNewRadioBtnClicked();
    void OnFormulaRadioBtnClicked();

private:
    void SetupUi();
    QGroupBox *SetupRounding(QWidget *parent);
    PriceEditInput Input() const;

    QRadioButton *NewRadioBtn = nullptr;
    QRadioButton *FormulaRadioBtn = nullptr;
    QLineEdit *PriceEdit = nullptr;
    QComboBox *comboBox = nullptr;
    QLineEdit *FormulaEdit = nullptr;
    QGroupBox *groupBox_2 = nullptr;
    QRadioButton *CarryRadioBtn = nullptr;
    QRadioButton *RoundRadioBtn = nullptr;
    QRadioButton *IntRadioBtn = nullptr;
};

} // namespace ware
} // namespace Zentrova
