#include "TradePlugin/settings/SettingsFrame.h"

#include "TradePlugin/core/UserInfo.h"
#include "TradePlugin/settings/SettingsDownloadPage.h"
#include "TradePlugin/settings/SettingsEasyProcessingPage.h"
#include "TradePlugin/settings/SettingsGuaranteeValuePage.h"
#include "TradePlugin/table/TableInfo.h"
#include "common/core/ui/ParentDialog.h"
#include "settings/CUserConfig.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace Zentrova {
namespace trade {

using zentrova::settings::CUserConfig;

using zentrova::settings::_tagColumnInfo;

namespace {

const int kColumnsPerRow = 4;

// The stored record of the column, or null.
const _tagColumnInfo *StoredColumn(const QVector<_tagColumnInfo> &layout, int column)
{
    for (const _tagColumnInfo &info : layout) {
        if (info.column == column)
            return &info;
    }
    return nullptr;
}

// The columns the merchant chooses: the view always shows the order number,
// always hides the customer type and the failure, and shows the
// distribution area to QSA merchants where others see the centre.
QMap<int, QString> ChoosableColumns()
{
    QMap<int, QString> titles = TableInfo::Instance()->GetColumnTitles();
    for (int column : {kColumnOrderId, kColumnFailure, kColumnCustomerType})
        titles.remove(column);
    const int userType = UserInfo::Instance()->GetUserType();
    titles.remove(userType == 0 || userType == 911 ? kColumnCky2Name : kColumnRegion);
    return titles;
}

} // namespace

SettingsFrame::SettingsFrame(QWidget *parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("SettingsFrame"));
    setWindowTitle(tr("订单管理设置"));
    resize(547, 400);
    setMinimumHeight(360);
    setFrameShape(QFrame::StyledPanel);
    BuildForm();
    CreatePages();
    m_pOKBtn->setDefault(true);
    m_pApplyBtn->setEnabled(false);
    connect(m_pTabList, &QListWidget::currentItemChanged, this, &SettingsFrame::OnTabChanged);
    connect(m_pOKBtn, &QPushButton::clicked, this, &SettingsFrame::OnOK);
    connect(m_pApplyBtn, &QPushButton::clicked, this, &SettingsFrame::OnApply);
    connect(m_pCancelBtn, &QPushButton::clicked, this, &SettingsFrame::OnCancel);
    connect(this, &SettingsFrame::DownloadStateSignal, m_downloadPage, &SettingsDownloadPage::OnDownloadStateChange);
    connect(m_easyProcessingPage, &SettingsEasyProcessingPage::signalLogisticsGetFinished, this,
            &SettingsFrame::signalLogisticsGetFinished);
    connect(m_easyProcessingPage, &SettingsEasyProcessingPage::signalSettingsChanged, this,
            &SettingsFrame::signalSettingsChanged);
    m_pTabList->setCurrentRow(0);
}

void SettingsFrame::BuildForm()
{
    m_pTabList = new QListWidget(this);
    m_pTabList->setObjectName(QStringLiteral("m_pTabList"));
    m_pTabList->setMaximumWidth(160);
    m_pTabList->addItems({tr("下载"), tr("订单列表"), tr("一键处理订单"), tr("订单保价")});
    m_pPageLayout = new QVBoxLayout;
    m_pPageLayout->setSpacing(0);
    m_pPageLayout->setContentsMargins(0, 0, 5, 0);
    auto *body = new QHBoxLayout;
    body->addWidget(m_pTabList);
    body->addLayout(m_pPageLayout, 1);
    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    m_pOKBtn = AddButton(tr("保存并关闭"), "m_pOKBtn");
    m_pApplyBtn = AddButton(tr("保存"), "m_pApplyBtn");
    m_pCancelBtn = AddButton(tr("取消"), "m_pCancelBtn");
    for (QPushButton *button : {m_pOKBtn, m_pApplyBtn, m_pCancelBtn})
        buttons->addWidget(button);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(15, 15, 0, 0);
    layout->addLayout(body, 1);
    layout->addWidget(line);
    layout->addLayout(buttons);
}

