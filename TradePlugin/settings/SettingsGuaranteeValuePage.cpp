/*
 * A page that edits whether insurance is confined to an amount range, and that range's two limits,
 * all held in CUserConfig. The constructor builds the widgets, loads the stored values and then
 * connects the edit signals. A user's change passes through OnOptionsEdited, which sets m_edited.
 * That flag decides whether SaveSettings writes and whether RevertSettings reloads. ShowChoice
 * matches the edits and tips to the radio buttons after a load as well as after an edit.
 */
#include "TradePlugin/settings/SettingsGuaranteeValuePage.h"

#include "TradePlugin/commands/DecimalText.h"
#include "TradePlugin/commands/GuaranteeRange.h"
#include "common/core/ui/Named.h"
#include "common/core/ui/ShowMsgBox.h"
#include "settings/CUserConfig.h"

#include <QDoubleValidator>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace Zentrova {
namespace trade {

using core::ui::Named;

using zentrova::settings::CUserConfig;

namespace {

QLineEdit *LimitEdit(const QString &placeholder, const char *name, QWidget *parent)
{
    auto *edit = Named(new QLineEdit(parent), QLatin1String(name));
    edit->setPlaceholderText(placeholder);
    return edit;
}

} // namespace

SettingsGuaranteeValuePage::SettingsGuaranteeValuePage(QWidget *parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("SettingsGuaranteeValuePage"));
    resize(353, 182);
    setFixedWidth(353);
    // Must come before LoadSettings, which writes into the widgets created here.
    BuildForm();
    LoadSettings();
    // The validator reads in the C locale, as the amounts are stored.
    auto *validator = new QDoubleValidator(this);
    validator->setLocale(QLocale::c());
    // Standard notation keeps out exponents such as "1e3".
    validator->setNotation(QDoubleValidator::StandardNotation);
    // Negative amounts cannot be entered, as a negative stored value stands for no limit.
    validator->setBottom(0);
    validator->setDecimals(2);
    // An edit does not take ownership of its validator, so both can share this one; the page owns
    // it as its parent.
    m_pLowerLimitEdit->setValidator(validator);
    m_pUpperLimitEdit->setValidator(validator);
    // clicked and textEdited answer to the user, not to setChecked or setText, so filling the form
    // from code does not mark the page as edited.
    connect(m_pNoLimitBtn, &QRadioButton::clicked, this, &SettingsGuaranteeValuePage::OnOptionsEdited);
    connect(m_pGuaranteeValueBtn, &QRadioButton::clicked, this, &SettingsGuaranteeValuePage::OnOptionsEdited);
    connect(m_pLowerLimitEdit, &QLineEdit::textEdited, this, &SettingsGuaranteeValuePage::OnOptionsEdited);
    connect(m_pUpperLimitEdit, &QLineEdit::textEdited, this, &SettingsGuaranteeValuePage::OnOptionsEdited);
}

