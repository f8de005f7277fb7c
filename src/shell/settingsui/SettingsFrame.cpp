/*
 * Shows one settings page at a time beside a list and keeps the save button in step with unsaved
 * edits. A page is registered twice: its outer widget goes into m_pages for showing and hiding,
 * and its Apply and Reset go into the save flow. An edit travels from the page through
 * OnOptionsEdited to the save flow, whose EditedChanged signal switches the button. List rows and
 * m_pages must keep the same order, because a row number is used directly as a page index.
 */
#include "shell/settingsui/SettingsFrame.h"

#include "common/core/ui/ParentDialog.h"
#include "common/core/ui/ShowMsgBox.h"
#include "shell/settingsui/SettingsGeneralPage.h"
#include "shell/settingsui/SettingsNetworkPage.h"
#include "shell/settings/SettingsSaveFlow.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace Zentrova {
namespace mainframe {

namespace {

// Appends to the layout, so the order of the calls is the order of the buttons.
QPushButton *MakeButton(QWidget *parent, QHBoxLayout *layout, const char *name, const QString &text)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setMinimumSize(75, 23);
    layout->addWidget(button);
    return button;
}

} // namespace

SettingsFrame::SettingsFrame(QWidget *parent)
    : QFrame(parent, Qt::WindowCloseButtonHint)
    , m_pSaveFlow(new SettingsSaveFlow(this))
{
    SetupUi();
    // The order matches the list filled in SetupUi: general is row 0, network row 1.
    AddGeneralPage();
    AddNetworkPage();
    m_pages.first()->show();

    m_pOKBtn->setDefault(true);
    // The save flow sends no signal before the first edit, so the initial disabled state is set by
    // hand.
    m_pApplyBtn->setEnabled(false);
    connect(m_pSaveFlow, &SettingsSaveFlow::EditedChanged, m_pApplyBtn, &QPushButton::setEnabled);
    connect(m_pTabList, &QListWidget::currentItemChanged, this, &SettingsFrame::OnTabChanged);
    connect(m_pOKBtn, &QPushButton::clicked, this, &SettingsFrame::OnOK);
    connect(m_pApplyBtn, &QPushButton::clicked, this, &SettingsFrame::OnApply);
    connect(m_pCancelBtn, &QPushButton::clicked, this, &SettingsFrame::OnCancel);
    m_pTabList->setCurrentRow(0);
}

SettingsFrame::~SettingsFrame() = default;

void SettingsFrame::SetupUi()
{
    setObjectName(QStringLiteral("SettingsFrame"));
    resize(600, 360);
    setFrameShape(QFrame::StyledPanel);
    setWindowTitle(tr("系统设置"));
    m_pMainLayout = new QVBoxLayout(this);
    auto *upper = new QHBoxLayout();
    m_pTabList = new QListWidget(this);
    m_pTabList->setObjectName(QStringLiteral("m_pTabList"));
    m_pTabList->setMaximumWidth(160);
    m_pTabList->addItems({QStringLiteral("常规"), QStringLiteral("网络")});
    m_pContentWidget = new QWidget(this);
    m_pContentWidget->setObjectName(QStringLiteral("m_pContentWidget"));
    m_pPageLayout = new QVBoxLayout(m_pContentWidget);
    m_pPageLayout->setObjectName(QStringLiteral("m_pPageLayout"));
    m_pPageLayout->setContentsMargins(0, 0, 0, 0);
    upper->addWidget(m_pTabList);
    upper->addWidget(m_pContentWidget, 1);
    m_pMainLayout->addLayout(upper, 1);
    SetupBottom();
}

