#pragma once

#include "WarePlugin/BatchEditerUi/WareBatchEditPage.h"

#include <QList>

class QComboBox;
class QGridLayout;
class QGroupBox;
class QLineEdit;
class QRadioButton;

namespace Zentrova {
namespace ware {

// A page that sets one number of the goods: a new value for all, or each
// item's current value changed by an operation and an amount. The pages
// differ in their texts, their checks and what a formula brings along.
class FormulaBatchEditPage : public WareBatchEditPage
{
    Q_OBJECT

public:
    void SetPageEnabled(bool bEnable) override;

protected:
    // The choice in the group box "groupBox" titled title; the value edit
    // takes valueEditName.
    FormulaBatchEditPage(const char *pageName, const QString &title, const QString &newText,
                         const char *valueEditName, QWidget *parent);

    // The choice's two rows, new value over formula, in a grid of that margin.
    QGridLayout *ChoiceGrid(int margin) const;
    // Enables the controls of the chosen way.
    void ShowWay(bool newValue);
    // What a formula enables besides its operation and amount.
    virtual QList<QWidget *> FormulaExtras() const;

    QGroupBox *groupBox = nullptr;
    QRadioButton *NewRadioBtn = nullptr;
    QRadioButton *FormulaRadioBtn = nullptr;
    QLineEdit *ValueEdit = nullptr;
    QComboBox *comboBox = nullptr;
    QLineEdit *FormulaEdit = nullptr;
    // Holds the extras; follows the way, but a disabled page leaves it as it is.
    QWidget *FormulaBox = nullptr;

private slots:
    void OnNewRadioBtnClicked();
    void OnFormulaRadioBtnClicked();

private:
    QList<QWidget *> FormulaControls() const;
};

} // namespace ware
} // namespace Zentrova