void SettingsGuaranteeValuePage::BuildForm()
{
    auto *group = new QGroupBox(tr("保价设置"), this);
    // Both radio buttons have the group box as parent, which makes them exclusive: checking one
    // unchecks the other.
    m_pNoLimitBtn = new QRadioButton(tr("不限"), group);
    m_pNoLimitBtn->setObjectName(QStringLiteral("m_pNoLimitBtn"));
    m_pGuaranteeValueBtn = new QRadioButton(tr("保价金额"), group);
    m_pGuaranteeValueBtn->setObjectName(QStringLiteral("m_pGuaranteeValueBtn"));
    m_pLowerLimitEdit = LimitEdit(tr("金额下限"), "m_pLowerLimitEdit", group);
    m_pUpperLimitEdit = LimitEdit(tr("金额上限"), "m_pUpperLimitEdit", group);
    auto *grid = new QGridLayout(group);
    grid->addWidget(m_pNoLimitBtn, 0, 0);
    grid->addWidget(m_pGuaranteeValueBtn, 1, 0);
    grid->addWidget(m_pLowerLimitEdit, 1, 1);
    grid->addWidget(new QLabel(tr("元   —"), group), 1, 2);
    grid->addWidget(m_pUpperLimitEdit, 1, 3);
    grid->addWidget(new QLabel(tr("元"), group), 1, 4);
    m_pTip1 = new QLabel(tr("说明：保价默认为订单金额"), this);
    m_pTip1->setObjectName(QStringLiteral("m_pTip1"));
    m_pTip2 = new QLabel(tr("说明：保价只针对此区间金额有效"), this);
    m_pTip2->setObjectName(QStringLiteral("m_pTip2"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(m_pTip1);
    layout->addWidget(m_pTip2);
    layout->addStretch();
}

// A negative limit is none: the edit keeps what it shows.
void SettingsGuaranteeValuePage::LoadSettings()
{
    const bool limited = CUserConfig::Instance().GetHasLimitValue();
    // One of these two calls passes true, and exclusivity then unchecks the other button, so the
    // pair also comes out right on a reload.
    m_pGuaranteeValueBtn->setChecked(limited);
    m_pNoLimitBtn->setChecked(!limited);
    // 0 is a real limit and is shown.
    if (CUserConfig::Instance().GetLowerValue() >= 0)
        m_pLowerLimitEdit->setText(TwoDecimals(CUserConfig::Instance().GetLowerValue()));
    if (CUserConfig::Instance().GetUpperValue() >= 0)
        m_pUpperLimitEdit->setText(TwoDecimals(CUserConfig::Instance().GetUpperValue()));
    // Needed here because setChecked does not reach OnOptionsEdited, which otherwise calls it.
    ShowChoice();
}

void SettingsGuaranteeValuePage::ShowChoice()
{
    // Asking one button is enough, since the two exclude each other.
    const bool limited = m_pGuaranteeValueBtn->isChecked();
    m_pLowerLimitEdit->setEnabled(limited);
    m_pUpperLimitEdit->setEnabled(limited);
    m_pTip1->setVisible(!limited);
    m_pTip2->setVisible(limited);
}

void SettingsGuaranteeValuePage::OnOptionsEdited()
{
    // Set before the signal goes out, so a directly connected receiver that calls SaveSettings
    // finds the edit pending.
    m_edited = true;
    ShowChoice();
    emit OptionsEdited();
}

// "不限" leaves the stored limits for the next time the range is chosen.
bool SettingsGuaranteeValuePage::SaveSettings()
{
    // An untouched page counts as saved, without a check or a write.
    if (!m_edited)
        return true;
    if (m_pNoLimitBtn->isChecked()) {
        if (!CUserConfig::Instance().SetHasLimitValue(false))
            return Refuse(tr("无法写入配置文件！"));
    } else {
        // The validator judges one edit at a time and lets unfinished text, such as an empty edit,
        // stand. The two texts are therefore checked together here; an empty answer means they are
        // accepted.
        const QString refusal = GuaranteeRange::Check(m_pLowerLimitEdit->text(), m_pUpperLimitEdit->text());
        if (!refusal.isEmpty())
            return Refuse(refusal);
        if (!WriteRange())
            return Refuse(tr("无法写入配置文件！"));
    }
    // Reached after a successful write. A refused save returns earlier and leaves m_edited set, so
    // the user can correct the input and save again, or revert.
    m_edited = false;
    return true;
}

// All three must be kept: a flag without its limits would insure wrongly.
bool SettingsGuaranteeValuePage::WriteRange()
{
    // The results are kept in variables so that each setter runs even when an earlier one failed;
    // joining the calls themselves with && would stop at the first false.
    const bool flag = CUserConfig::Instance().SetHasLimitValue(true);
    const bool lower = CUserConfig::Instance().SetLowerValue(float(ReadDecimal(m_pLowerLimitEdit->text())));
    const bool upper = CUserConfig::Instance().SetUpperValue(float(ReadDecimal(m_pUpperLimitEdit->text())));
    return flag && lower && upper;
}

// Returns false in every case, so SaveSettings can show the reason and fail in one statement.
bool SettingsGuaranteeValuePage::Refuse(const QString &text)
{
    core::ui::ShowAppMsgBox(text, this);
    return false;
}

void SettingsGuaranteeValuePage::RevertSettings()
{
    if (!m_edited)
        return;
    // Loading does not trigger OnOptionsEdited, so a revert emits no OptionsEdited.
    LoadSettings();
    m_edited = false;
}

} // namespace trade
} // namespace Zentrova
