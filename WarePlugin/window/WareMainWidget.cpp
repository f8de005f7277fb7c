#include "WarePlugin/window/WareMainWidget.h"

#include "WarePlugin/BatchEditer/BatchEditMenu.h"
#include "WarePlugin/download/CategorySync.h"
#include "WarePlugin/Database/WareDBMgr.h"
#include "WarePlugin/EditPage/WareEditerWidget.h"
#include "common/utils/HandedOverRecord.h"
#include "WarePlugin/commands/StoredWareEditing.h"
#include "WarePlugin/upload/SyncRedCommentThread.h"
#include "WarePlugin/core/UserInfo.h"
#include "WarePlugin/table/WareClassView.h"
#include "WarePlugin/widgets/WareClassification.h"
#include "WarePlugin/commands/WareContextMenuPlan.h"
#include "WarePlugin/commands/WareDeleteFlow.h"
#include "WarePlugin/window/WareEditDialogs.h"
#include "WarePlugin/query/WareListQuery.h"
#include "WarePlugin/commands/WarePaste.h"
#include "WarePlugin/commands/WareRestore.h"
#include "WarePlugin/widgets/WareSearch.h"
#include "WarePlugin/tableui/WareTableView.h"
#include "WarePlugin/table/WareListLoader.h"
#include "WarePlugin/table/WareTableViewModel.h"
#include "WarePlugin/window/WareTransferCommands.h"
#include "WarePlugin/dialogs/UploadWareWidget.h"
#include "WarePlugin/dialogs/WareDownloadDlg.h"
#include "common/core/ui/BaseDialog.h"
#include "common/core/ui/ShowMsgBox.h"
#include "common/utils/ZLog.h"
#include "database/dml/SqlParams.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QCursor>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStatusBar>
#include <QTabBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace Zentrova {
namespace ware {

namespace {

// The merchant type of a flash-sale shop.
const int kFlashSaleMerchant = 8;
const int kToolButtonHeight = 45;

} // namespace

WareMainWidget::WareMainWidget(QWidget *parent)
    : PluginWidgetBase(parent)
{
    setMouseTracking(true);
    m_ui.setupUi(this);
    InitToolBar();
    m_ui.splitter_2->setSizes({200, 800});
    InitTabBar();
    InitSearchBar();
    InitEditor();
    m_model = new WareTableViewModel(this);
    m_loader = new WareListLoader(m_model, this);
    m_ui.m_wareTableView->SetMerchantModel(UserInfo::Instance()->GetUserType());
    m_ui.m_wareTableView->SetWareModel(m_model);
    m_contextMenu = new QMenu(this);
    m_contextMenu->setObjectName(QStringLiteral("ware_context_menu"));
    InitStatusBar();
    StartCommentSync();
    m_editor->SetEditEnabled(false);
    m_ui.splitter->setSizes({200, 210});
    // A taller window lengthens the list; the editor keeps its height.
    m_ui.splitter->setStretchFactor(0, 1);
    m_ui.splitter->setStretchFactor(1, 0);
    InitConnections();
    InitCategorySync();
    InitEditDialogs();
    InitTransferCommands();
    StartAutoCategoryUpdate();
    for (QWidget *child : findChildren<QWidget *>())
        child->setMouseTracking(true);
    QTimer::singleShot(0, this, &WareMainWidget::OnFirstInitData);
}

// The category download is stopped and awaited before the widgets it reports to go.
WareMainWidget::~WareMainWidget()
{
    delete m_catsSync;
    if (m_syncCommentThread) {
        m_syncCommentThread->Stop();
        m_syncCommentThread->wait();
    }
}

void WareMainWidget::closeEvent(QCloseEvent *event)
{
    if (!m_editor->PromptSaveIfModified()) {
        event->ignore();
        return;
    }
    PluginWidgetBase::closeEvent(event);
}

WareQuery WareMainWidget::BuildClassFilter(const WARECLASSDATA_PTR &item)
{
    return WareListQuery().ClassFilter(item);
}

QToolButton *WareMainWidget::AddToolButton(const QString &icon, const QString &text, const QString &tip,
                                           const char *slot)
{
    auto *button = new QToolButton(m_toolBar);
    button->setIcon(QIcon(icon));
    button->setText(text);
    button->setToolTip(tip);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setMinimumHeight(kToolButtonHeight);
    if (slot)
        ConnectButton(button, this, slot);
    else
        button->setEnabled(false);
    m_toolBar->addWidget(button);
    m_toolBar->addSeparator();
    return button;
}

void WareMainWidget::ConnectButton(QToolButton *button, QObject *receiver, const char *slot)
{
    connect(button, SIGNAL(clicked()), receiver, slot);
    m_workingButtons << button;
    button->setEnabled(true);
}

QMenu *WareMainWidget::AttachMenu(QToolButton *button, const char *menuSlot)
{
    auto *menu = new QMenu(this);
    button->setMenu(menu);
    button->setPopupMode(QToolButton::MenuButtonPopup);
    if (menuSlot)
        connect(menu, SIGNAL(aboutToShow()), this, menuSlot);
    return menu;
}

QAction *WareMainWidget::AddMenuAction(QMenu *menu, const QString &text, QObject *receiver, const char *slot,
                                       const QVariant &data)
{
    if (!menu)
        return nullptr;
    QAction *action = menu->addAction(text);
    if (slot)
        connect(action, SIGNAL(triggered()), receiver, slot);
    action->setEnabled(slot != nullptr);
    if (data.isValid())
        action->setData(data);
    return action;
}

// The imports' and exports' buttons are connected with their commands
// (InitTransferCommands).
void WareMainWidget::InitToolBar()
{
    m_toolBar = new QToolBar(tr("toolbar"), this);
    m_toolBar->setObjectName(QStringLiteral("waremanage_toolbar"));
    m_toolBar->setIconSize(QSize(16, 16));
    m_ui.toolbar_horizontalLayout->addWidget(m_toolBar);
    m_newWareBtn = AddToolButton(QStringLiteral(":/images/toolbtn_newware.png"), tr("新建新品"), tr("新建新品"),
                                 SLOT(OnNewWareBtnClk()));
    m_newWareMenu = AttachMenu(m_newWareBtn, SLOT(OnShowNewWareMenu()));
    m_catsBtn = AddToolButton(QStringLiteral(":/images/toolbtn_downloadcats.png"), tr("更新类目"), tr("更新类目"),
                              SLOT(OnPartCatsDownload()));
    m_catsMenu = AttachMenu(m_catsBtn, SLOT(OnShowCatsMenu()));
    m_downloadBtn = AddToolButton(QStringLiteral(":/images/toolbtn_downloadware.png"), tr("下载商品"), tr("下载商品"),
                                  SLOT(OnDownloadWare()));
    m_downloadBtn->setFixedWidth(70);
    m_uploadBtn = AddToolButton(QStringLiteral(":/images/toolbtn_upload.png"), tr("上传商品"), tr("上传商品"),
                                SLOT(OnUploadWareBtnClicked()));
    m_batchEditBtn = AddToolButton(QStringLiteral(":/images/toolbtn_batchedit.png"), tr("批量修改"),
                                   tr("批量修改商品信息"), SLOT(OnBatchEditClicked()));
    m_batchEditMenu = AttachMenu(m_batchEditBtn, SLOT(OnShowBatchEditMenu()));
    m_advSearchBtn = AddToolButton(QStringLiteral(":/images/toolbtn_search.png"), tr("高级搜索"), tr("高级搜索"),
                                   SLOT(OnAdvaceSearchBtnClicked()));
    m_advSearchMenu = AttachMenu(m_advSearchBtn, SLOT(OnShowAdvanceSearchMenu()));
    m_importBtn = AddToolButton(QStringLiteral(":/images/toolbtn_wareimport.png"), tr("商品导入"),
                                tr("把CSV文件中的商品数据保存到橙岭工作台中"), nullptr);
    m_importMenu = AttachMenu(m_importBtn, SLOT(OnShowCSVImportMenu()));
    m_exportBtn = AddToolButton(QStringLiteral(":/images/toolbtn_wareexport.png"), tr("商品导出"),
                                tr("把橙岭工作台中的商品数据保存到CSV文件中"), nullptr);
    m_exportMenu = AttachMenu(m_exportBtn, SLOT(OnShowCSVExportMenu()));
    m_deleteBtn = AddToolButton(QStringLiteral(":/images/toolbtn_waredel.png"), tr("删除商品"), tr("删除商品本地数据"),
                                SLOT(OnDeleteLocalWare()));
    InitSettingsToolBar();
}

void WareMainWidget::InitSettingsToolBar()
{
    m_settingsToolBar = new QToolBar(QStringLiteral("SettingsToolBar"), this);
    m_settingsToolBar->setObjectName(QStringLiteral("SettingsToolBar"));
    m_settingsToolBar->setIconSize(QSize(16, 16));
    m_ui.toolbar_horizontalLayout->insertWidget(1, m_settingsToolBar);
    m_settingsBtn = new QToolButton(m_settingsToolBar);
    m_settingsBtn->setIcon(QIcon(QStringLiteral(":/images/setting_menu.png")));
    m_settingsBtn->setText(tr("设置"));
    m_settingsBtn->setToolTip(tr("设置"));
    m_searchBarBtn = new QToolButton(m_settingsToolBar);
    m_searchBarBtn->setIcon(QIcon(QStringLiteral(":/images/toolbtn_arrow_expended.png")));
    m_searchBarBtn->setText(tr("收起搜索栏"));
    m_searchBarBtn->setToolTip(tr("收起搜索栏"));
    for (QToolButton *button : {m_settingsBtn, m_searchBarBtn}) {
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setMinimumHeight(kToolButtonHeight);
        m_settingsToolBar->addSeparator();
        m_settingsToolBar->addWidget(button);
    }
    // 180 pixels hold both buttons in the narrow fonts the bar was drawn for;
    // wider fonts must not push the search-bar button into the overflow menu.
    m_settingsToolBar->setMaximumWidth(qMax(180, m_settingsToolBar->sizeHint().width()));
}

QFrame *WareMainWidget::NewLine(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

void WareMainWidget::InitTabBar()
{
    m_tabTexts.insert(WareClassView::TabAll, tr("所有商品"));
    m_tabTexts.insert(WareClassView::TabNotUploaded, tr("更改未上传的商品"));
    m_tabTexts.insert(WareClassView::TabUploadFailed, tr("上传失败的商品"));
    auto *row = new QWidget(m_ui.verticalLayoutWidget);
    row->setObjectName(QStringLiteral("tabbar_widget"));
    auto *rowLayout = new QVBoxLayout(row);
    rowLayout->setSpacing(6);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->addWidget(NewLine(row));
    auto *tabsLayout = new QHBoxLayout;
    tabsLayout->setSpacing(6);
    tabsLayout->setContentsMargins(0, 0, 0, 0);
    tabsLayout->addSpacerItem(new QSpacerItem(10, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    m_tabBar = new QTabBar(row);
    m_tabBar->setObjectName(QStringLiteral("ware_tabbar"));
    m_tabBar->setDrawBase(false);
    tabsLayout->addWidget(m_tabBar);
    tabsLayout->addSpacerItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    rowLayout->addLayout(tabsLayout);
    m_ui.verticalLayout->insertWidget(0, row);
}

void WareMainWidget::InitSearchBar()
{
    m_search = new WareSearch(this);
    m_ui.verticalLayout->insertWidget(0, m_search);
    m_ui.verticalLayout->insertWidget(0, NewLine(m_ui.verticalLayoutWidget));
    connect(m_search, &WareSearch::SearchWareSignal, this, &WareMainWidget::OnSearchWare);
    connect(m_search, &WareSearch::ClearSearchSignal, this, &WareMainWidget::OnClearSearchWare);
}

void WareMainWidget::InitEditor()
{
    m_editor = new WareEditerWidget(this);
    m_editor->setMouseTracking(true);
    m_ui.splitter->insertWidget(1, m_editor);
    connect(m_editor, &WareEditerWidget::WareStatusChanged, this, &WareMainWidget::OnShowStatusMsg);
    connect(m_editor, &WareEditerWidget::sigWareSellerCatChanged, this, &WareMainWidget::OnWareSellerCatChanged);
}

void WareMainWidget::InitStatusBar()
{
    m_statusBar = new QStatusBar(this);
    m_statusBar->setObjectName(QStringLiteral("WareStatusBar"));
    m_statusBar->setSizeGripEnabled(false);
    m_statusLabel = new QLabel(m_statusBar);
    m_statusLabel->setMinimumWidth(500);
    m_errorLabel = new QLabel(m_statusBar);
    m_errorLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_statusBar->addWidget(m_statusLabel);
    m_statusBar->addWidget(m_errorLabel);
    m_ui.list_verticalLayout->addWidget(m_statusBar);
}

void WareMainWidget::StartCommentSync()
{
    if (UserInfo::Instance()->GetFlashSale() != kFlashSaleMerchant || m_syncCommentThread)
        return;
    m_syncCommentThread = new SyncRedCommentThread(this);
    m_syncCommentThread->start(QThread::InheritPriority);
}

void WareMainWidget::InitConnections()
{
    ConnectSelection(true);
    connect(m_editor, &WareEditerWidget::SaveChangeSuccess, this, &WareMainWidget::OnRefreshWareShowMsg);
    connect(m_ui.m_wareTableView, &QWidget::customContextMenuRequested, this, &WareMainWidget::OnViewContextMenu);
    m_ui.m_wareTableView->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_ui.m_wareTree, &QTreeWidget::itemSelectionChanged, this, &WareMainWidget::OnWareClassificationSwitch);
    connect(m_ui.m_wareTableView, &QAbstractItemView::doubleClicked, this, &WareMainWidget::OnViewDoubleClicked);
    connect(m_settingsBtn, &QToolButton::clicked, this, &WareMainWidget::OnSettingsBtnClicked);
    connect(m_searchBarBtn, &QToolButton::clicked, this, &WareMainWidget::OnShowAdvancedSearchClicked);
    connect(m_tabBar, &QTabBar::currentChanged, this, &WareMainWidget::OnTabarCurrentChanged);
    connect(m_loader, &WareListLoader::RowsAdded, this, &WareMainWidget::OnListRowsAdded);
    connect(m_loader, &WareListLoader::Finished, this, &WareMainWidget::OnListLoaded);
}

void WareMainWidget::ConnectSelection(bool connected)
{
    if (connected)
        connect(m_ui.m_wareTableView, &WareTableView::selectionChangedSignal, this,
                &WareMainWidget::OnSelectWareChanged, Qt::UniqueConnection);
    else
        disconnect(m_ui.m_wareTableView, &WareTableView::selectionChangedSignal, this,
                   &WareMainWidget::OnSelectWareChanged);
}

// Menus ------------------------------------------------------------------

void WareMainWidget::OnShowAdvanceSearchMenu()
{
    if (!m_advSearchMenu || !m_advSearchMenu->isEmpty())
        return;
    AddMenuAction(m_advSearchMenu, tr("高级搜索"), this, SLOT(OnAdvaceSearchBtnClicked()));
    AddMenuAction(m_advSearchMenu, tr("重复商品"), this, SLOT(OnSearchRepeatWare()));
    AddMenuAction(m_advSearchMenu, tr("未分配店内分类的商品"), this, SLOT(OnSearchNoShopCategoryWare()));
}

void WareMainWidget::OnShowCSVImportMenu()
{
    if (!m_importMenu || !m_importMenu->isEmpty())
        return;
    AddMenuAction(m_importMenu, tr("下载商品导入模板"), m_transfer, SLOT(OnMenuDownloadImportBookTemplate()), 1);
    AddMenuAction(m_importMenu, tr("导入平台格式CSV"), m_transfer, SLOT(OnQuickImport()), 1);
    m_importMenu->addSeparator();
    AddMenuAction(m_importMenu, tr("导入淘宝CSV"), m_transfer, SLOT(OnQuickImport()), 3);
    m_importMenu->addSeparator();
    showDownloadTemplateMenu(tr("图书音像模板下载"), m_importMenu);
    AddMenuAction(m_importMenu, tr("导入图书CSV"), m_transfer, SLOT(OnMenuImportCSV()), 4);
    AddMenuAction(m_importMenu, tr("导入音像影视CSV"), m_transfer, SLOT(OnMenuImportCSV()), 5);
}

void WareMainWidget::showDownloadTemplateMenu(QString title, QMenu *parent)
{
    if (!parent)
        return;
    auto *menu = new QMenu(title, parent);
    const char *download = SLOT(OnMenuDownloadOnlineImportTemplate());
    AddMenuAction(menu, tr("分类查询表"), m_transfer, download, 11);
    AddMenuAction(menu, tr("详描字段格式模板"), m_transfer, download, 12);
    AddMenuAction(menu, tr("图书导入模板"), m_transfer, download, 4);
    AddMenuAction(menu, tr("音像导入模板"), m_transfer, download, 5);
    parent->addMenu(menu);
}

void WareMainWidget::OnShowCSVExportMenu()
{
    if (!m_exportMenu || !m_exportMenu->isEmpty())
        return;
    AddMenuAction(m_exportMenu, tr("工作台商品导出"), m_transfer, SLOT(OnCSVExportBtnClk()));
    AddMenuAction(m_exportMenu, tr("图书商品导出"), m_transfer, SLOT(OnExportBookAudioVedioMenu()), 3);
    AddMenuAction(m_exportMenu, tr("音像影音商品导出"), m_transfer, SLOT(OnExportBookAudioVedioMenu()), 4);
}

void WareMainWidget::OnShowCatsMenu()
{
    if (!m_catsMenu)
        return;
    m_catsMenu->clear();
    AddMenuAction(m_catsMenu, tr("默认下载方式（速度快，但失败率高）"), this, SLOT(OnPartCatsDownload()));
    AddMenuAction(m_catsMenu, tr("保守下载方式（速度很慢）"), this, SLOT(OnFullCatsDownload()));
}

void WareMainWidget::OnViewContextMenu(QPoint pos)
{
    const WARE_CLASS classType = m_ui.m_wareTree->GetCurrentClassType();
    m_contextMenu->clear();
    const QModelIndex index = m_ui.m_wareTableView->indexAt(pos);
    AddContextEntries(classType, index);
    if (m_contextMenu->isEmpty())
        return;
    m_contextMenu->addSeparator();
    m_contextMenu->popup(QCursor::pos());
}

void WareMainWidget::AddContextEntries(WARE_CLASS classType, const QModelIndex &index)
{
    const bool onRow = index.isValid() && index.row() >= 0 && index.column() >= 0 && m_model;
    const QString rowClientId = onRow ? m_model->GetClientId(index.row()) : QString();
    WareTableView *table = m_ui.m_wareTableView;
    const QMap<WareMenuEntry::Command, QPair<QObject *, const char *>> targets = {
        {WareMenuEntry::Check, {table, SLOT(onMenuChecked())}},
        {WareMenuEntry::Uncheck, {table, SLOT(onMenuUnChecked())}},
        {WareMenuEntry::SelectAll, {table, SLOT(selectAll())}},
        {WareMenuEntry::Upload, {this, SLOT(OnMenuUploadWare())}},
        {WareMenuEntry::Delete, {this, SLOT(OnMenuDeleteWare())}},
        {WareMenuEntry::CopyWare, {this, SLOT(OnMenuCopyWare())}},
        {WareMenuEntry::PasteWare, {this, SLOT(OnMenuPasteWare())}},
        {WareMenuEntry::CopyWareIds, {this, SLOT(OnMenuCopyWareIdToClipboard())}},
        {WareMenuEntry::Restore, {this, SLOT(OnMenuRestoreWare())}},
        {WareMenuEntry::NewWare, {this, SLOT(OnNewWareBtnClk())}},
        {WareMenuEntry::NewTemplate, {this, SLOT(OnMenuNewWareTemplate())}},
        {WareMenuEntry::TemplateToNewWare, {this, SLOT(OnTemplateToNewWare())}},
        {WareMenuEntry::OpenWareUrl, {m_transfer, SLOT(OnMenuOpenWareUrl())}}};
    for (const WareMenuEntry &entry : WareContextMenuPlan::Entries(classType, onRow, !m_copiedClientIds.isEmpty(),
                                                                  rowClientId)) {
        if (entry.command == WareMenuEntry::Separator) {
            m_contextMenu->addSeparator();
            continue;
        }
        const QPair<QObject *, const char *> target = targets.value(entry.command, {this, nullptr});
        QAction *action = AddMenuAction(m_contextMenu, tr(entry.text), target.first, target.second, entry.data);
        action->setEnabled(target.second && entry.enabled);
    }
}

void WareMainWidget::OnShowAdvancedSearchClicked()
{
    if (!m_search)
        return;
    const bool show = m_search->isHidden();
    m_search->setVisible(show);
    m_searchBarBtn->setIcon(QIcon(show ? QStringLiteral(":/images/toolbtn_arrow_expended.png")
                                       : QStringLiteral(":/images/toolbtn_arrow_collapsed.png")));
    const QString text = show ? tr("收起搜索栏") : tr("展开搜索栏");
    m_searchBarBtn->setText(text);
    m_searchBarBtn->setToolTip(text);
}

void WareMainWidget::OnWareDownloadStop()
{
    m_downloadBtn->setEnabled(true);
}

void WareMainWidget::OnMenuMoreTemplate()
{
    if (m_ui.m_wareTree->GetCurrentClassType() != WARE_CLASS_TEMPLATE)
        m_ui.m_wareTree->SelectClass(WARE_CLASS_TEMPLATE);
}

void WareMainWidget::OnAddNewSyncRedPair(qint64 newSkuid, qint64 oriSkuid)
{
    if (!m_syncCommentThread)
        m_syncCommentThread = new SyncRedCommentThread(this);
    m_syncCommentThread->AddSyncPair(newSkuid, oriSkuid);
}

// Goods download --------------------------------------------------------

void WareMainWidget::OnDownloadWare()
{
    if (!m_editor->PromptSaveIfModified())
        return;
    core::ui::BaseDialog<WareDownloadDlg> dialog(this);
    if (!dialog.Content())
        return;
    connect(dialog.Content(), &WareDownloadDlg::OnOneWareHandleFinishedSignal, this,
            &WareMainWidget::OnOneWareDownloadFinished);
    dialog.exec();
    RefreshEditor();
}

// Upload -----------------------------------------------------------------

void WareMainWidget::OnUploadWareBtnClicked()
{
    if (!m_editor->PromptSaveIfModified())
        return;
    QList<WARE_LIST_STRUCT> rows;
    m_model->GetCheckedWares(rows);
    if (rows.isEmpty()) {
        core::ui::ShowAppMsgBox(tr("提示：请勾选要上传的商品！"), this, QMessageBox::Ok);
        return;
    }
    OpenUploadDialog(rows);
}

void WareMainWidget::OnMenuUploadWare()
{
    if (!m_editor->PromptSaveIfModified())
        return;
    QList<WARE_LIST_STRUCT> rows;
    m_ui.m_wareTableView->GetSelectedWares(rows);
    if (!rows.isEmpty())
        OpenUploadDialog(rows);
}

// The dialog outlives its closing until its upload has ended, so the item
// in flight is finished and its row refreshed.
void WareMainWidget::OpenUploadDialog(const QList<WARE_LIST_STRUCT> &rows)
{
    auto *dialog = new core::ui::BaseDialog<UploadWareWidget>(this);
    UploadWareWidget *upload = dialog->Content();
    connect(upload, &UploadWareWidget::UploadSucceedSignal, this, &WareMainWidget::OnUploadSucceed);
    if (UserInfo::Instance()->GetFlashSale() == kFlashSaleMerchant)
        connect(upload, &UploadWareWidget::NeedToSyncCommentSignal, this, &WareMainWidget::OnAddNewSyncRedPair);
    upload->SetUploadWares(rows);
    dialog->exec();
    upload->DeleteDialogWhenDone(dialog);
    ShowStoredRows(rows);
    RefreshEditor();
}

// The rows still listed show what is stored now: a refused upload's reason
// in the error column, not the text they were loaded with.
void WareMainWidget::ShowStoredRows(const QList<WARE_LIST_STRUCT> &rows)
{
    QVariantList clientIds;
    for (const WARE_LIST_STRUCT &row : rows)
        clientIds << row.client_id;
    const QString statement =
        WareQuery::ListHead()
        + QStringLiteral("WHERE client_id IN (%1)").arg(Zentrova::database::dml::Placeholders(clientIds.size()));
    QList<WARE_LIST_STRUCT> stored;
    if (!database::WareDBMgr::Instance()->GetWareDb()->QueryWareList(statement, stored, clientIds))
        return;
    for (const WARE_LIST_STRUCT &row : qAsConst(stored))
        m_model->ReplaceWare(row);
    m_ui.m_wareTableView->viewport()->update();
}

// Delete -----------------------------------------------------------------

// The entry's data tells a local delete (true) from the online delete of
// goods waiting for sale (false).
void WareMainWidget::OnMenuDeleteWare()
{
    if (!m_editor->PromptSaveIfModified())
        return;
    auto *action = qobject_cast<QAction *>(sender());
    QList<WARE_LIST_STRUCT> rows;
    m_ui.m_wareTableView->GetSelectedWares(rows);
    if (action && !rows.isEmpty())
        AskAndDelete(rows, action->data().toBool());
}

void WareMainWidget::OnDeleteLocalWare()
{
    if (!m_editor->PromptSaveIfModified())
        return;
    QList<WARE_LIST_STRUCT> rows;
    m_model->GetCheckedWares(rows);
    if (rows.isEmpty()) {
        core::ui::ShowAppMsgBox(tr("提示：请勾选要删除的商品！"), this, QMessageBox::Ok);
        return;
    }
    AskAndDelete(rows, true);
}

void WareMainWidget::AskAndDelete(const QList<WARE_LIST_STRUCT> &rows, bool localOnly)
{
    const DeleteConfirmation confirmation = BuildDeleteConfirmation(localOnly);
    const int answer = core::ui::ShowAppQuestionMsgBox(confirmation.question, this, QMessageBox::Yes | QMessageBox::No);
    if (answer == QMessageBox::Yes && confirmation.deletes)
        DeleteWares(rows, confirmation, localOnly);
}

DeleteConfirmation WareMainWidget::BuildDeleteConfirmation(bool localOnly) const
{
    return DeleteConfirmation::Build(m_ui.m_wareTree->GetCurrentClassType(), localOnly);
}

// The editor stays disabled afterwards until the next selection enables it.
void WareMainWidget::DeleteWares(const QList<WARE_LIST_STRUCT> &rows, const DeleteConfirmation &confirmation,
                                 bool localOnly)
{
    ConnectSelection(false);
    m_editor->SetEditEnabled(false);
    core::ui::VaProgressDialog progress;
    progress.Create(confirmation.ProgressLabel(), tr("取消"), 0, rows.size(), this);
    progress.SetFormat(confirmation.progressFormat);
    progress.SetValue(0);
    WareDeleteFlow flow;
    connect(progress.frame, &core::ui::VaProgressFrame::CancelSignal, &flow, &WareDeleteFlow::Cancel);
    flow.SetStopCheck([&progress] { return progress.IsCanceled(); });
    connect(&flow, &WareDeleteFlow::Progress, this, [&progress](int processed) { progress.SetValue(processed); });
    const WARE_CLASS current = m_ui.m_wareTree->GetCurrentClassType();
    connect(&flow, &WareDeleteFlow::WareRemoved, this,
            [this, current, &confirmation](const QString &clientId, const QString &cats) {
                m_model->RemoveWare(-1, clientId);
                m_ui.m_wareTree->MoveWareCount(current, confirmation.targetClass, cats, cats);
            });
    const WareDeleteFlow::Tally tally = flow.DeleteWares(rows, confirmation, localOnly);
    m_ui.m_wareTableView->viewport()->update();
    progress.SetFinished();
    progress.SetText(confirmation.SummaryText(tally.cancelled, tally.processed, tally.successes, tally.failures));
    progress.SetFormat(confirmation.FinishedFormat());
    progress.SetButtonText(tr("确定"));
    progress.Exec();
    ConnectSelection(true);
}

// Categories ------------------------------------------------------------

void WareMainWidget::InitCategorySync()
{
    m_catsSync = new CategorySync(this);
    connect(m_catsSync, &CategorySync::Running, this, &WareMainWidget::OnCatsRunning);
    connect(m_catsSync, &CategorySync::AutoProgress, this, &WareMainWidget::OnAutoSynSetValue);
    connect(m_catsSync, &CategorySync::AutoFinished, this, &WareMainWidget::OnAutoSynCatsFinished);
    connect(m_catsSync, &CategorySync::ByHandProgress, this, &WareMainWidget::OnSynByHandSetValue);
    connect(m_catsSync, &CategorySync::ByHandFinished, this, &WareMainWidget::OnSynCatsByHandFinished);
}

void WareMainWidget::StartAutoCategoryUpdate()
{
    m_catsSync->StartAutoCategoryUpdate();
}

void WareMainWidget::OnCatsRunning(bool running)
{
    m_catsBtn->setEnabled(!running);
}

void WareMainWidget::OnPartCatsDownload()
{
    m_catsBtn->setEnabled(false);
    OnCategoryDownload();
}

void WareMainWidget::OnFullCatsDownload()
{
    m_catsBtn->setEnabled(false);
    OnCatsDownloadByVKS();
}

void WareMainWidget::OnCategoryDownload()
{
    StartCatsByHand(false);
}

void WareMainWidget::OnCatsDownloadByVKS()
{
    StartCatsByHand(true);
}

// The button stays disabled while the automatic update runs; its end enables it.
void WareMainWidget::StartCatsByHand(bool byCategory)
{
    if (m_catsSync->IsAutoRunning()) {
        core::ui::ShowAppMsgBox(CategorySync::AutoRunningText(), this, QMessageBox::Ok);
        m_catsBtn->setEnabled(false);
        return;
    }
    ShowCatsProgress();
    m_catsSync->StartByHand(byCategory);
}

void WareMainWidget::ShowCatsProgress()
{
    if (!m_catsProgressDlg)
        m_catsProgressDlg.reset(new core::ui::VaProgressDialog);
    m_catsProgressDlg->Create(CategorySync::ByHandLabel(), CategorySync::CancelButtonText(), 0, 100, this);
    m_catsProgressDlg->SetValue(0);
    connect(m_catsProgressDlg->frame, &core::ui::VaProgressFrame::CancelSignal, this,
            &WareMainWidget::OnCancelCatsDownload, Qt::UniqueConnection);
}

void WareMainWidget::AddCatsProgressBar()
{
    m_catsProgressBar = new QProgressBar(this);
    m_catsProgressBar->setObjectName(QStringLiteral("cats_progress_bar"));
    m_catsProgressBar->setRange(0, 100);
    m_catsProgressBar->setFixedWidth(260);
    m_catsProgressBar->setTextVisible(false);
    m_statusBar->insertWidget(0, m_catsProgressBar);
}

void WareMainWidget::OnAutoSynSetValue(int value, const QString &text)
{
    if (!m_catsProgressBar)
        AddCatsProgressBar();
    m_statusLabel->setText(text);
    m_catsProgressBar->setValue(value);
}

// The category caches are reloaded by now, and the class tree rebuilt from them.
void WareMainWidget::OnAutoSynCatsFinished(bool success, const QString &text)
{
    Q_UNUSED(success);
    if (m_catsProgressBar) {
        m_statusBar->removeWidget(m_catsProgressBar);
        delete m_catsProgressBar;
        m_catsProgressBar = nullptr;
    }
    m_statusLabel->setText(text);
}

void WareMainWidget::OnSynByHandSetValue(int value)
{
    if (m_catsProgressDlg && !m_catsProgressDlg->IsCanceled())
        m_catsProgressDlg->SetValue(value);
}

void WareMainWidget::OnCancelCatsDownload()
{
    if (m_catsProgressDlg)
        m_catsProgressDlg->SetButtonEnabled(false);
    m_catsSync->CancelByHand();
}

void WareMainWidget::OnSynCatsByHandFinished(bool success, bool cancelled, const QString &format)
{
    if (!m_catsProgressDlg)
        return;
    m_catsProgressDlg->SetFinished();
    if (success)
        m_catsProgressDlg->SetValue(100);
    // The bar tells the outcome; "更新类目..." is over.
    m_catsProgressDlg->SetText(QString());
    m_catsProgressDlg->SetFormat(format);
    if (cancelled)
        m_catsProgressDlg->SetButtonEnabled(true);
    m_catsProgressDlg->SetButtonText(CategorySync::DoneButtonText());
    m_catsProgressDlg->Exec();
}

// List loading ----------------------------------------------------------

void WareMainWidget::OnFirstInitData()
{
    OnWareClassificationSwitch();
    update();
}

bool WareMainWidget::PromptAndLockEditor()
{
    if (!m_editor->PromptSaveIfModified())
        return false;
    m_editor->SetEditEnabled(false);
    return true;
}

// A switch away from changes whose save was refused would drop them.
void WareMainWidget::ReturnToListedView()
{
    const QSignalBlocker quietTabs(m_tabBar);
    for (int index = 0; index < m_tabBar->count(); ++index) {
        if (m_tabBar->tabData(index).toInt() == m_listedTabId)
            m_tabBar->setCurrentIndex(index);
    }
    WareClassification *tree = m_ui.m_wareTree;
    QTreeWidgetItem *listed = tree->ItemHolding(m_listedClass);
    if (!listed)
        return;
    const QSignalBlocker quietTree(tree);
    tree->setCurrentItem(listed);
}

void WareMainWidget::OnWareClassificationSwitch()
{
    if (!PromptAndLockEditor()) {
        ReturnToListedView();
        return;
    }
    WARECLASSDATA_PTR item;
    if (!m_ui.m_wareTree->GetSelectedItemData(item))
        return;
    const WARE_CLASS classType = item ? item->classType : WARE_CLASS_NONE;
    int sortColumn = 0;
    ApplyClassView(classType, sortColumn);
    LoadWareList(item, classType, sortColumn, CurrentTabId());
}

void WareMainWidget::ApplyClassView(WARE_CLASS classType, int &sortColumn)
{
    const WareClassView view =
        WareClassView::For(classType, UserInfo::Instance()->GetUserType(), m_ui.m_wareTree->m_searchSortColumn);
    SetButtonEnabled(m_uploadBtn, view.uploadEnabled);
    SetButtonEnabled(m_batchEditBtn, view.batchEditEnabled);
    SetButtonEnabled(m_deleteBtn, view.deleteEnabled);
    m_ui.m_wareTableView->SetHiddenColumns(view.hiddenColumns);
    RebuildTabs(view.tabs, view.CurrentTabIndex(CurrentTabId()));
    sortColumn = view.sortColumn;
}

void WareMainWidget::SetButtonEnabled(QToolButton *button, bool enabled)
{
    button->setEnabled(enabled && m_workingButtons.contains(button));
}

// The list is loaded once after the rebuild, not on every tab the rebuild
// makes current on its way.
void WareMainWidget::RebuildTabs(const QList<int> &tabs, int currentIndex)
{
    const QSignalBlocker quiet(m_tabBar);
    while (m_tabBar->count() > 0)
        m_tabBar->removeTab(0);
    m_tabBar->setVisible(!tabs.isEmpty());
    for (const int tab : tabs)
        m_tabBar->setTabData(m_tabBar->addTab(m_tabTexts.value(tab)), tab);
    m_tabBar->setCurrentIndex(currentIndex);
}

int WareMainWidget::CurrentTabId() const
{
    const int index = m_tabBar->currentIndex();
    return index < 0 ? -1 : m_tabBar->tabData(index).toInt();
}

int WareMainWidget::SortColumnOf(WARE_CLASS classType) const
{
    return WareClassView::For(classType, UserInfo::Instance()->GetUserType(), m_ui.m_wareTree->m_searchSortColumn)
        .sortColumn;
}

void WareMainWidget::OnTabarCurrentChanged(int index)
{
    if (index < 0)
        return;
    if (!PromptAndLockEditor()) {
        ReturnToListedView();
        return;
    }
    WARECLASSDATA_PTR item;
    if (!m_ui.m_wareTree->GetSelectedItemData(item))
        return;
    const WARE_CLASS classType = item ? item->classType : WARE_CLASS_NONE;
    LoadWareList(item, classType, SortColumnOf(classType), m_tabBar->tabData(index).toInt());
}

void WareMainWidget::LoadWareList(const WARECLASSDATA_PTR &item, WARE_CLASS classType, int sortColumn, int tabId)
{
    m_listedClass = item;
    m_listedTabId = tabId;
    m_listedClassType = classType;
    const WareQuery statement = WareListQuery().Statement(item, tabId, m_ui.m_wareTree->m_searchCondition);
    if (statement.IsEmpty()) {
        m_loader->Cancel();
        m_model->Clear();
    } else {
        m_ui.m_wareTableView->OnModelReset();
        m_loader->Load(statement, sortColumn, false);
        m_ui.m_wareTableView->SetSortColumn(sortColumn, false);
    }
    m_ui.m_wareTableView->SetHeaderCheckState(Qt::Unchecked);
}

void WareMainWidget::OnListRowsAdded()
{
    SelectPendingWare(false);
}

void WareMainWidget::OnListLoaded(bool success, int rows)
{
    if (!success)
        ZLOG_INFO("ware", tr("获取商品信息失败！"));
    if (m_listedClassType == WARE_CLASS_SEARCH)
        m_ui.m_wareTree->setWareClassificationCount(WARE_CLASS_SEARCH, rows);
    SelectPendingWare(true);
}

void WareMainWidget::SelectPendingWare(bool complete)
{
    if (m_selectClassType != m_listedClassType || m_selectClientId.isEmpty())
        return;
    const int row = RowOf(m_selectClientId);
    if (row >= 0)
        m_ui.m_wareTableView->selectRow(row);
    else if (!complete)
        return;
    m_selectClassType = -1;
    m_selectClientId.clear();
}

// Searches --------------------------------------------------------------

void WareMainWidget::OnSearchWare(Zentrova::ware::WareQuery strWhere)
{
    WareClassification *tree = m_ui.m_wareTree;
    if (tree->m_searchCondition != strWhere)
        tree->m_searchCondition = strWhere;
    disconnect(tree, &QTreeWidget::itemSelectionChanged, this, &WareMainWidget::OnWareClassificationSwitch);
    tree->SelectClass(WARE_CLASS_SEARCH);
    OnWareClassificationSwitch();
    connect(tree, &QTreeWidget::itemSelectionChanged, this, &WareMainWidget::OnWareClassificationSwitch);
}

void WareMainWidget::OnSearchRepeatWare()
{
    m_ui.m_wareTree->m_searchSortColumn = 3;
    OnSearchWare(WareListQuery::RepeatedGoods());
}

void WareMainWidget::OnSearchNoShopCategoryWare()
{
    m_ui.m_wareTree->m_searchSortColumn = 2;
    OnSearchWare(WareListQuery::NoShopCategoryGoods());
}

void WareMainWidget::OnClearSearchWare()
{
    WareClassification *tree = m_ui.m_wareTree;
    if (tree->GetCurrentClassType() == WARE_CLASS_SEARCH && m_model->rowCount() > 0)
        m_model->Clear();
    tree->setWareClassificationCount(WARE_CLASS_SEARCH, 0);
    tree->m_searchCondition = WareQuery();
    tree->m_searchSortColumn = 2;
}

// Selection and status texts ---------------------------------------------

QModelIndexList WareMainWidget::SelectedRows() const
{
    const QItemSelectionModel *selection = m_ui.m_wareTableView->selectionModel();
    return selection ? selection->selectedRows(0) : QModelIndexList();
}

void WareMainWidget::OnSelectWareChanged(QItemSelection selected, QItemSelection deselected)
{
    Q_UNUSED(selected);
    Q_UNUSED(deselected);
    if (!m_editor->PromptSaveIfModified()) {
        SelectEditedRow();
        return;
    }
    const QModelIndexList rows = SelectedRows();
    if (rows.isEmpty()) {
        ZLOG_DEBUG("contol", tr("没有选择任何商品！"));
        m_editor->SetEditEnabled(false);
        return;
    }
    m_statusLabel->clear();
    m_errorLabel->clear();
    const bool inRecycleBin = m_ui.m_wareTree->GetCurrentClassType() == WARE_CLASS_RECYCLE;
    m_editor->SetEditEnabled(!inRecycleBin);
    m_editor->SetWare(m_model->GetClientId(rows.first().row()), 0, false);
    m_editor->SetPreviewEnabled(!inRecycleBin);
}

int WareMainWidget::RowOf(const QString &clientId) const
{
    for (int row = 0; row < m_model->rowCount(); ++row) {
        if (m_model->GetClientId(row) == clientId)
            return row;
    }
    return -1;
}

// A move to another row would drop changes whose save was refused.
void WareMainWidget::SelectEditedRow()
{
    const int row = RowOf(m_editor->GetClientId());
    QItemSelectionModel *selection = m_ui.m_wareTableView->selectionModel();
    if (row < 0 || !selection)
        return;
    ConnectSelection(false);
    selection->setCurrentIndex(m_model->index(row, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    ConnectSelection(true);
}

void WareMainWidget::OnShowStatusMsg(QString msg, int index)
{
    if (!m_statusLabel || !m_errorLabel)
        return;
    if (msg.isEmpty() && index == 2) {
        m_statusLabel->clear();
        m_errorLabel->clear();
    } else if (index == 0) {
        m_statusLabel->setText(msg);
    } else if (index == 1) {
        m_errorLabel->setText(QStringLiteral("<font color=#FF0000>%1</font>").arg(msg));
    }
}

// Rows that changed elsewhere --------------------------------------------

// A saved item not listed yet is announced at once.
// An item the save moved out of the selected tree item has left the list
// already and stays out of it.
void WareMainWidget::OnRefreshWareShowMsg(WARE_LIST_STRUCT wareStruct)
{
    m_model->ReplaceWare(wareStruct);
    m_ui.m_wareTableView->viewport()->update();
    m_editor->SetWare(wareStruct.client_id, 0, false);
}

void WareMainWidget::OnOneWareDownloadFinished(entity::WareDataEntity *pData,
                                               entity::WareDataEntity::ENUM_WARE_STATUS srcStatus,
                                               QString strSrcSellerCats)
{
    if (!pData)
        return;
    WareClassification *tree = m_ui.m_wareTree;
    const WARE_CLASS newClass = tree->GetClassTypeOfStatus(pData->GetWareStatus());
    const WARE_CLASS oldClass = tree->GetClassTypeOfStatus(srcStatus);
    const QString cats = pData->GetShopCategorys();
    // An item the selected item no longer shows leaves the list, also when it
    // was listed before: its row would show what it no longer is.
    if (tree->IsInSelectedItem(newClass, cats)) {
        WARE_LIST_STRUCT row;
        pData->ToWareListStruct(row);
        m_model->AddOrReplaceWare(row, 1);
        m_model->FlushInsertedRows();
    } else {
        m_model->RemoveWare(pData->GetWareId(), pData->GetClientId());
    }
    tree->MoveWareCount(oldClass, newClass, strSrcSellerCats, cats);
    update();
    utils::ReleaseHandedOverRecord(pData);
}

void WareMainWidget::OnUploadSucceed(QString clientId, qint16 state, WARE_CLASS srcType, WARE_CLASS dstType,
                                     int nSucceed, QString strSellerCats)
{
    if (m_ui.m_wareTree->GetCurrentClassType() == WARE_CLASS_SEARCH || nSucceed == 0)
        return;
    m_ui.m_wareTree->MoveWareCount(srcType, dstType, strSellerCats, strSellerCats);
    if (srcType != dstType) {
        m_model->RemoveWare(0, clientId);
        return;
    }
    if (m_ui.m_wareTableView->SetUploadStatus(clientId, state == 1 ? 1 : 2))
        m_ui.m_wareTableView->viewport()->update();
}

void WareMainWidget::OnWareSellerCatChanged(qint64 wareId, QString strClientId, QString strSrcSellerCats,
                                            QString strDstSellerCats)
{
    WareClassification *tree = m_ui.m_wareTree;
    const WARE_CLASS classType = tree->GetCurrentClassType();
    if (!tree->IsInSelectedItem(classType, strDstSellerCats)) {
        ConnectSelection(false);
        m_model->RemoveWare(wareId, strClientId);
        ConnectSelection(true);
    }
    tree->MoveWareCount(classType, classType, strSrcSellerCats, strDstSellerCats);
    update();
}

// Restore, copy and paste ------------------------------------------------

void WareMainWidget::OnMenuRestoreWare()
{
    const QModelIndexList rows = SelectedRows();
    if (rows.isEmpty())
        return;
    ConnectSelection(false);
    m_editor->SetEditEnabled(false);
    QList<WareKey> keys;
    m_model->GetWareKeys(keys, rows);
    const QStringList restored = WareRestore::Restore(keys);
    for (const QString &clientId : restored)
        m_model->RemoveWare(-1, clientId);
    if (!restored.isEmpty())
        m_ui.m_wareTree->MoveClassCount(WARE_CLASS_RECYCLE, WARE_CLASS_LOCAL, restored.size());
    ConnectSelection(true);
}

void WareMainWidget::OnMenuCopyWare()
{
    QStringList clientIds;
    m_ui.m_wareTableView->GetSelectedClientIds(clientIds);
    if (!clientIds.isEmpty())
        m_copiedClientIds = clientIds;
}

void WareMainWidget::OnMenuCopyWareIdToClipboard()
{
    QList<qint64> wareIds;
    m_ui.m_wareTableView->GetSelectedWareIds(wareIds);
    if (wareIds.isEmpty())
        return;
    QStringList lines;
    for (const qint64 wareId : wareIds)
        lines << QString::number(wareId);
    QApplication::clipboard()->setText(lines.join(QLatin1Char('\n')), QClipboard::Clipboard);
}

void WareMainWidget::OnMenuPasteWare()
{
    if (m_copiedClientIds.isEmpty())
        return;
    const WARE_CLASS classType = m_ui.m_wareTree->GetCurrentClassType();
    QList<WARE_LIST_STRUCT> pasted;
    WarePaste(classType).Paste(m_copiedClientIds, pasted);
    for (const WARE_LIST_STRUCT &row : qAsConst(pasted))
        AddPastedRow(row, classType);
}

void WareMainWidget::AddPastedRow(const WARE_LIST_STRUCT &row, WARE_CLASS classType)
{
    m_model->AddOrReplaceWare(row, 1);
    m_model->FlushInsertedRows();
    m_ui.m_wareTree->MoveClassCount(WARE_CLASS_NONE, classType, 1);
    update();
}

// New goods and editing in a dialog --------------------------------------

void WareMainWidget::InitEditDialogs()
{
    m_editDialogs = new WareEditDialogs(this);
    connect(m_editDialogs, &WareEditDialogs::WareStatusChanged, this, &WareMainWidget::OnShowStatusMsg);
    connect(m_editDialogs, &WareEditDialogs::SaveChangeSuccess, this, &WareMainWidget::OnRefreshWareShowMsg);
    connect(m_editDialogs, &WareEditDialogs::sigWareSellerCatChanged, this, &WareMainWidget::OnWareSellerCatChanged);
    connect(m_editDialogs, &WareEditDialogs::AdvanceSearchSignal, this, &WareMainWidget::OnSearchWare);
}

void WareMainWidget::OnShowNewWareMenu()
{
    m_newWareMenu->clear();
    AddMenuAction(m_newWareMenu, tr("新建新品"), this, SLOT(OnNewWareBtnClk()));
    AddMenuAction(m_newWareMenu, tr("新建模板"), this, SLOT(OnMenuNewWareTemplate()));
    m_newWareMenu->addSeparator();
    bool more = false;
    for (const NewWareMenu::Template &entry : NewWareMenu::MenuTemplates(more))
        AddMenuAction(m_newWareMenu, entry.first, this, SLOT(OnTemplateToNewWare()), entry.second);
    if (!more)
        return;
    m_newWareMenu->addSeparator();
    AddMenuAction(m_newWareMenu, tr("更多模板"), this, SLOT(OnMenuMoreTemplate()));
}

void WareMainWidget::OnNewWareBtnClk()
{
    OpenEditorForNew(NewWareMenu::NewWare());
}

void WareMainWidget::OnMenuNewWareTemplate()
{
    OpenEditorForNew(NewWareMenu::NewTemplate());
}

void WareMainWidget::OnTemplateToNewWare()
{
    if (auto *action = qobject_cast<QAction *>(sender()))
        OpenEditorForNew(NewWareMenu::FromTemplate(action->data()));
}

void WareMainWidget::OpenEditorForNew(const NewWareMenu::EditorRequest &request)
{
    WARE_LIST_STRUCT saved;
    if (m_editDialogs->EditNew(request, saved))
        PlaceNewWare(saved);
}

void WareMainWidget::PlaceNewWare(const WARE_LIST_STRUCT &row)
{
    WareClassification *tree = m_ui.m_wareTree;
    const WARE_CLASS classType = tree->GetClassTypeOfStatus(row.ware_status);
    if (classType == WARE_CLASS_TEMPLATE)
        NewWareMenu::RememberSavedTemplate(row.template_name, row.client_id);
    tree->MoveWareCount(WARE_CLASS_NONE, classType, row.shop_categorys, row.shop_categorys);
    if (tree->IsInSelectedItem(classType, row.shop_categorys)) {
        m_model->AddOrReplaceWare(row, 0);
        m_model->FlushInsertedRows();
        return;
    }
    m_selectClassType = classType;
    m_selectClientId = row.client_id;
    tree->SelectClass(classType);
}

void WareMainWidget::OnViewDoubleClicked(QModelIndex index)
{
    const WARE_CLASS current = m_ui.m_wareTree->GetCurrentClassType();
    if (index.row() < 0 || index.column() < 0 || !index.model() || !StoredWareEditing::Opens(current)
        || !m_editor->PromptSaveIfModified())
        return;
    m_editDialogs->EditStored(m_model->GetClientId(index.row()), StoredWareEditing::Title(current));
}

// Imports, exports and product pages ------------------------------------

void WareMainWidget::InitTransferCommands()
{
    m_transfer = new WareTransferCommands(this, m_ui.m_wareTableView, m_model, m_ui.m_wareTree, m_editor);
    connect(m_transfer, &WareTransferCommands::OneWareStored, this, &WareMainWidget::OnOneWareDownloadFinished);
    connect(m_transfer, &WareTransferCommands::StoredWaresChanged, this, [this] { RefreshEditor(); });
    ConnectButton(m_importBtn, m_transfer, SLOT(OnQuickImport()));
    ConnectButton(m_exportBtn, m_transfer, SLOT(OnCSVExportBtnClk()));
}

void WareMainWidget::RefreshEditor()
{
    const QString clientId = m_editor->GetClientId();
    if (!clientId.isEmpty())
        m_editor->SetWare(clientId, 0, false);
}

// Batch edits ------------------------------------------------------------

void WareMainWidget::OnShowBatchEditMenu()
{
    if (!m_batchEditMenu->isEmpty())
        return;
    // By batch-edit type.
    static const char *const editSlots[] = {
        SLOT(OnBatchEditTitle()),       SLOT(OnBatchEditAd()),           SLOT(OnBatchEditPackingList()),
        SLOT(OnBatchEditService()),     SLOT(OnBatchEditQxPrice()),      SLOT(OnBatchEditCostPrice()),
        SLOT(OnBatchEditMarketPrice()), SLOT(OnBatchEditShopCategory()), SLOT(OnBatchEditStock()),
        SLOT(OnBatchEditDescription()), SLOT(OnBatchEditSize())};
    for (const BatchEditMenu::Entry &entry : BatchEditMenu::Entries(UserInfo::Instance()->GetUserType())) {
        if (entry.IsSeparator())
            m_batchEditMenu->addSeparator();
        else if (entry.batchEditType >= 0)
            AddMenuAction(m_batchEditMenu, entry.text, this, editSlots[entry.batchEditType]);
        else
            AddMenuAction(m_batchEditMenu, entry.text, m_transfer, SLOT(OnMenuImportCSV()), entry.importKind);
    }
}

void WareMainWidget::OnBatchEditClicked()
{
    OpenBatchEdit(BATCH_EDIT_TITLE);
}

void WareMainWidget::OnBatchEditTitle()
{
    OpenBatchEdit(BATCH_EDIT_TITLE);
}

void WareMainWidget::OnBatchEditAd()
{
    OpenBatchEdit(BATCH_EDIT_AD);
}

void WareMainWidget::OnBatchEditPackingList()
{
    OpenBatchEdit(BATCH_EDIT_PACK_LISTING);
}

void WareMainWidget::OnBatchEditService()
{
    OpenBatchEdit(BATCH_EDIT_SERVICE);
}

void WareMainWidget::OnBatchEditShopCategory()
{
    OpenBatchEdit(BATCH_EDIT_SHOP_CATEGORY);
}

void WareMainWidget::OnBatchEditQxPrice()
{
    OpenBatchEdit(BATCH_EDIT_QX_PRICE);
}

void WareMainWidget::OnBatchEditMarketPrice()
{
    OpenBatchEdit(BATCH_EDIT_MARKET_PRICE);
}

void WareMainWidget::OnBatchEditCostPrice()
{
    OpenBatchEdit(BATCH_EDIT_COST_PRICE);
}

void WareMainWidget::OnBatchEditStock()
{
    OpenBatchEdit(BATCH_EDIT_STOCK);
}

void WareMainWidget::OnBatchEditDescription()
{
    OpenBatchEdit(BATCH_EDIT_DESC);
}

void WareMainWidget::OnBatchEditSize()
{
    OpenBatchEdit(BATCH_EDIT_SIZE);
}

void WareMainWidget::OpenBatchEdit(int editType)
{
    if (!m_editor->PromptSaveIfModified())
        return;
    BatchEditMenu::CountBatchEdit();
    QList<WARE_LIST_STRUCT> rows;
    m_model->GetCheckedWares(rows);
    if (rows.isEmpty()) {
        core::ui::ShowAppMsgBox(BatchEditMenu::NothingCheckedText(), this, QMessageBox::Ok);
        return;
    }
    if (!m_editDialogs->BatchEdit(rows, editType))
        return;
    // Goods the edit moved out of the selected tree item have left the list
    // already; the others show what it stored.
    for (const WARE_LIST_STRUCT &row : qAsConst(rows))
        m_model->ReplaceWare(row);
    m_ui.m_wareTableView->viewport()->update();
    RefreshEditor();
}

// Advanced search and settings -------------------------------------------

void WareMainWidget::OnAdvaceSearchBtnClicked()
{
    m_editDialogs->AdvanceSearch();
}

void WareMainWidget::OnSettingsBtnClicked()
{
    m_editDialogs->Settings();
}

} // namespace ware
} // namespace Zentrova