QPushButton *SettingsFrame::AddButton(const QString &text, const char *name)
{
    auto *button = new QPushButton(text, this);
    button->setObjectName(QLatin1String(name));
    button->setMinimumSize(75, 23);
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

void SettingsFrame::CreatePages()
{
    m_downloadPage = new SettingsDownloadPage(this);
    AddPage(m_downloadPage);
    connect(m_downloadPage, &SettingsDownloadPage::OptionsEdited, this, &SettingsFrame::OnOptionsEdited);
    CreateColumnPage();
    m_easyProcessingPage = new SettingsEasyProcessingPage(this);
    AddPage(m_easyProcessingPage);
    connect(m_easyProcessingPage, &SettingsEasyProcessingPage::OptionsEdited, this, &SettingsFrame::OnOptionsEdited);
    m_guaranteeValuePage = new SettingsGuaranteeValuePage(this);
    AddPage(m_guaranteeValuePage);
    connect(m_guaranteeValuePage, &SettingsGuaranteeValuePage::OptionsEdited, this, &SettingsFrame::OnOptionsEdited);
    ShowOnly(0);
}

void SettingsFrame::AddPage(QWidget *page)
{
    m_pPageLayout->addWidget(page);
    page->hide();
    m_pages << page;
}

void SettingsFrame::CreateColumnPage()
{
    const QVector<_tagColumnInfo> layout = CUserConfig::Instance().GetOrderColumnInfo();
    auto *page = new QFrame(this);
    page->setObjectName(QStringLiteral("ColumnPage"));
    AddPage(page);
    auto *grid = new QGridLayout(page);
    grid->setVerticalSpacing(12);
    const QMap<int, QString> titles = ChoosableColumns();
    for (auto it = titles.cbegin(); it != titles.cend(); ++it) {
        auto *box = new QCheckBox(it.value(), page);
        const _tagColumnInfo *stored = StoredColumn(layout, it.key());
        box->setChecked(!stored || stored->visible);
        box->setObjectName(QString::number(it.key()));
        connect(box, &QCheckBox::clicked, this, &SettingsFrame::OnOptionsEdited);
        connect(box, &QCheckBox::clicked, this, &SettingsFrame::OnShowColumn);
        grid->addWidget(box, m_columnBoxes.size() / kColumnsPerRow, m_columnBoxes.size() % kColumnsPerRow);
        m_columnBoxes << box;
    }
    const int row = (m_columnBoxes.size() + kColumnsPerRow - 1) / kColumnsPerRow;
    m_selectAll = new QCheckBox(tr("全选"), page);
    m_selectAll->setObjectName(QStringLiteral("selectAll"));
    m_selectAll->setChecked(AllColumnsShown());
    connect(m_selectAll, &QCheckBox::clicked, this, &SettingsFrame::OnOptionsEdited);
    connect(m_selectAll, &QCheckBox::clicked, this, &SettingsFrame::OnSelectedAll);
    grid->addWidget(m_selectAll, row, 0);
    grid->setRowStretch(row + 1, 1);
    grid->addWidget(
        new QLabel(tr("说明：您可以选择以上选项，自定义订单列表展示内容，同时可\n拖拽表头，改变前后排列顺序。"), page),
        row + 2, 0, 1, kColumnsPerRow);
}

bool SettingsFrame::AllColumnsShown() const
{
    for (const QCheckBox *box : m_columnBoxes) {
        if (!box->isChecked())
            return false;
    }
    return true;
}

void SettingsFrame::ShowPage(int n)
{
    m_pTabList->setCurrentRow(n);
    ShowOnly(n);
}

void SettingsFrame::ShowOnly(int n)
{
    if (n < 0 || n >= m_pages.size())
        return;
    for (int index = 0; index < m_pages.size(); ++index)
        m_pages[index]->setVisible(index == n);
}

void SettingsFrame::OnTabChanged(QListWidgetItem *current, QListWidgetItem *)
{
    ShowOnly(m_pTabList->row(current));
}

void SettingsFrame::OnOptionsEdited()
{
    m_edited = true;
    m_pApplyBtn->setEnabled(true);
}

void SettingsFrame::OnShowColumn(bool checked)
{
    m_selectAll->setChecked(checked && AllColumnsShown());
}

void SettingsFrame::OnSelectedAll(bool checked)
{
    for (QCheckBox *box : m_columnBoxes)
        box->setChecked(checked);
}

bool SettingsFrame::Save()
{
    if (!m_edited)
        return true;
    if (!m_downloadPage->SaveSettings() || !SaveColumnSettings() || !m_easyProcessingPage->SaveSettings()
        || !m_guaranteeValuePage->SaveSettings())
        return false;
    m_edited = false;
    m_pApplyBtn->setEnabled(false);
    return true;
}

void SettingsFrame::OnApply()
{
    Save();
}

void SettingsFrame::OnOK()
{
    if (!Save())
        return;
    core::ui::AcceptParentDialog(this);
}

void SettingsFrame::OnCancel()
{
    core::ui::CloseParentDialog(this);
}

void SettingsFrame::closeEvent(QCloseEvent *event)
{
    m_pApplyBtn->setEnabled(false);
    m_edited = false;
    m_downloadPage->RevertSettings();
    RevertColumnSettings();
    m_easyProcessingPage->RevertSettings();
    m_guaranteeValuePage->RevertSettings();
    event->accept();
}

// Order and widths stay as the view stored them; columns the page does not
// offer are kept shown.
bool SettingsFrame::SaveColumnSettings()
{
    QVector<_tagColumnInfo> layout = CUserConfig::Instance().GetOrderColumnInfo();
    for (_tagColumnInfo &info : layout) {
        const QCheckBox *box = findChild<QCheckBox *>(QString::number(info.column));
        info.visible = !box || box->isChecked();
    }
    return CUserConfig::Instance().SetOrderColumnInfo(layout);
}

// A column without a stored record is shown, as when the page was built, so
// that a close drops its unsaved change too.
void SettingsFrame::RevertColumnSettings()
{
    const QVector<_tagColumnInfo> layout = CUserConfig::Instance().GetOrderColumnInfo();
    for (QCheckBox *box : m_columnBoxes) {
        const _tagColumnInfo *stored = StoredColumn(layout, box->objectName().toInt());
        box->setChecked(!stored || stored->visible);
    }
    m_selectAll->setChecked(AllColumnsShown());
}

} // namespace trade
} // namespace Zentrova
