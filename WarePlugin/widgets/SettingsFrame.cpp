#include "WarePlugin/widgets/SettingsFrame.h"

#include "WarePlugin/core/UserInfo.h"
#include "WarePlugin/table/TableInfo.h"
#include "common/core/ui/ColumnChoicePage.h"
#include "common/core/ui/ParentDialog.h"
#include "settings/CUserConfig.h"
#include "settings/ColumnLayout.h"

namespace Zentrova {
namespace ware {

namespace {

const int kSettingsStocklessModel = 1;

zentrova::settings::CUserConfig &SettingsFrameConfig()
{
    return zentrova::settings::CUserConfig::Instance();
}

} // namespace

SettingsFrame::SettingsFrame(QWidget *parent)
    : SettingsFrameBase(parent, Qt::WindowCloseButtonHint)
{
    setWindowModality(Qt::WindowModal);
    resize(560, 362);
    setFrameShadow(QFrame::Raised);
    setMouseTracking(true);
    setWindowTitle(tr("商品管理设置"));
    SpaceButtons(8, 8, QSize(263, 46));
    m_columnPage = new core::ui::ColumnChoicePage(
        OfferedColumns(), tr("说明：您可以选择以上选项，自定义商品列表展示内容，同时可\n拖拽表头，改变前后排列顺序。"), 20,
        this);
    AddPage(tr("商品列表"), m_columnPage);
    connect(m_columnPage, &core::ui::ColumnChoicePage::Edited, this, &SettingsFrame::OnOptionsEdited);
    RevertPages();
    ShowPage(0);
}

// Check, template name, goods number, title and category are always shown;
// stock is no column for merchants who keep none.
QMap<int, QString> SettingsFrame::OfferedColumns()
{
    QMap<int, QString> titles = TableInfo::Instance()->GetColumnTitles();
    for (const int fixed : {kColumnCheck, kColumnCid, kColumnWareId, kColumnTemplateName, kColumnTitle})
        titles.remove(fixed);
    if (UserInfo::Instance()->GetUserType() == kSettingsStocklessModel)
        titles.remove(kColumnStock);
    return titles;
}

// Order and widths stay as stored; columns without a box are written shown
// and the goods table keeps its own rules for them. Nothing stored yet
// stores an empty layout, for which the table takes its default widths.
bool SettingsFrame::SavePages()
{
    QVector<zentrova::settings::_tagColumnInfo> layout = SettingsFrameConfig().GetWareColumnInfo();
    zentrova::settings::ApplyColumnChoices(layout, m_columnPage->Choices());
    return SettingsFrameConfig().SetWareColumnInfo(layout);
}

void SettingsFrame::RevertPages()
{
    m_columnPage->ShowStored(zentrova::settings::ColumnVisibility(SettingsFrameConfig().GetWareColumnInfo()));
}

// The goods window shows the kept frame again before each run.
void SettingsFrame::CloseAfterSave()
{
    core::ui::CloseParentDialog(this);
}

} // namespace ware
} // namespace Zentrova
