/*
 * Adds a choice of rounding to the formula page and turns the controls into a PriceEditInput for
 * PriceEditRule. Input reads the controls afresh for each call, so CheckInput and GetModifiedValue
 * work from the same kind of snapshot.
 */
#include "WarePlugin/BatchEditerUi/PriceBatchEditPage.h"

#include "WarePlugin/BatchEditerUi/BatchEditForm.h"
#include "common/core/ui/Named.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSpacerItem>

namespace Zentrova {
namespace ware {

PriceBatchEditPage::PriceBatchEditPage(QWidget *parent)
    : FormulaBatchEditPage("PriceBatchEditPage", tr("将选中商品的价格设置为"), tr("新价格"), "PriceEdit", parent)
{
    SetupUi();
    // Whole prices with ".00", and amounts with exactly two decimals.
    ValueEdit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^([0-9][0-9]{0,8})(\\.00)$")), this));
    // The digits before the point are optional, the two after it are not: "12.50" and ".50" are
    // complete, while "12" is only a beginning, though text() still returns it.
    FormulaEdit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("([0-9]{0,9})(\\.[0-9]{2})$")), this));
    // Input casts the index straight to PriceEditInput::Operation, so the entries must keep the
    // order of that enum.
    comboBox->addItems({tr("加"), tr("减"), tr("乘"), tr("除")});
    // Has to follow SetupUi, since it enables or disables the rounding buttons, which are null
    // until then.
    ShowWay(true);
}

void PriceBatchEditPage::SetupUi()
{
    QGridLayout *grid = ChoiceGrid(0);
    grid->addWidget(SetupRounding(), 2, 1, 1, 2);
    auto *row = form::NamedLayout<QHBoxLayout>("horizontalLayout_3", 6, 11);
    groupBox->setLayout(row);
    row->addLayout(grid);
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
}

QGroupBox *PriceBatchEditPage::SetupRounding()
{
    // Radio buttons exclude each other within one parent. In a box of their own these three leave
    // the choice between new price and formula alone.
    groupBox_2 = core::ui::Named(new QGroupBox(groupBox), "groupBox_2");
    CarryRadioBtn = core::ui::Named(new QRadioButton(tr("进位"), groupBox_2), "CarryRadioBtn");
    RoundRadioBtn = core::ui::Named(new QRadioButton(tr("四舍五入"), groupBox_2), "RoundRadioBtn");
    IntRadioBtn = core::ui::Named(new QRadioButton(tr("取整"), groupBox_2), "IntRadioBtn");
    RoundRadioBtn->setChecked(true);
    auto *row = form::NamedLayout<QHBoxLayout>("horizontalLayout_2", 6, 11);
    groupBox_2->setLayout(row);
    for (QRadioButton *button : {CarryRadioBtn, RoundRadioBtn, IntRadioBtn})
        row->addWidget(button);
    // Lets ShowWay switch the whole box; the buttons inside are switched as well through
    // FormulaExtras.
    FormulaBox = groupBox_2;
    return groupBox_2;
}

QList<QWidget *> PriceBatchEditPage::FormulaExtras() const
{
    return {CarryRadioBtn, RoundRadioBtn, IntRadioBtn};
}

PriceEditInput PriceBatchEditPage::Input() const
{
    PriceEditInput input;
    input.newPrice = NewRadioBtn->isChecked();
    input.priceText = ValueEdit->text();
    // A combo box without a selection has index -1, which becomes 0, the first operation; 3 is the
    // last of the four entries.
    input.operation = PriceEditInput::Operation(qBound(0, comboBox->currentIndex(), 3));
    input.amountText = FormulaEdit->text();
    // Read even when a new price is chosen; newPrice tells the two ways apart. Rounding half up is
    // also the result if no button is checked.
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

} // namespace ware
} // namespace Zentrova
