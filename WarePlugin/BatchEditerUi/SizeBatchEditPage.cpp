/*
 * Offers three whole-number fields and one decimal field and packs them into one value, the same
 * for each item. The spin boxes keep the entries within the limits of SizeEditRule, which is why
 * CheckInput has nothing left to refuse. SetupUi has to run first, as the connections and
 * SetPageEnabled use the boxes it creates.
 */
#include "WarePlugin/BatchEditerUi/SizeBatchEditPage.h"

#include "WarePlugin/BatchEditerUi/BatchEditForm.h"
#include "WarePlugin/BatchEditer/SizeEditRule.h"
#include "common/core/ui/Named.h"

#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

namespace Zentrova {
namespace ware {

namespace {

QSpinBox *NewSideSpinBox(QWidget *parent, const char *name)
{
    auto *spinBox = core::ui::Named(new QSpinBox(parent), name);
    // The spin box holds its value within this range, so value() can't return a negative side or
    // one above the limit.
    spinBox->setRange(0, SizeEditRule::kMaxSide);
    spinBox->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return spinBox;
}

} // namespace

SizeBatchEditPage::SizeBatchEditPage(QWidget *parent)
    : WareBatchEditPage(parent)
{
    SetupUi();
    // valueChanged may be overloaded, so QOverload names the version wanted. The lambda drops the
    // number, as listeners learn only that something changed.
    for (QSpinBox *spinBox : {lengthSpinBox, widthSpinBox, heightSpinBox})
        connect(spinBox, QOverload<int>::of(&QSpinBox::valueChanged), this, [this] { emit ChangedSignals(); });
    connect(weightSpinBox, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this, [this] { emit ChangedSignals(); });
}

void SizeBatchEditPage::SetupUi()
{
    setObjectName(QStringLiteral("SizeBatchEditPage"));
    auto *groupBox = core::ui::Named(new QGroupBox(this), "groupBox");
    groupBox->setTitle(tr("将选中商品的信息修改为"));
    lengthSpinBox = NewSideSpinBox(groupBox, "lengthSpinBox");
    widthSpinBox = NewSideSpinBox(groupBox, "widthSpinBox");
    heightSpinBox = NewSideSpinBox(groupBox, "heightSpinBox");
    weightSpinBox = core::ui::Named(new QDoubleSpinBox(groupBox), "weightSpinBox");
    // Comes before setRange, which rounds its limits to the decimals in force; with the default of
    // two, a limit with a third decimal would be altered.
    weightSpinBox->setDecimals(3);
    weightSpinBox->setRange(0, SizeEditRule::kMaxWeight);
    weightSpinBox->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto *grid = form::NamedLayout<QGridLayout>("gridLayout", 6, 11);
    grid->setHorizontalSpacing(10);
    groupBox->setLayout(grid);
    auto *label = core::ui::Named(new QLabel(tr("使用新数值："), groupBox), "label");
    label->setAlignment(Qt::AlignCenter);
    // Column 0 across all four rows; AddRow fills columns 1 to 3 beside it.
    grid->addWidget(label, 0, 0, 4, 1);
    AddRow(grid, 0, lengthSpinBox, tr("【包装】长："), tr("mm"));
    AddRow(grid, 1, widthSpinBox, tr("【包装】宽："), tr("mm"));
    AddRow(grid, 2, heightSpinBox, tr("【包装】高："), tr("mm"));
    AddRow(grid, 3, weightSpinBox, tr("商品毛重："), tr("kg"));
    auto *outer = form::NamedLayout<QVBoxLayout>("verticalLayout", 6, 0);
    setLayout(outer);
    outer->addWidget(groupBox);
}

// Rows 0 to 3 carry the labels label_2 to label_5 and the units label_6 to label_9.
void SizeBatchEditPage::AddRow(QGridLayout *grid, int row, QWidget *spinBox, const QString &name, const QString &unit)
{
    // The labels take the spin box's parent, so the box must already belong to the group box.
    QWidget *parent = spinBox->parentWidget();
    auto *nameLabel = new QLabel(name, parent);
    // The numbering leaves room for four rows: a row 4 would be named label_6, which is already
    // the unit label of row 0.
    nameLabel->setObjectName(QStringLiteral("label_%1").arg(row + 2));
    nameLabel->setAlignment(Qt::AlignCenter);
    auto *unitLabel = new QLabel(unit, parent);
    unitLabel->setObjectName(QStringLiteral("label_%1").arg(row + 6));
    grid->addWidget(nameLabel, row, 1);
    grid->addWidget(spinBox, row, 2);
    grid->addWidget(unitLabel, row, 3);
}

QVariant SizeBatchEditPage::GetModifiedValue(const QVariant &) const
{
    // The sides are all integers, so the compiler wouldn't notice two of them swapped; keep
    // length, width, height.
    return SizeEditRule::Value(lengthSpinBox->value(), widthSpinBox->value(), heightSpinBox->value(),
                               weightSpinBox->value());
}

bool SizeBatchEditPage::CheckInput(QString &)
{
    // Zeros pass too, and the message is left untouched.
    return true;
}

void SizeBatchEditPage::SetPageEnabled(bool bEnable)
{
    // The list type is spelled out because the boxes are of two classes, from which a plain braced
    // list can't deduce a common type.
    for (QWidget *spinBox : std::initializer_list<QWidget *>{lengthSpinBox, widthSpinBox, heightSpinBox, weightSpinBox})
        spinBox->setEnabled(bEnable);
}

} // namespace ware
} // namespace Zentrova
