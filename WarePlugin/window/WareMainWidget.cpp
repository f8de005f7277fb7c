#include "WarePlugin/window/WareMainWidget.h"

#include "WarePlugin/EditPage/WareEditerWidget.h"
#include "WarePlugin/commands/WareContextMenuPlan.h"
#include "WarePlugin/core/UserInfo.h"
#include "WarePlugin/query/WareListQuery.h"
#include "WarePlugin/table/WareClassView.h"
#include "WarePlugin/table/WareListLoader.h"
#include "WarePlugin/table/WareTableViewModel.h"
#include "WarePlugin/tableui/WareTableView.h"
#include "WarePlugin/widgets/WareClassification.h"
#include "WarePlugin/widgets/WareSearch.h"
#include "WarePlugin/window/MenuActions.h"
#include "WarePlugin/window/WareCategoryCommands.h"
#include "WarePlugin/window/WareEditCommands.h"
#include "WarePlugin/window/WareEditDialogs.h"
#include "WarePlugin/window/WareOnlineCommands.h"
#include "WarePlugin/window/WareRowCommands.h"
#include "WarePlugin/window/WareTransferCommands.h"
#include "common/utils/ZLog.h"

#include <QCloseEvent>
#include <QCursor>
#include <QLabel>
#include <QMenu>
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
    m_editor->SetEditEnabled(false);
    m_ui.splitter->setSizes({200, 210});
    // A taller window lengthens the list; the editor keeps its height.
    m_ui.splitter->setStretchFactor(0, 1);
    m_ui.splitter->setStretchFactor(1, 0);
    InitConnections();
    InitCommandGroups();
    m_categories->StartAutoCategoryUpdate();
    for (QWidget *child : findChildren<QWidget *>())
        child->setMouseTracking(true);
    QTimer::singleShot(0, this, &WareMainWidget::OnFirstInitData);
}

