#include "WarePlugin/BatchEditerUi/StockBatchEditPage.h"

#include "WarePlugin/BatchEditerUi/BatchEditForm.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace Zentrova {
namespace ware {

StockBatchEditPage::StockBatchEditPage(QWidget *parent)
    : WareBatchEditPage(parent)
{
    SetupUi();
    // 0, or up to nine digits without a leading zero.
    const QRegularExpression stock(QStringLiteral("^([1-9][0-9]{0,8}|0)$"));
    NewStockEdit->setValidator(new QRegularExpressionValidator(stock, this));
    FormulaEdit->setValidator(new QRegularExpressionValidator(stock, this));
    NewRadioBtn->setChecked(true);
    FormulaEdit->setEnabled(false);
    comboBox->setEnabled(false);
    connect(NewStockEdit, &QLineEdit::textChanged, this, [this] { emit ChangedSignals(); });
    connect(FormulaEdit, &QLineEdit::textChanged, this, [this] { emit ChangedSignals(); });
    connect(NewRadioBtn, &QRadioButton::clicked, this, &StockBatchEditPage::OnNewRadioBtnClicked);
    connect(FormulaRadioBtn, &QRadioButton::clicked, this, &StockBatchEditPage::OnFormulaRadioBtnClicked);
}

void StockBatchEditPage::SetupUi()
{
    setObjectName(QStringLiteral("StockBatchEditPage"));
    auto *groupBox = form::Named<QGroupBox>(this, "groupBox");
    groupBox->setTitle(tr("将选中商品的库存设置为"));
    NewRadioBtn = form::Named<QRadioButton>(groupBox, "NewRadioBtn", tr("新库存"));
    FormulaRadioBtn = form::Named<QRadioButton>(groupBox, "FormulaRadioBtn", tr("公式"));
    NewStockEdit = form::Named<QLineEdit>(groupBox, "NewStockEdit");
    comboBox = form::Named<QComboBox>(groupBox, "comboBox");
    comboBox->setMaximumWidth(50);
    comboBox->clear();
    comboBox->addItems({tr("加"), tr("减")});
    FormulaEdit = form::Named<QLineEdit>(groupBox, "FormulaEdit");
    auto *grid = form::NamedLayout<QGridLayout>("gridLayout", 6, 11);
    groupBox->setLayout(grid);
    grid->addWidget(NewRadioBtn, 0, 0);
    grid->addWidget(NewStockEdit, 0, 1, 1, 2);
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 3);
    grid->addWidget(FormulaRadioBtn, 1, 0);
    grid->addWidget(comboBox, 1, 1);
    grid->addWidget(FormulaEdit, 1, 2);
    auto *outer = form::NamedLayout<QVBoxLayout>("verticalLayout", 6, 0);
    setLayout(outer);
    outer->addWidget(groupBox);
}

StockEditInput StockBatchEditPage::Input() const
{
    StockEditInput input;
    input.newStock = NewRadioBtn->isChecked();
    input.stockText = NewStockEdit->text();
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

void StockBatchEditPage::SetPageEnabled(bool bEnable)
{
    NewRadioBtn->setEnabled(bEnable);
    FormulaRadioBtn->setEnabled(bEnable);
    NewStockEdit->setEnabled(bEnable && NewRadioBtn->isChecked());
    comboBox->setEnabled(bEnable && !NewRadioBtn->isChecked());
    FormulaEdit->setEnabled(bEnable && !NewRadioBtn->isChecked());
}

void StockBatchEditPage::ShowNewStockMode(bool newStock)
{
    NewStockEdit->setEnabled(newStock);
    comboBox->setEnabled(!newStock);
    FormulaEdit->setEnabled(!newStock);
    emit ChangedSignals(true);
}

void StockBatchEditPage::OnNewRadioBtnClicked()
{
    if (NewRadioBtn->isChecked())
        ShowNewStockMode(true);
}

void StockBatchEditPage::OnFormulaRadioBtnClicked()
{
    if (FormulaRadioBtn->isChecked())
        ShowNewStockMode(false);
}

} // namespace ware
} // namespace Zentrova
