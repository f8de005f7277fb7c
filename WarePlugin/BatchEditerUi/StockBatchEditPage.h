#pragma once

#include "WarePlugin/BatchEditer/StockEditRule.h"
#include "WarePlugin/BatchEditerUi/WareBatchEditPage.h"

class QComboBox;
class QLineEdit;
class QRadioButton;

namespace Zentrova {
namespace ware {

// Sets the stock of the goods: a new stock for all, or each current stock
// plus or minus an amount.
class StockBatchEditPage : public WareBatchEditPage
{
    Q_OBJECT

public:
    explicit StockBatchEditPage(QWidget *parent = nullptr);

    QVariant GetModifiedValue(const QVariant &oldValue) const override;
    bool CheckInput(QString &errorMsg) override;
    void SetPageEnabled(bool bEnable) override;

private slots:
    void OnNewRadioBtnClicked();
    void OnFormulaRadioBtnClicked();

private:
    void SetupUi();
    void ShowNewStockMode(bool newStock);
    StockEditInput Input() const;

    QRadioButton *NewRadioBtn = nullptr;
    QRadioButton *FormulaRadioBtn = nullptr;
    QLineEdit *NewStockEdit = nullptr;
    QComboBox *comboBox = nullptr;
    QLineEdit *FormulaEdit = nullptr;
};

} // namespace ware
} // namespace Zentrova