// The category update is stopped and awaited before the widgets it reports
// to go, then the comment synchronisation.
WareMainWidget::~WareMainWidget()
{
    delete m_categories;
    delete m_online;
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

QToolButton *WareMainWidget::AddToolButton(const QString &icon, const QString &text, const QString &tip)
{
    auto *button = new QToolButton(m_toolBar);
    button->setIcon(QIcon(icon));
    button->setText(text);
    button->setToolTip(tip);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setMinimumHeight(kToolButtonHeight);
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

QMenu *WareMainWidget::AttachMenu(QToolButton *button)
{
    auto *menu = new QMenu(this);
    button->setMenu(menu);
    button->setPopupMode(QToolButton::MenuButtonPopup);
    return menu;
}

// The buttons are connected with their commands once the command groups are
// there (ConnectCommandGroups).
void WareMainWidget::InitToolBar()
{
    m_toolBar = new QToolBar(tr("toolbar"), this);
    m_toolBar->setObjectName(QStringLiteral("waremanage_toolbar"));
    m_toolBar->setIconSize(QSize(16, 16));
    m_ui.toolbar_horizontalLayout->addWidget(m_toolBar);
    m_newWareBtn = AddToolButton(QStringLiteral(":/images/toolbtn_newware.png"), tr("新建新品"), tr("新建新品"));
    m_newWareMenu = AttachMenu(m_newWareBtn);
    m_catsBtn = AddToolButton(QStringLiteral(":/images/toolbtn_downloadcats.png"), tr("更新类目"), tr("更新类目"));
    m_catsMenu = AttachMenu(m_catsBtn);
    m_downloadBtn = AddToolButton(QStringLiteral(":/images/toolbtn_downloadware.png"), tr("下载商品"), tr("下载商品"));
    m_downloadBtn->setFixedWidth(70);
    m_uploadBtn = AddToolButton(QStringLiteral(":/images/toolbtn_upload.png"), tr("上传商品"), tr("上传商品"));
    m_batchEditBtn =
        AddToolButton(QStringLiteral(":/images/toolbtn_batchedit.png"), tr("批量修改"), tr("批量修改商品信息"));
    m_batchEditMenu = AttachMenu(m_batchEditBtn);
    m_advSearchBtn = AddToolButton(QStringLiteral(":/images/toolbtn_search.png"), tr("高级搜索"), tr("高级搜索"));
    m_advSearchMenu = AttachMenu(m_advSearchBtn);
    m_importBtn = AddToolButton(QStringLiteral(":/images/toolbtn_wareimport.png"), tr("商品导入"),
                                tr("把CSV文件中的商品数据保存到橙岭工作台中"));
    m_importMenu = AttachMenu(m_importBtn);
    m_exportBtn = AddToolButton(QStringLiteral(":/images/toolbtn_wareexport.png"), tr("商品导出"),
                                tr("把橙岭工作台中的商品数据保存到CSV文件中"));
    m_exportMenu = AttachMenu(m_exportBtn);
    m_deleteBtn = AddToolButton(QStringLiteral(":/images/toolbtn_waredel.png"), tr("删除商品"), tr("删除商品本地数据"));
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

void WareMainWidget::InitConnections()
{
    ConnectSelection(true);
    connect(m_editor, &WareEditerWidget::SaveChangeSuccess, this, &WareMainWidget::OnRefreshWareShowMsg);
    connect(m_ui.m_wareTableView, &QWidget::customContextMenuRequested, this, &WareMainWidget::OnViewContextMenu);
    m_ui.m_wareTableView->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_ui.m_wareTree, &QTreeWidget::itemSelectionChanged, this, &WareMainWidget::OnWareClassificationSwitch);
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
    AddMenuAction(m_advSearchMenu, tr("高级搜索"), m_edits, SLOT(OnAdvaceSearchBtnClicked()));
    AddMenuAction(m_advSearchMenu, tr("重复商品"), this, SLOT(OnSearchRepeatWare()));
    AddMenuAction(m_advSearchMenu, tr("未分配店内分类的商品"), this, SLOT(OnSearchNoShopCategoryWare()));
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
        {WareMenuEntry::Upload, {m_online, SLOT(OnMenuUploadWare())}},
        {WareMenuEntry::Delete, {m_rows, SLOT(OnMenuDeleteWare())}},
        {WareMenuEntry::CopyWare, {m_rows, SLOT(OnMenuCopyWare())}},
        {WareMenuEntry::PasteWare, {m_rows, SLOT(OnMenuPasteWare())}},
        {WareMenuEntry::CopyWareIds, {m_rows, SLOT(OnMenuCopyWareIdToClipboard())}},
        {WareMenuEntry::Restore, {m_rows, SLOT(OnMenuRestoreWare())}},
        {WareMenuEntry::NewWare, {m_edits, SLOT(OnNewWareBtnClk())}},
        {WareMenuEntry::NewTemplate, {m_edits, SLOT(OnMenuNewWareTemplate())}},
        {WareMenuEntry::TemplateToNewWare, {m_edits, SLOT(OnTemplateToNewWare())}},
        {WareMenuEntry::OpenWareUrl, {m_transfer, SLOT(OnMenuOpenWareUrl())}}};
    for (const WareMenuEntry &entry :
         WareContextMenuPlan::Entries(classType, onRow, m_rows->HasCopied(), rowClientId)) {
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

// Command groups ---------------------------------------------------------

void WareMainWidget::InitCommandGroups()
{
    WareWindowParts parts;
    parts.window = this;
    parts.table = m_ui.m_wareTableView;
    parts.model = m_model;
    parts.tree = m_ui.m_wareTree;
    parts.editor = m_editor;
    parts.connectSelection = [this](bool connected) { ConnectSelection(connected); };
    parts.refreshEditor = [this] { RefreshEditor(); };
    parts.selectWhenListed = [this](WARE_CLASS classType, const QString &clientId) {
        m_selectClassType = classType;
        m_selectClientId = clientId;
    };
    InitEditDialogs();
    m_transfer = new WareTransferCommands(this, m_ui.m_wareTableView, m_model, m_ui.m_wareTree, m_editor);
    m_categories = new WareCategoryCommands(this, m_catsBtn, m_statusBar, m_statusLabel);
    m_rows = new WareRowCommands(parts);
    m_online = new WareOnlineCommands(parts);
    m_edits = new WareEditCommands(parts, m_editDialogs, m_transfer, m_newWareMenu, m_batchEditMenu);
    ConnectCommandGroups();
}

void WareMainWidget::InitEditDialogs()
{
    m_editDialogs = new WareEditDialogs(this);
    connect(m_editDialogs, &WareEditDialogs::WareStatusChanged, this, &WareMainWidget::OnShowStatusMsg);
    connect(m_editDialogs, &WareEditDialogs::SaveChangeSuccess, this, &WareMainWidget::OnRefreshWareShowMsg);
    connect(m_editDialogs, &WareEditDialogs::sigWareSellerCatChanged, this, &WareMainWidget::OnWareSellerCatChanged);
    connect(m_editDialogs, &WareEditDialogs::AdvanceSearchSignal, this, &WareMainWidget::OnSearchWare);
}

void WareMainWidget::ConnectCommandGroups()
{
    ConnectButton(m_newWareBtn, m_edits, SLOT(OnNewWareBtnClk()));
    connect(m_newWareMenu, &QMenu::aboutToShow, m_edits, &WareEditCommands::OnShowNewWareMenu);
    ConnectButton(m_catsBtn, m_categories, SLOT(OnPartCatsDownload()));
    connect(m_catsMenu, &QMenu::aboutToShow, m_categories, &WareCategoryCommands::OnShowCatsMenu);
    ConnectButton(m_downloadBtn, m_online, SLOT(OnDownloadWare()));
    ConnectButton(m_uploadBtn, m_online, SLOT(OnUploadWareBtnClicked()));
    ConnectButton(m_batchEditBtn, m_edits, SLOT(OnBatchEditClicked()));
    connect(m_batchEditMenu, &QMenu::aboutToShow, m_edits, &WareEditCommands::OnShowBatchEditMenu);
    ConnectButton(m_advSearchBtn, m_edits, SLOT(OnAdvaceSearchBtnClicked()));
    connect(m_advSearchMenu, &QMenu::aboutToShow, this, &WareMainWidget::OnShowAdvanceSearchMenu);
    ConnectButton(m_importBtn, m_transfer, SLOT(OnQuickImport()));
    connect(m_importMenu, &QMenu::aboutToShow, m_transfer, [this] { m_transfer->FillImportMenu(m_importMenu); });
    ConnectButton(m_exportBtn, m_transfer, SLOT(OnCSVExportBtnClk()));
    connect(m_exportMenu, &QMenu::aboutToShow, m_transfer, [this] { m_transfer->FillExportMenu(m_exportMenu); });
    ConnectButton(m_deleteBtn, m_rows, SLOT(OnDeleteLocalWare()));
    connect(m_settingsBtn, &QToolButton::clicked, m_edits, &WareEditCommands::OnSettingsBtnClicked);
    connect(m_ui.m_wareTableView, &QAbstractItemView::doubleClicked, m_edits, &WareEditCommands::OnViewDoubleClicked);
    connect(m_transfer, &WareTransferCommands::OneWareStored, m_online, &WareOnlineCommands::OnOneWareDownloadFinished);
    connect(m_transfer, &WareTransferCommands::StoredWaresChanged, this, [this] { RefreshEditor(); });
}

void WareMainWidget::RefreshEditor()
{
    const QString clientId = m_editor->GetClientId();
    if (!clientId.isEmpty())
        m_editor->SetWare(clientId, 0, false);
}

} // namespace ware
} // namespace Zentrova
