/*
 * Collects a prefix, a suffix and a keyword replacement for a name, each switched on by its own
 * check box, and passes them together to TitleEditRule. A check box enables its edits and reports
 * whether at least one box is still checked, while typing reports a change without working out
 * that state. The rule gets a fresh TitleEditInput for each check and each item, so nothing is
 * kept between calls.
 */
#include "WarePlugin/BatchEditerUi/TitleBatchEditPage.h"

#include "WarePlugin/BatchEditerUi/BatchEditForm.h"
#include "common/core/ui/Named.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace Zentrova {
namespace ware {

TitleBatchEditPage::TitleBatchEditPage(QWidget *parent)
    : WareBatchEditPage(parent)
{
    SetupUi();
    for (QLineEdit *edit : {PrefixEdit, SuffixEdit, SrcKeyEdit, NewKeyEdit}) {
        // The boxes start unchecked and no stateChanged has arrived yet, so the matching state is
        // set by hand.
        edit->setEnabled(false);
        // Limits each field by itself; a name put together from several of them can still be
        // longer.
        edit->setMaxLength(TitleEditRule::kMaxLength);
    }
    InitConnections();
}

void TitleBatchEditPage::SetupUi()
{
    setObjectName(QStringLiteral("TitleBatchEditPage"));
    auto *groupBox = core::ui::Named(new QGroupBox(this), "groupBox");
    groupBox->setTitle(tr("将选中商品的名称设置为："));
    PrefixCheckBox = core::ui::Named(new QCheckBox(tr("增加前缀"), groupBox), "PrefixCheckBox");
    SuffixCheckBox = core::ui::Named(new QCheckBox(tr("增加后缀"), groupBox), "SuffixCheckBox");
    KeyCheckBox = core::ui::Named(new QCheckBox(tr("商品关键字"), groupBox), "KeyCheckBox");
    PrefixEdit = core::ui::Named(new QLineEdit(groupBox), "PrefixEdit");
    SuffixEdit = core::ui::Named(new QLineEdit(groupBox), "SuffixEdit");
    SrcKeyEdit = core::ui::Named(new QLineEdit(groupBox), "SrcKeyEdit");
    NewKeyEdit = core::ui::Named(new QLineEdit(groupBox), "NewKeyEdit");
    auto *grid = form::NamedLayout<QGridLayout>("gridLayout", 6, 0);
    grid->addWidget(PrefixCheckBox, 0, 0);
    // Spans columns 1 to 3, the width that the keyword, the label and the new keyword share in row
    // 2.
    grid->addWidget(PrefixEdit, 0, 1, 1, 3);
    grid->addWidget(SuffixCheckBox, 1, 0);
    grid->addWidget(SuffixEdit, 1, 1, 1, 3);
    grid->addWidget(KeyCheckBox, 2, 0);
    grid->addWidget(SrcKeyEdit, 2, 1);
    grid->addWidget(core::ui::Named(new QLabel(tr("替换为"), groupBox), "label_2"), 2, 2);
    grid->addWidget(NewKeyEdit, 2, 3);
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 2, 4);
    auto *inner = form::NamedLayout<QVBoxLayout>("verticalLayout_2", 6, 11);
    groupBox->setLayout(inner);
    inner->addLayout(grid);
    auto *outer = form::NamedLayout<QVBoxLayout>("verticalLayout", 6, 0);
    setLayout(outer);
    outer->addWidget(groupBox);
}

void TitleBatchEditPage::InitConnections()
{
    connect(PrefixCheckBox, &QCheckBox::stateChanged, this, &TitleBatchEditPage::OnPrefixCheckboxChanged);
    connect(SuffixCheckBox, &QCheckBox::stateChanged, this, &TitleBatchEditPage::OnSuffixCheckboxChanged);
    connect(KeyCheckBox, &QCheckBox::stateChanged, this, &TitleBatchEditPage::OnKeyCheckBoxChanged);
    // One lambda serves all four edits and emits with the signal's default argument, unlike the
    // check box slots, which pass the state they worked out.
    for (QLineEdit *edit : {PrefixEdit, SuffixEdit, SrcKeyEdit, NewKeyEdit})
        connect(edit, &QLineEdit::textChanged, this, [this] { emit ChangedSignals(); });
}

TitleEditInput TitleBatchEditPage::Input() const
{
    TitleEditInput input;
    // The texts are copied whether or not their box is checked; the flags carry which changes are
    // switched on.
    input.prefixOn = PrefixCheckBox->isChecked();
    input.prefix = PrefixEdit->text();
    input.suffixOn = SuffixCheckBox->isChecked();
    input.suffix = SuffixEdit->text();
    input.keyOn = KeyCheckBox->isChecked();
    input.key = SrcKeyEdit->text();
    input.newKey = NewKeyEdit->text();
    return input;
}

QVariant TitleBatchEditPage::GetModifiedValue(const QVariant &oldValue) const
{
    // An invalid variant turns into an empty string here, so the rule is handed a text in any
    // case.
    return TitleEditRule::Apply(Input(), oldValue.toString());
}

bool TitleBatchEditPage::CheckInput(QString &errorMsg)
{
    return TitleEditRule::Check(Input(), errorMsg);
}

void TitleBatchEditPage::SetPageEnabled(bool bEnable)
{
    for (QCheckBox *box : {PrefixCheckBox, SuffixCheckBox, KeyCheckBox})
        box->setEnabled(bEnable);
    // An edit comes back only if its box is checked: with just the suffix on, enabling the page
    // enables SuffixEdit and leaves the other three disabled. The check states aren't touched, so
    // no slot runs and nothing is reported.
    PrefixEdit->setEnabled(bEnable && PrefixCheckBox->isChecked());
    SuffixEdit->setEnabled(bEnable && SuffixCheckBox->isChecked());
    SrcKeyEdit->setEnabled(bEnable && KeyCheckBox->isChecked());
    NewKeyEdit->setEnabled(bEnable && KeyCheckBox->isChecked());
}

void TitleBatchEditPage::OnPrefixCheckboxChanged(int state)
{
    PrefixEdit->setEnabled(state == Qt::Checked);
    // Clearing the prefix while the suffix is checked still reports true; clearing the last
    // checked box reports false.
    emit ChangedSignals(state == Qt::Checked || SuffixCheckBox->isChecked() || KeyCheckBox->isChecked());
}

void TitleBatchEditPage::OnSuffixCheckboxChanged(int state)
{
    SuffixEdit->setEnabled(state == Qt::Checked);
    // Asks the other two boxes, as the state of this one has come with the signal.
    emit ChangedSignals(state == Qt::Checked || PrefixCheckBox->isChecked() || KeyCheckBox->isChecked());
}

void TitleBatchEditPage::OnKeyCheckBoxChanged(int state)
{
    // One box governs both fields, since a replacement needs the keyword and its new text
    // together.
    SrcKeyEdit->setEnabled(state == Qt::Checked);
    NewKeyEdit->setEnabled(state == Qt::Checked);
    emit ChangedSignals(state == Qt::Checked || PrefixCheckBox->isChecked() || SuffixCheckBox->isChecked());
}

} // namespace ware
} // namespace Zentrova
