/*
 * Shows the order download's options and moves them between the controls and CUserConfig.
 * ReloadOptions copies the stored values into the controls, a click only sets flags and emits
 * OptionsEdited, and SaveSettings writes what those flags name. Between saves the page follows
 * changes made elsewhere through signalSettingsChanged. Clearing the download times stands apart:
 * it writes to the user's ini file at once and takes no part in saving or reverting.
 */
#include "TradePlugin/settings/SettingsDownloadPage.h"

#include "TradePlugin/core/TradePaths.h"
#include "common/core/ui/ShowMsgBox.h"
#include "common/network/config/AppPaths.h"
#include "common/utils/IniSetting.h"
#include "settings/CUserConfig.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace Zentrova {
namespace trade {

using zentrova::settings::CUserConfig;

SettingsDownloadPage::SettingsDownloadPage(QWidget *parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("SettingsDownloadPage"));
    resize(362, 157);
    BuildForm();
    ReloadOptions();
    Listen(true);
    // clicked comes from the user's action and not from setChecked, so ReloadOptions can set the
    // controls at any time without marking the page edited.
    connect(m_pDownloadAllBtn, &QRadioButton::clicked, this, &SettingsDownloadPage::OnDownloadOptionChanged);
    connect(m_pExclusiveRepetBtn, &QRadioButton::clicked, this, &SettingsDownloadPage::OnDownloadOptionChanged);
    connect(m_pAutoDownloadOrderBtn, &QCheckBox::clicked, this, &SettingsDownloadPage::OnAutoDownloadChanged);
    connect(m_pClearTimeBtn, &QPushButton::clicked, this, &SettingsDownloadPage::OnClearDowloadTime);
}

void SettingsDownloadPage::BuildForm()
{
    auto *group = new QGroupBox(tr("下载设置"), this);
    m_pDownloadAllBtn = new QRadioButton(tr("全量下载"), group);
    m_pDownloadAllBtn->setObjectName(QStringLiteral("m_pDownloadAllBtn"));
    m_pExclusiveRepetBtn = new QRadioButton(tr("去重下载"), group);
    m_pExclusiveRepetBtn->setObjectName(QStringLiteral("m_pExclusiveRepetBtn"));
    m_pClearTimeBtn = new QPushButton(tr("清除下载时间"), group);
    m_pClearTimeBtn->setObjectName(QStringLiteral("m_pClearTimeBtn"));
    // At least 90 pixels, more when the text needs it: a hint of 70 gives 90, one of 120 gives
    // 120.
    m_pClearTimeBtn->setMaximumWidth(qMax(90, m_pClearTimeBtn->sizeHint().width()));
    auto *row = new QHBoxLayout(group);
    row->addWidget(m_pDownloadAllBtn);
    row->addWidget(m_pExclusiveRepetBtn);
    row->addStretch();
    row->addWidget(m_pClearTimeBtn);
    m_pAutoDownloadOrderBtn = new QCheckBox(tr("启动时自动下载订单"), this);
    m_pAutoDownloadOrderBtn->setObjectName(QStringLiteral("m_pAutoDownloadOrderBtn"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(m_pAutoDownloadOrderBtn);
    layout->addStretch();
}

void SettingsDownloadPage::ReloadOptions()
{
    const bool all = CUserConfig::Instance().GetDownloadOrderOption() != 0;
    // Both buttons share one parent and so exclude each other. Going from full to deduplicated,
    // unchecking the first does nothing while it is the checked one; checking the second then
    // switches both.
    m_pDownloadAllBtn->setChecked(all);
    m_pExclusiveRepetBtn->setChecked(!all);
    m_pAutoDownloadOrderBtn->setChecked(CUserConfig::Instance().GetAutoDownloadOrder());
}

void SettingsDownloadPage::Listen(bool listen)
{
    // The unique connection keeps a repeated Listen(true) from running the slot twice for one
    // change.
    if (listen)
        connect(&CUserConfig::Instance(), &CUserConfig::signalSettingsChanged, this,
                &SettingsDownloadPage::OnSettingsChanged, Qt::UniqueConnection);
    else
        disconnect(&CUserConfig::Instance(), &CUserConfig::signalSettingsChanged, this,
                   &SettingsDownloadPage::OnSettingsChanged);
}

void SettingsDownloadPage::OnDownloadOptionChanged()
{
    m_edited = true;
    m_modeChanged = true;
    emit OptionsEdited();
}

void SettingsDownloadPage::OnAutoDownloadChanged()
{
    m_edited = true;
    m_autoChanged = true;
    emit OptionsEdited();
}

// The page's own writes would reload its controls before the next write.
bool SettingsDownloadPage::SaveSettings()
{
    if (!m_edited)
        return true;
    Listen(false);
    const bool written = WriteOptions();
    // Before the result is looked at, so that the page follows outside changes again after a
    // failed save too.
    Listen(true);
    if (!written) {
        core::ui::ShowAppMsgBox(tr("无法写入配置文件！"), this);
        return false;
    }
    m_edited = false;
    return true;
}

// Each flag falls as soon as its own value is written. If the mode is written and the automatic
// start then fails, the next save writes only the automatic start.
bool SettingsDownloadPage::WriteOptions()
{
    if (m_modeChanged) {
        // The reverse of ReloadOptions, which takes any value but 0 as full download: a stored 2
        // shows as full and is written back as 1 once the mode is edited.
        if (!CUserConfig::Instance().SetDownloadOrderOption(m_pExclusiveRepetBtn->isChecked() ? 0 : 1))
            return false;
        m_modeChanged = false;
    }
    if (m_autoChanged) {
        if (!CUserConfig::Instance().SetAutoDownloadOrder(m_pAutoDownloadOrderBtn->isChecked()))
            return false;
        m_autoChanged = false;
    }
    return true;
}

void SettingsDownloadPage::OnSettingsChanged(const QString &strSection, const QString &strField)
{
    if (strSection == QLatin1String("Order") && strField == QLatin1String("DownloadOption"))
        ReloadOptions();
}

// The changed flags stay: a later save writes the stored values again.
void SettingsDownloadPage::RevertSettings()
{
    if (!m_edited)
        return;
    ReloadOptions();
    m_edited = false;
}

void SettingsDownloadPage::OnClearDowloadTime()
{
    const QString path = network::config::GetTradeIniPath(CurrentUid());
    if (path.isEmpty())
        return;
    utils::IniSetting ini(path);
    ini.SetValue(QStringLiteral("order"), QStringLiteral("downloadTime"), QString());
    ini.SetValue(QStringLiteral("order"), QStringLiteral("allDownloadTime"), QString());
}

// Locks only the two mode buttons; the automatic start and the clearing of the times stay usable
// during a download.
void SettingsDownloadPage::OnDownloadStateChange(bool bStartDownload)
{
    m_pDownloadAllBtn->setEnabled(!bStartDownload);
    m_pExclusiveRepetBtn->setEnabled(!bStartDownload);
}

} // namespace trade
} // namespace Zentrova
