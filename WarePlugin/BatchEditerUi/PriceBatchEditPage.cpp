#include "WarePlugin/BatchEditerUi/PriceBatchEditPage.h"

#include "WarePlugin/BatchEditerUi/BatchEditForm.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace Zentrova {
namespace ware {

PriceBatchEditPage::PriceBatchEditPage(QWidget *parent)
    : WareBatchEditPage(parent)
{
    SetupUi();
    // Whole prices with ".00", and amounts with exactly two decimals.
    PriceEdit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^([0-9][0-9]{0,8})(\\.00)$")), this));
    FormulaEdit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("([0-9]{0,9})(\\.[0-9]{2})$")), this));
    comboBox->addItems({tr("加"), tr("减"), tr("乘"), tr("除")});
    comboBox->setEnabled(false);
    FormulaEdit->setEnabled(false);
    groupBox_2->setEnabled(false);
    NewRadioBtn->setChecked(true);
    connect(PriceEdit, &QLineEdit::textChanged, this, [this] { emit ChangedSignals(); });
    connect(FormulaEdit, &QLineEdit::textChanged, this, [this] { emit ChangedSignals(); });
    connect(NewRadioBtn, &QRadioButton::clicked, this, &PriceBatchEditPage::OnNewRadioBtnClicked);
    connect(FormulaRadioBtn, &QRadioButton::clicked, this, &PriceBatchEditPage::OnFormulaRadioBtnClicked);
}

void PriceBatchEditPage::SetupUi()
{
    setObjectName(QStringLiteral("PriceBatchEditPage"));
    auto *groupBox = form::Named<QGroupBox>(this, "groupBox");
    groupBox->setTitle(tr("将选中商品的价格设置为"));
    NewRadioBtn = form::Named<QRadioButton>(groupBox, "NewRadioBtn", tr("新价格"));
    FormulaRadioBtn = form::Named<QRadioButton>(groupBox, "FormulaRadioBtn", tr("公式"));
    PriceEdit = form::Named<QLineEdit>(groupBox, "PriceEdit");
    comboBox = form::Named<QComboBox>(groupBox, "comboBox");
    FormulaEdit = form::Named<QLineEdit>(groupBox, "FormulaEdit");
    auto *grid = form::NamedLayout<QGridLayout>("gridLayout", 6, 0);
    grid->addWidget(NewRadioBtn, 0, 0);
    grid->addWidget(PriceEdit, 0, 1, 1, 2);
    grid->addWidget(FormulaRadioBtn, 1, 0);
    grid->addWidget(comboBox, 1, 1);
    grid->addWidget(FormulaEdit, 1, 2);
    grid->addWidget(SetupRounding(groupBox), 2, 1, 1, 2);
    auto *row = form::NamedLayout<QHBoxLayout>("horizontalLayout_3", 6, 11);
    groupBox->setLayout(row);
    row->addLayout(grid);
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    auto *outer = form::NamedLayout<QVBoxLayout>("verticalLayout", 6, 0);
    setLayout(outer);
    outer->addWidget(groupBox);
}

QGroupBox *PriceBatchEditPage::SetupRounding(QWidget *parent)
{
    groupBox_2 = form::Named<QGroupBox>(parent, "groupBox_2");
    CarryRadioBtn = form::Named<QRadioButton>(groupBox_2, "CarryRadioBtn", tr("进位"));
    RoundRadioBtn = form::Named<QRadioButton>(groupBox_2, "RoundRadioBtn", tr("四舍五入"));
    IntRadioBtn = form::Named<QRadioButton>(groupBox_2, "IntRadioBtn", tr("取整"));
    RoundRadioBtn->setChecked(true);
    auto *row = form::NamedLayout<QHBoxLayout>("horizontalLayout_2", 6, 11);
    groupBox_2->setLayout(row);
    for (QRadioButton *button : {CarryRadioBtn, RoundRadioBtn, IntRadioBtn})
        row->addWidget(button);
    return groupBox_2;
}

PriceEditInput PriceBatchEditPage::Input() const
{
    PriceEditInput input;
    input.newPrice = NewRadioBtn->isChecked();
    input.priceText = PriceEdit->text();
    input.operation = PriceEditInput::Operation(qBound(0, comboBox->currentIndex(), 3));
    input.amountText = FormulaEdit->text();
    if (CarryRadioBtn->isChecked())
        input.rounding = PriceEditInput::Carry;
    else if (IntRadioBtn->isChecked())
        input.rounding = PriceEditInput::Truncate;
    else
        input.rounding = PriceEditInput::RoundHalfUp;
    return input;
}

QVariant PriceBatchEditPage::GetModifiedValue(const QVariant &oldValue) const
{
    return PriceEditRule::Apply(Input(), oldValue);
}

bool PriceBatchEditPage::CheckInput(QString &errorMsg)
{
    return PriceEditRule::Check(Input(), errorMsg);
}

void PriceBatchEditPage::SetPageEnabled(bool bEnable)
{
    NewRadioBtn->setEnabled(bEnable);
    FormulaRadioBtn->setEnabled(bEnable);
    PriceEdit->setEnabled(bEnable && NewRadioBtn->isChecked());
    const bool formula = bEnable && FormulaRadioBtn->isChecked();
    for (QWidget *control : std::initializer_list<QWidget *>{comboBox, FormulaEdit, RoundRadioBtn, IntRadioBtn, CarryRadioBtn})
        control->setEnabled(formula);
}

void PriceBatchEditPage::OnNewRadioBtnClicked()
{
    NewRadioBtn->setChecked(true);
    PriceEdit->setEnabled(true);
    comboBox->setEnabled(false);
    FormulaEdit->setEnabled(false);
    groupBox_2->setEnabled(false);
    emit ChangedSignals(true);
}

void PriceBatchEditPage::OnFormulaRadioBtnClicked()
{
    FormulaRadioBtn->setChecked(true);
    PriceEdit->setEnabled(false);
    for (QWidget *control :
         std::initializer_list<QWidget *>{comboBox, FormulaEdit, groupBox_2, RoundRadioBtn, IntRadioBtn, CarryRadioBtn})
        control->setEnabled(true);
    emit ChangedSignals(true);
}

} // namespace ware
} // namespace Zentrova