void SettingsFrame::SetupBottom()
{
    m_pBottomWidget = new QWidget(this);
    m_pBottomWidget->setObjectName(QStringLiteral("m_pBottomWidget"));
    m_pBottomLayout = new QHBoxLayout(m_pBottomWidget);
    m_pBottomLayout->setContentsMargins(0, 0, 0, 0);
    // The stretch comes first and pushes the buttons to the right edge.
    m_pBottomLayout->addStretch();
    m_pOKBtn = MakeButton(m_pBottomWidget, m_pBottomLayout, "m_pOKBtn", QStringLiteral("保存并关闭"));
    m_pApplyBtn = MakeButton(m_pBottomWidget, m_pBottomLayout, "m_pApplyBtn", QStringLiteral("保存"));
    m_pCancelBtn = MakeButton(m_pBottomWidget, m_pBottomLayout, "m_pCancelBtn", QStringLiteral("取消"));
    m_pMainLayout->addWidget(m_pBottomWidget);
}

void SettingsFrame::AddGeneralPage()
{
    m_pGeneralPage = new SettingsGeneralPage(this);
    m_pGeneralPage->setMouseTracking(true);
    AddPage(m_pGeneralPage);
    connect(m_pGeneralPage, &SettingsGeneralPage::OptionsEdited, this, &SettingsFrame::OnOptionsEdited);
    SettingsGeneralPage *page = m_pGeneralPage;
    // The callbacks keep a bare pointer, which works because the page lives inside this frame, as
    // does the save flow that calls it.
    m_pSaveFlow->AddPage([page] { return page->Apply(); }, [page] { page->Reset(); });
}

void SettingsFrame::AddNetworkPage()
{
    auto *wrapper = new QFrame(this);
    auto *wrapperLayout = new QVBoxLayout(wrapper);
    wrapperLayout->setContentsMargins(0, 0, 0, 0);
    auto *group = new QGroupBox(tr("代理设置（重启后生效）"), wrapper);
    wrapperLayout->addWidget(group, 6);
    wrapperLayout->addStretch(1);
    auto *groupLayout = new QVBoxLayout(group);
    m_pNetworkPage = new SettingsNetworkPage(this);
    m_pNetworkPage->setMouseTracking(true);
    groupLayout->addWidget(m_pNetworkPage);
    // Switching tabs shows and hides the wrapper with its group box, while the save flow talks to
    // the page inside it.
    AddPage(wrapper);
    connect(m_pNetworkPage, &SettingsNetworkPage::OptionsEdited, this, &SettingsFrame::OnOptionsEdited);
    connect(m_pNetworkPage, &SettingsNetworkPage::ErrorMsg, this, &SettingsFrame::OnShowErrorMsg);
    SettingsNetworkPage *page = m_pNetworkPage;
    m_pSaveFlow->AddPage([page] { return page->Apply(); }, [page] { page->Reset(); });
}

void SettingsFrame::AddPage(QWidget *page)
{
    m_pPageLayout->addWidget(page);
    // A hidden widget takes no room in the layout, so the one visible page fills the area.
    page->hide();
    m_pages.append(page);
}

void SettingsFrame::OnTabChanged(QListWidgetItem *current, QListWidgetItem *)
{
    // Without a current item the row is -1, which matches no page and hides them all.
    const int row = m_pTabList->row(current);
    for (int i = 0; i < m_pages.size(); ++i)
        m_pages.at(i)->setVisible(i == row);
}

void SettingsFrame::OnOptionsEdited()
{
    m_pSaveFlow->OnEdited();
}

void SettingsFrame::OnShowErrorMsg(const QString &text)
{
    core::ui::ShowAppMsgBox(text, this, QMessageBox::Ok);
}

void SettingsFrame::OnOK()
{
    // Closes only when the whole save succeeded; otherwise the dialog stays open for correction.
    if (m_pSaveFlow->Save())
        core::ui::AcceptParentDialog(this);
}

void SettingsFrame::OnApply()
{
    // The result is not needed here: a failed save leaves the edited flag set and thus this button
    // enabled.
    m_pSaveFlow->Save();
}

void SettingsFrame::OnCancel()
{
    core::ui::CloseParentDialog(this);
}

void SettingsFrame::closeEvent(QCloseEvent *event)
{
    m_pSaveFlow->Discard();
    event->accept();
}

} // namespace mainframe
} // namespace Zentrova
