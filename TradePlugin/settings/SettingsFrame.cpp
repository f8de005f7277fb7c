/*
 * Puts the order settings' pages together and ties them to the frame around them. Each page
 * reports an edit to OnOptionsEdited, and SavePages and RevertPages hand the frame's save and
 * revert on to the pages. The column page only holds choices, so reading and writing its layout in
 * CUserConfig is done here. Signals run both ways: the download state goes down to its page, and
 * finished logistics updates and changed settings come up.
 */
#include "TradePlugin/settings/SettingsFrame.h"

#include "TradePlugin/core/UserInfo.h"
#include "TradePlugin/settings/SettingsDownloadPage.h"
#include "TradePlugin/settings/SettingsEasyProcessingPage.h"
#include "TradePlugin/settings/SettingsGuaranteeValuePage.h"
#include "TradePlugin/table/TableInfo.h"
#include "common/core/ui/ColumnChoicePage.h"
#include "settings/CUserConfig.h"
#include "settings/ColumnLayout.h"

namespace Zentrova {
namespace trade {

using zentrova::settings::CUserConfig;

namespace {

// The columns the merchant chooses, as their records' rules say.
QMap<int, QString> ChoosableColumns()
{
    return TableInfo::Instance()->ChoosableTitles(UserInfo::Instance()->GetUserType());
}

} // namespace

SettingsFrame::SettingsFrame(QWidget *parent)
    : SettingsFrameBase(parent)
{
    setWindowTitle(tr("订单管理设置"));
    resize(547, 400);
    setMinimumHeight(360);
    // Before the connections below, which need the page pointers it sets.
    CreatePages();
    connect(this, &SettingsFrame::DownloadStateSignal, m_downloadPage, &SettingsDownloadPage::OnDownloadStateChange);
    connect(m_easyProcessingPage, &SettingsEasyProcessingPage::signalLogisticsGetFinished, this,
            &SettingsFrame::signalLogisticsGetFinished);
    connect(m_easyProcessingPage, &SettingsEasyProcessingPage::signalSettingsChanged, this,
            &SettingsFrame::signalSettingsChanged);
    ShowPage(0);
}

void SettingsFrame::CreatePages()
{
    m_downloadPage = new SettingsDownloadPage(this);
    AddPage(tr("下载"), m_downloadPage);
    connect(m_downloadPage, &SettingsDownloadPage::OptionsEdited, this, &SettingsFrame::OnOptionsEdited);
    CreateColumnPage();
    m_easyProcessingPage = new SettingsEasyProcessingPage(this);
    AddPage(tr("一键处理订单"), m_easyProcessingPage);
    connect(m_easyProcessingPage, &SettingsEasyProcessingPage::OptionsEdited, this, &SettingsFrame::OnOptionsEdited);
    m_guaranteeValuePage = new SettingsGuaranteeValuePage(this);
    AddPage(tr("订单保价"), m_guaranteeValuePage);
    connect(m_guaranteeValuePage, &SettingsGuaranteeValuePage::OptionsEdited, this, &SettingsFrame::OnOptionsEdited);
}

void SettingsFrame::CreateColumnPage()
{
    m_columnPage = new core::ui::ColumnChoicePage(
        ChoosableColumns(), tr("说明：您可以选择以上选项，自定义订单列表展示内容，同时可\n拖拽表头，改变前后排列顺序。"), 12,
        this);
    AddPage(tr("订单列表"), m_columnPage);
    connect(m_columnPage, &core::ui::ColumnChoicePage::Edited, this, &SettingsFrame::OnOptionsEdited);
    // The page was given only the titles; this ticks the columns that are stored as shown.
    RevertColumnSettings();
}

bool SettingsFrame::SavePages()
{
    // The chain stops at the first false. If the columns fail, the download page is already
    // written and the last two are not tried. On the next save the download page, no longer
    // edited, returns true at once, while the columns are written every time.
    return m_downloadPage->SaveSettings() && SaveColumnSettings() && m_easyProcessingPage->SaveSettings()
           && m_guaranteeValuePage->SaveSettings();
}

// Nothing already written is taken back: the download and processing pages skip the call unless
// edited, and the columns return to what is stored now.
void SettingsFrame::RevertPages()
{
    m_downloadPage->RevertSettings();
    RevertColumnSettings();
    m_easyProcessingPage->RevertSettings();
    m_guaranteeValuePage->RevertSettings();
}

// Order and widths stay as the view stored them; columns the page does not
// offer are kept shown.
bool SettingsFrame::SaveColumnSettings()
{
    // Read at the time of saving and not when the page opened, so that a layout stored in the
    // meantime is the one the choices are applied to.
    QVector<zentrova::settings::_tagColumnInfo> layout = CUserConfig::Instance().GetOrderColumnInfo();
    zentrova::settings::ApplyColumnChoices(layout, m_columnPage->Choices());
    return CUserConfig::Instance().SetOrderColumnInfo(layout);
}

// Has no edited check: it also gives the new page its first state.
void SettingsFrame::RevertColumnSettings()
{
    m_columnPage->ShowStored(zentrova::settings::ColumnVisibility(CUserConfig::Instance().GetOrderColumnInfo()));
}

} // namespace trade
} // namespace Zentrova
