/*
 * Narrows the formula page to adding or subtracting and hands the controls, packed by Input, to
 * StockEditRule for both the check and the new value. It has no extras, so a formula enables just
 * the operation and the amount.
 */
#include "WarePlugin/BatchEditerUi/StockBatchEditPage.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSpacerItem>

namespace Zentrova {
namespace ware {

StockBatchEditPage::StockBatchEditPage(QWidget *parent)
    : FormulaBatchEditPage("StockBatchEditPage", tr("将选中商品的库存设置为"), tr("新库存"), "NewStockEdit", parent)
{
    SetupUi();
    // 0, or up to nine digits without a leading zero.
    const QRegularExpression stock(QStringLiteral("^([1-9][0-9]{0,8}|0)$"));
    ValueEdit->setValidator(new QRegularExpressionValidator(stock, this));
    // The amount follows the same pattern as the stock: "0" and "120" pass, while "012" is refused
    // at its second digit.
    FormulaEdit->setValidator(new QRegularExpressionValidator(stock, this));
    // Brings the enabled states in line with NewRadioBtn, which the base constructor has checked.
    ShowWay(true);
}

void StockBatchEditPage::SetupUi()
{
    comboBox->setMaximumWidth(50);
    comboBox->addItems({tr("加"), tr("减")});
    QGridLayout *grid = ChoiceGrid(11);
    groupBox->setLayout(grid);
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 3);
}

StockEditInput StockBatchEditPage::Input() const
{
    StockEditInput input;
    input.newStock = NewRadioBtn->isChecked();
    input.stockText = ValueEdit->text();
    // Only index 1 subtracts; any other index, also -1 for no selection, adds.
    input.operation = comboBox->currentIndex() == 1 ? StockEditInput::Subtract : StockEditInput::Add;
    input.amountText = FormulaEdit->text();
    return input;
}

QVariant StockBatchEditPage::GetModifiedValue(const QVariant &oldValue) const
{
    return StockEditRule::Apply(Input(), oldValue);
}

bool StockBatchEditPage::CheckInput(QString &errorMsg)
{
    return StockEditRule::Check(Input(), errorMsg);
}

} // namespace ware
} // namespace Zentrova
