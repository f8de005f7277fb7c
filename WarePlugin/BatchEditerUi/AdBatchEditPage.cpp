/*
 * Builds the page with three exclusive modes and turns its controls into the input of an
 * AdEditRule. The radio buttons decide which fields are enabled and which mode Input reports.
 * GetModifiedValue and CheckInput both start from a fresh Input, so they follow the controls as
 * they are at the time of the call. The marketplace domain is read once, at construction, and
 * handed to each rule.
 */
#include "WarePlugin/BatchEditerUi/AdBatchEditPage.h"

#include "WarePlugin/BatchEditerUi/BatchEditForm.h"
#include "common/core/ui/Named.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace Zentrova {
namespace ware {

namespace {

// Caps each field by itself and also the finished text; a prefix within the cap can still make the
// whole too long, and ApplyInput then keeps the old words.
const int kAdMaxLength = 45;

} // namespace

AdBatchEditPage::AdBatchEditPage(QWidget *parent)
    : WareBatchEditPage(parent)
    , m_marketplaceDomain(MarketplaceLinkCheck::ConfiguredDomain())
{
    // SetupUi must come first, since the later calls use the widgets it creates. InitMaxLength and
    // InitConnections are virtual, but during this constructor the versions of this class run, so
    // a derived page has to apply its own length afterwards, in its own constructor.
    SetupUi();
    InitMaxLength();
    InitConnections();
    m_pNewRadioBtn->setChecked(true);
    // setChecked does not emit clicked, so the fields of the first mode are enabled by hand.
    ShowMode(AdEditInput::NewContent);
}

void AdBatchEditPage::SetupUi()
{
    setObjectName(QStringLiteral("AdBatchEditPage"));
    m_pGroupBox = core::ui::Named(new QGroupBox(this), "m_pGroupBox");
    m_pGroupBox->setTitle(tr("将选中商品的广告语设置为："));
    // The three radio buttons share the group box as parent, which makes them exclusive without a
    // button group.
    m_pNewRadioBtn = core::ui::Named(new QRadioButton(tr("使用新内容"), m_pGroupBox), "m_pNewRadioBtn");
    m_pDecorateRadioBtn = core::ui::Named(new QRadioButton(m_pGroupBox), "m_pDecorateRadioBtn");
    m_pReplaceRadioBtn = core::ui::Named(new QRadioButton(tr("商品关键字"), m_pGroupBox), "m_pReplaceRadioBtn");
    m_pPrefixLabel = core::ui::Named(new QLabel(tr("增加前缀"), m_pGroupBox), "m_pPrefixLabel");
    m_pSuffixLabel = core::ui::Named(new QLabel(tr("增加后缀"), m_pGroupBox), "m_pSuffixLabel");
    ReplaceLabel = core::ui::Named(new QLabel(tr("替换为"), m_pGroupBox), "ReplaceLabel");
    NewAdEdit = core::ui::Named(new QLineEdit(m_pGroupBox), "NewAdEdit");
    PrefixEdit = core::ui::Named(new QLineEdit(m_pGroupBox), "PrefixEdit");
    SuffixEdit = core::ui::Named(new QLineEdit(m_pGroupBox), "SuffixEdit");
    SrcKeyEdit = core::ui::Named(new QLineEdit(m_pGroupBox), "SrcKeyEdit");
    NewKeyEdit = core::ui::Named(new QLineEdit(m_pGroupBox), "NewKeyEdit");
    auto *modes = form::NamedLayout<QGridLayout>("gridLayout_2", 6, 11);
    m_pGroupBox->setLayout(modes);
    modes->addWidget(m_pNewRadioBtn, 1, 0);
    modes->addWidget(NewAdEdit, 1, 1, 1, 3);
    // Spans rows 2 and 3 because this one mode owns both the prefix and the suffix line.
    modes->addWidget(m_pDecorateRadioBtn, 2, 0, 2, 1);
    modes->addWidget(m_pPrefixLabel, 2, 1);
    modes->addWidget(PrefixEdit, 2, 2, 1, 2);
    modes->addWidget(m_pSuffixLabel, 3, 1);
    modes->addWidget(SuffixEdit, 3, 2, 1, 2);
    modes->addWidget(m_pReplaceRadioBtn, 4, 0);
    modes->addWidget(SrcKeyEdit, 4, 1);
    modes->addWidget(ReplaceLabel, 4, 2);
    modes->addWidget(NewKeyEdit, 4, 3);
    auto *page = form::NamedLayout<QGridLayout>("gridLayout", 6, 0);
    setLayout(page);
    page->addWidget(m_pGroupBox, 0, 0);
}

QList<QLineEdit *> AdBatchEditPage::Inputs() const
{
    return {NewAdEdit, PrefixEdit, SuffixEdit, SrcKeyEdit, NewKeyEdit};
}

void AdBatchEditPage::InitMaxLength()
{
    SetInputMaxLength(kAdMaxLength);
}

void AdBatchEditPage::SetInputMaxLength(int length)
{
    for (QLineEdit *edit : Inputs())
        edit->setMaxLength(length);
}

void AdBatchEditPage::InitConnections()
{
    // clicked comes from user action only; code that checks a button by setChecked must call
    // ShowMode itself.
    connect(m_pDecorateRadioBtn, &QRadioButton::clicked, this, &AdBatchEditPage::OnDecorateBtnClicked);
    connect(m_pReplaceRadioBtn, &QRadioButton::clicked, this, &AdBatchEditPage::OnReplaceBtnClicked);
    connect(m_pNewRadioBtn, &QRadioButton::clicked, this, &AdBatchEditPage::OnNewBtnClicked);
    // Edits in any of the five fields are reported, and the lambda drops the text because
    // listeners can ask the page for its value.
    for (QLineEdit *edit : {PrefixEdit, SuffixEdit, SrcKeyEdit, NewKeyEdit, NewAdEdit})
        connect(edit, &QLineEdit::textChanged, this, [this] { emit ChangedSignals(); });
}

// Enables the fields of one mode and disables the others. Disabled fields keep their text, so
// switching back to a mode finds it again.
void AdBatchEditPage::ShowMode(AdEditInput::Mode mode)
{
    NewAdEdit->setEnabled(mode == AdEditInput::NewContent);
    PrefixEdit->setEnabled(mode == AdEditInput::Decorate);
    SuffixEdit->setEnabled(mode == AdEditInput::Decorate);
    SrcKeyEdit->setEnabled(mode == AdEditInput::Replace);
    ReplaceLabel->setEnabled(mode == AdEditInput::Replace);
    NewKeyEdit->setEnabled(mode == AdEditInput::Replace);
}

void AdBatchEditPage::OnNewBtnClicked(bool checked)
{
    // The guard makes the slot act only for the button that has become checked, so a mode is never
    // shown for a button that is off.
    if (checked)
        ShowMode(AdEditInput::NewContent);
}

void AdBatchEditPage::OnDecorateBtnClicked(bool checked)
{
    if (checked)
        ShowMode(AdEditInput::Decorate);
}

void AdBatchEditPage::OnReplaceBtnClicked(bool checked)
{
    if (checked)
        ShowMode(AdEditInput::Replace);
}

// Copies all five texts whatever the mode, so the input may carry leftovers from disabled fields;
// mode tells which of them count.
AdEditInput AdBatchEditPage::Input() const
{
    AdEditInput input;
    if (m_pNewRadioBtn->isChecked())
        input.mode = AdEditInput::NewContent;
    else if (m_pDecorateRadioBtn->isChecked())
        input.mode = AdEditInput::Decorate;
    else if (m_pReplaceRadioBtn->isChecked())
        input.mode = AdEditInput::Replace;
    else
        input.mode = AdEditInput::NoMode;
    input.newContent = NewAdEdit->text();
    input.prefix = PrefixEdit->text();
    input.suffix = SuffixEdit->text();
    input.key = SrcKeyEdit->text();
    input.newKey = NewKeyEdit->text();
    return input;
}

QString AdBatchEditPage::ApplyInput(const QVariant &oldValue, int maxLength) const
{
    // The rule is built for each call, which lets a derived page pass its own maxLength while the
    // mode and domain handling stay shared.
    return AdEditRule(maxLength, m_marketplaceDomain).Apply(Input(), oldValue.toString());
}

QVariant AdBatchEditPage::GetModifiedValue(const QVariant &oldValue) const
{
    return ApplyInput(oldValue, kAdMaxLength);
}

bool AdBatchEditPage::CheckInput(QString &errorMsg)
{
    return AdEditRule(kAdMaxLength, m_marketplaceDomain).Check(Input(), errorMsg);
}

// Switches the whole page on or off without losing the mode. Enabling brings back only the fields
// of the checked button: with the decorate button checked, true enables PrefixEdit and SuffixEdit
// and leaves the other three off.
void AdBatchEditPage::SetPageEnabled(bool bEnable)
{
    for (QRadioButton *mode : {m_pNewRadioBtn, m_pDecorateRadioBtn, m_pReplaceRadioBtn})
        mode->setEnabled(bEnable);
    NewAdEdit->setEnabled(bEnable && m_pNewRadioBtn->isChecked());
    PrefixEdit->setEnabled(bEnable && m_pDecorateRadioBtn->isChecked());
    SuffixEdit->setEnabled(bEnable && m_pDecorateRadioBtn->isChecked());
    SrcKeyEdit->setEnabled(bEnable && m_pReplaceRadioBtn->isChecked());
    NewKeyEdit->setEnabled(bEnable && m_pReplaceRadioBtn->isChecked());
}

} // namespace ware
} // namespace Zentrova
