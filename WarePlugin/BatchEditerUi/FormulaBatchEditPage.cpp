/*
 * Builds the controls for choosing between a fixed value and a formula, and enables those of the
 * chosen way. A derived class has to fill comboBox, lay out the grid from ChoiceGrid, set
 * FormulaBox if it has one, and then call ShowWay. Clicks on the radio buttons go through ShowWay
 * and report a change, while typing only reports.
 */
#include "WarePlugin/BatchEditerUi/FormulaBatchEditPage.h"

#include "WarePlugin/BatchEditerUi/BatchEditForm.h"
#include "common/core/ui/Named.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace Zentrova {
namespace ware {

FormulaBatchEditPage::FormulaBatchEditPage(const char *pageName, const QString &title, const QString &newText,
                                           const char *valueEditName, QWidget *parent)
    : WareBatchEditPage(parent)
{
    setObjectName(QLatin1String(pageName));
    groupBox = core::ui::Named(new QGroupBox(this), "groupBox");
    groupBox->setTitle(title);
    NewRadioBtn = core::ui::Named(new QRadioButton(newText, groupBox), "NewRadioBtn");
    FormulaRadioBtn = core::ui::Named(new QRadioButton(tr("公式"), groupBox), "FormulaRadioBtn");
    ValueEdit = core::ui::Named(new QLineEdit(groupBox), valueEditName);
    comboBox = core::ui::Named(new QComboBox(groupBox), "comboBox");
    FormulaEdit = core::ui::Named(new QLineEdit(groupBox), "FormulaEdit");
    auto *outer = form::NamedLayout<QVBoxLayout>("verticalLayout", 6, 0);
    setLayout(outer);
    outer->addWidget(groupBox);
    // ShowWay is left to the derived constructor: during this one the virtual FormulaExtras still
    // resolves to the base version and would miss the derived page's extras.
    NewRadioBtn->setChecked(true);
    connect(ValueEdit, &QLineEdit::textChanged, this, [this] { emit ChangedSignals(); });
    connect(FormulaEdit, &QLineEdit::textChanged, this, [this] { emit ChangedSignals(); });
    connect(NewRadioBtn, &QRadioButton::clicked, this, &FormulaBatchEditPage::OnNewRadioBtnClicked);
    connect(FormulaRadioBtn, &QRadioButton::clicked, this, &FormulaBatchEditPage::OnFormulaRadioBtnClicked);
}

QGridLayout *FormulaBatchEditPage::ChoiceGrid(int margin) const
{
    auto *grid = form::NamedLayout<QGridLayout>("gridLayout", 6, margin);
    grid->addWidget(NewRadioBtn, 0, 0);
    // Spans two columns, so the value edit is as wide as the operation and the amount below it
    // together.
    grid->addWidget(ValueEdit, 0, 1, 1, 2);
    grid->addWidget(FormulaRadioBtn, 1, 0);
    grid->addWidget(comboBox, 1, 1);
    grid->addWidget(FormulaEdit, 1, 2);
    return grid;
}

QList<QWidget *> FormulaBatchEditPage::FormulaExtras() const
{
    return {};
}

QList<QWidget *> FormulaBatchEditPage::FormulaControls() const
{
    // Used by both ShowWay and SetPageEnabled, so extras returned by an override follow the same
    // rules as the two common controls.
    return QList<QWidget *>{comboBox, FormulaEdit} + FormulaExtras();
}

void FormulaBatchEditPage::ShowWay(bool newValue)
{
    ValueEdit->setEnabled(newValue);
    // Stays null on pages without extras. Where it is set it must be enabled too, because children
    // of a disabled widget don't react.
    if (FormulaBox)
        FormulaBox->setEnabled(!newValue);
    for (QWidget *control : FormulaControls())
        control->setEnabled(!newValue);
}

void FormulaBatchEditPage::SetPageEnabled(bool bEnable)
{
    NewRadioBtn->setEnabled(bEnable);
    FormulaRadioBtn->setEnabled(bEnable);
    // The radio buttons decide what comes back: with the formula chosen, enabling the page leaves
    // ValueEdit disabled and enables comboBox and FormulaEdit.
    ValueEdit->setEnabled(bEnable && NewRadioBtn->isChecked());
    const bool formula = bEnable && FormulaRadioBtn->isChecked();
    for (QWidget *control : FormulaControls())
        control->setEnabled(formula);
}

void FormulaBatchEditPage::OnNewRadioBtnClicked()
{
    // The click has already checked the button; setChecked doesn't emit clicked, so the slot can't
    // call itself.
    NewRadioBtn->setChecked(true);
    ShowWay(true);
    emit ChangedSignals(true);
}

void FormulaBatchEditPage::OnFormulaRadioBtnClicked()
{
    FormulaRadioBtn->setChecked(true);
    ShowWay(false);
    emit ChangedSignals(true);
}

} // namespace ware
} // namespace Zentrova
