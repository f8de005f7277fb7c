/*
 * Joins the class tree, tabs, search bar, goods list and editor into one window and forwards the
 * commands to helper objects. A new tree item or tab first settles the editor's unsaved changes;
 * LoadWareList then turns the choice into a statement, and the loader fills the model with its
 * rows. A search stores its condition in the tree and takes the same path through the search
 * class. The m_listed fields remember what was loaded last, so that a refused switch can be
 * undone, and the m_select fields name an item to select once its row arrives.
 */
#include "WarePlugin/window/WareMainWidget.h"

#include "WarePlugin/BatchEditer/BATCH_EDIT_TYPE.h"
#include "WarePlugin/EditPage/WareEditerWidget.h"
#include "WarePlugin/commands/WareContextMenuPlan.h"
#include "WarePlugin/core/UserInfo.h"
#include "WarePlugin/download/CategorySync.h"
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

// Shared by both toolbars, so that their buttons line up in one row.
const int kToolButtonHeight = 45;

} // namespace

// The order of the steps matters. The toolbar comes before the command groups, which take its
// menus and category button; the model comes before the loader, the table and the groups that hold
// it; the status bar comes before the category update, which puts a progress bar into it.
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
    // Nothing is selected yet; OnSelectWareChanged unlocks the editor with the first row.
    m_editor->SetEditEnabled(false);
    m_ui.splitter->setSizes({200, 210});
    // A taller window lengthens the list; the editor keeps its height.
    m_ui.splitter->setStretchFactor(0, 1);
    m_ui.splitter->setStretchFactor(1, 0);
    InitConnections();
    InitCommandGroups();
    StartAutoCategoryUpdate();
    // Mouse tracking is not inherited, so it is set on each child that exists by now. A widget
    // added later has to set its own.
    for (QWidget *child : findChildren<QWidget *>())
        child->setMouseTracking(true);
    // Queued with a zero timer, so that the first list loads from the event loop and not inside
    // the constructor.
    QTimer::singleShot(0, this, &WareMainWidget::OnFirstInitData);
}

// The category update is stopped and awaited before the widgets it reports
// to go, then the comment synchronisation.
WareMainWidget::~WareMainWidget()
{
    // Left to the parent's clean-up, this would go after widgets that were created earlier. Here
    // the window's slots and members are still in place for whatever it reports while ending.
    delete m_categories;
    delete m_online;
}

void WareMainWidget::closeEvent(QCloseEvent *event)
{
    // False means the changes are neither saved nor given up, so the window stays open.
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

// The slot is a SLOT() string of this class, matched by name at run time. A renamed slot still
// compiles and leaves the button dead with only a warning from Qt, so the strings must be changed
// along with the slots.
QToolButton *WareMainWidget::AddToolButton(const QString &icon, const QString &text, const QString &tip,
                                           const char *slot)
{
    auto *button = new QToolButton(m_toolBar);
    button->setIcon(QIcon(icon));
    button->setText(text);
    button->setToolTip(tip);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setMinimumHeight(kToolButtonHeight);
    connect(button, SIGNAL(clicked()), this, slot);
    m_toolBar->addWidget(button);
    m_toolBar->addSeparator();
    return button;
}

QMenu *WareMainWidget::AttachMenu(QToolButton *button, const char *menuSlot)
{
    auto *menu = new QMenu(this);
    button->setMenu(menu);
    // With this mode a click on the button runs its own command and only the arrow opens the menu.
    button->setPopupMode(QToolButton::MenuButtonPopup);
    // The menu starts empty; its slot fills it just before it shows.
    connect(menu, SIGNAL(aboutToShow()), this, menuSlot);
    return menu;
}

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
    // This menu and m_newWareMenu are handed to WareEditCommands, so both must exist before
    // InitCommandGroups runs.
    m_batchEditMenu = AttachMenu(m_batchEditBtn, SLOT(OnShowBatchEditMenu()));
    m_advSearchBtn = AddToolButton(QStringLiteral(":/images/toolbtn_search.png"), tr("高级搜索"), tr("高级搜索"),
                                   SLOT(OnAdvaceSearchBtnClicked()));
    m_advSearchMenu = AttachMenu(m_advSearchBtn, SLOT(OnShowAdvanceSearchMenu()));
    // The button shares its slot with entries of the import menu. On a click here the sender is
    // the button and not an entry with data.
    m_importBtn = AddToolButton(QStringLiteral(":/images/toolbtn_wareimport.png"), tr("商品导入"),
                                tr("把CSV文件中的商品数据保存到橙岭工作台中"), SLOT(OnQuickImport()));
    m_importMenu = AttachMenu(m_importBtn, SLOT(OnShowCSVImportMenu()));
    m_exportBtn = AddToolButton(QStringLiteral(":/images/toolbtn_wareexport.png"), tr("商品导出"),
                                tr("把橙岭工作台中的商品数据保存到CSV文件中"), SLOT(OnCSVExportBtnClk()));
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
    // The texts are looked up by tab id in RebuildTabs, where an id missing here would give a tab
    // without a text.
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
    // Goes to the top for now; InitSearchBar puts its own widgets above it afterwards.
    m_ui.verticalLayout->insertWidget(0, row);
}

void WareMainWidget::InitSearchBar()
{
    m_search = new WareSearch(this);
    // Each insert at 0 pushes the earlier ones down. From the top the column ends up as line,
    // search bar and tab row, so swapping these calls changes the layout.
    m_ui.verticalLayout->insertWidget(0, m_search);
    m_ui.verticalLayout->insertWidget(0, NewLine(m_ui.verticalLayoutWidget));
    connect(m_search, &WareSearch::SearchWareSignal, this, &WareMainWidget::SearchFor);
    connect(m_search, &WareSearch::ClearSearchSignal, this, &WareMainWidget::OnClearSearchWare);
}

void WareMainWidget::InitEditor()
{
    m_editor = new WareEditerWidget(this);
    m_editor->setMouseTracking(true);
    // Index 1 puts the editor below the list; the constructor's sizes and stretch factors count on
    // this order.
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
    // The outcomes carry the server's errors.
    m_statusLabel->setTextFormat(Qt::PlainText);
    m_statusLabel->setMinimumWidth(500);
    // Unlike the status label this one is not held to plain text, because OnShowStatusMsg colours
    // its message with markup.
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
    // Without this policy the view does not emit the signal connected above.
    m_ui.m_wareTableView->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_ui.m_wareTree, &QTreeWidget::itemSelectionChanged, this, &WareMainWidget::OnWareClassificationSwitch);
    connect(m_searchBarBtn, &QToolButton::clicked, this, &WareMainWidget::OnShowAdvancedSearchClicked);
    connect(m_tabBar, &QTabBar::currentChanged, this, &WareMainWidget::OnTabarCurrentChanged);
    connect(m_loader, &WareListLoader::RowsAdded, this, &WareMainWidget::OnListRowsAdded);
    connect(m_loader, &WareListLoader::Finished, this, &WareMainWidget::OnListLoaded);
}

void WareMainWidget::ConnectSelection(bool connected)
{
    // Callers switch the signal off and on around changes of their own to the list or the
    // selection. Qt::UniqueConnection keeps a repeated true from running the slot twice. Nothing
    // counts the calls, so in nested pairs the inner true would already reconnect.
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
    // Filled at the first showing and then kept, as its entries do not change.
    if (!m_advSearchMenu || !m_advSearchMenu->isEmpty())
        return;
    AddMenuAction(m_advSearchMenu, tr("高级搜索"), this, SLOT(OnAdvaceSearchBtnClicked()));
    AddMenuAction(m_advSearchMenu, tr("重复商品"), this, SLOT(OnSearchRepeatWare()));
    AddMenuAction(m_advSearchMenu, tr("未分配店内分类的商品"), this, SLOT(OnSearchNoShopCategoryWare()));
}

void WareMainWidget::OnViewContextMenu(QPoint pos)
{
    const WARE_CLASS classType = m_ui.m_wareTree->GetCurrentClassType();
    // One menu object serves all right clicks. popup returns at once while the menu stays open, so
    // it has to be a member, emptied before its next use.
    m_contextMenu->clear();
    const QModelIndex index = m_ui.m_wareTableView->indexAt(pos);
    AddContextEntries(classType, index);
    if (m_contextMenu->isEmpty())
        return;
    m_contextMenu->addSeparator();
    // pos is relative to the table's viewport, which suits indexAt; popup needs screen coordinates
    // and takes them from the cursor.
    m_contextMenu->popup(QCursor::pos());
}

// Turns the plan for this class and row into menu entries. The plan decides what is offered and
// what is enabled; the table below decides which object and slot carry a command out. A click
// beside the rows gives an empty id and onRow false.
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
        {WareMenuEntry::OpenWareUrl, {this, SLOT(OnMenuOpenWareUrl())}}};
    for (const WareMenuEntry &entry :
         WareContextMenuPlan::Entries(classType, onRow, m_rows->HasCopied(), rowClientId)) {
        if (entry.command == WareMenuEntry::Separator) {
            m_contextMenu->addSeparator();
            continue;
        }
        // A command without a target falls back to a null slot, which makes AddMenuAction show it
        // disabled.
        const QPair<QObject *, const char *> target = targets.value(entry.command, {this, nullptr});
        QAction *action = AddMenuAction(m_contextMenu, tr(entry.text), target.first, target.second, entry.data);
        // AddMenuAction enables an entry as soon as it has a slot, so the plan's own verdict is
        // applied afterwards.
        action->setEnabled(target.second && entry.enabled);
    }
}

void WareMainWidget::OnShowAdvancedSearchClicked()
{
    if (!m_search)
        return;
    // isHidden tells the bar's own state; isVisible would also be false while the whole window is
    // hidden.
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
    // Called directly, as there need not be a selection change to start the first load.
    OnWareClassificationSwitch();
    update();
}

// The gate before the list is replaced. False means that the switch must not happen, and the
// caller puts the old view back. On true the editor is locked, because the new list has no
// selected row until OnSelectWareChanged runs.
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
    // Tabs and tree are moved back with their signals blocked; otherwise each step would run the
    // switch slots again and repeat the question just answered.
    const QSignalBlocker quietTabs(m_tabBar);
    for (int index = 0; index < m_tabBar->count(); ++index) {
        // Tabs are compared by the id in their data, since their positions differ from class to
        // class. The listed tab is still there: RebuildTabs runs only once the prompt has passed.
        if (m_tabBar->tabData(index).toInt() == m_listedTabId)
            m_tabBar->setCurrentIndex(index);
    }
    WareClassification *tree = m_ui.m_wareTree;
    QTreeWidgetItem *listed = tree->ItemHolding(m_listedClass);
    // The tree may hold no item for the listed class, for instance before the first load; the
    // selection then stays as it is.
    if (!listed)
        return;
    const QSignalBlocker quietTree(tree);
    tree->setCurrentItem(listed);
}

void WareMainWidget::OnWareClassificationSwitch()
{
    // Asked before anything changes, so that a refusal only has to move the selection back.
    if (!PromptAndLockEditor()) {
        ReturnToListedView();
        return;
    }
    WARECLASSDATA_PTR item;
    if (!m_ui.m_wareTree->GetSelectedItemData(item))
        return;
    // The item data may be null even for a selected item, which then counts as WARE_CLASS_NONE.
    const WARE_CLASS classType = item ? item->classType : WARE_CLASS_NONE;
    int sortColumn = 0;
    ApplyClassView(classType, sortColumn);
    // CurrentTabId is read after ApplyClassView, because that call rebuilds the tabs and may make
    // another one current.
    LoadWareList(item, classType, sortColumn, CurrentTabId());
}

// Fits the buttons, columns and tabs to the class, and hands back the sort column for the load
// that follows.
void WareMainWidget::ApplyClassView(WARE_CLASS classType, int &sortColumn)
{
    const WareClassView view =
        WareClassView::For(classType, UserInfo::Instance()->GetUserType(), m_ui.m_wareTree->m_searchSortColumn);
    m_uploadBtn->setEnabled(view.uploadEnabled);
    m_batchEditBtn->setEnabled(view.batchEditEnabled);
    m_deleteBtn->setEnabled(view.deleteEnabled);
    m_ui.m_wareTableView->SetHiddenColumns(view.hiddenColumns);
    // The argument is worked out before the rebuild removes the tabs, so the view can look for the
    // tab now current among the new ones.
    RebuildTabs(view.tabs, view.CurrentTabIndex(CurrentTabId()));
    sortColumn = view.sortColumn;
}

// The list is loaded once after the rebuild, not on every tab the rebuild
// makes current on its way.
void WareMainWidget::RebuildTabs(const QList<int> &tabs, int currentIndex)
{
    const QSignalBlocker quiet(m_tabBar);
    while (m_tabBar->count() > 0)
        m_tabBar->removeTab(0);
    // A class without tabs hides the bar; setting a current index on the empty bar then has no
    // effect.
    m_tabBar->setVisible(!tabs.isEmpty());
    for (const int tab : tabs)
        m_tabBar->setTabData(m_tabBar->addTab(m_tabTexts.value(tab)), tab);
    m_tabBar->setCurrentIndex(currentIndex);
}

int WareMainWidget::CurrentTabId() const
{
    const int index = m_tabBar->currentIndex();
    // Gives the id stored with the tab and not its position; -1 stands for no tab at all.
    return index < 0 ? -1 : m_tabBar->tabData(index).toInt();
}

int WareMainWidget::SortColumnOf(WARE_CLASS classType) const
{
    // A change of tab keeps the class, so it needs just this one value and leaves buttons, columns
    // and tabs alone.
    return WareClassView::For(classType, UserInfo::Instance()->GetUserType(), m_ui.m_wareTree->m_searchSortColumn)
        .sortColumn;
}

void WareMainWidget::OnTabarCurrentChanged(int index)
{
    // QTabBar reports -1 when its last tab goes; there is nothing to load for that.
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
    // The tab is taken from the index the signal brought, and the class from the tree, which has
    // not moved.
    LoadWareList(item, classType, SortColumnOf(classType), m_tabBar->tabData(index).toInt());
}

void WareMainWidget::LoadWareList(const WARECLASSDATA_PTR &item, WARE_CLASS classType, int sortColumn, int tabId)
{
    // Noted before the load starts, because the loader's slots compare against these fields, and
    // ReturnToListedView goes back to them.
    m_listedClass = item;
    m_listedTabId = tabId;
    m_listedClassType = classType;
    const WareQuery statement = WareListQuery().Statement(item, tabId, m_ui.m_wareTree->m_searchCondition);
    if (statement.IsEmpty()) {
        // A load still running is cancelled before the model is cleared, or its remaining rows
        // could arrive in the emptied list.
        m_loader->Cancel();
        m_model->Clear();
    } else {
        m_ui.m_wareTableView->OnModelReset();
        m_loader->Load(statement, sortColumn, false);
        // The header gets the same column and flag as the loader, so that its mark agrees with the
        // order of the rows.
        m_ui.m_wareTableView->SetSortColumn(sortColumn, false);
    }
    // The header's tick belonged to the former rows and is dropped in either case.
    m_ui.m_wareTableView->SetHeaderCheckState(Qt::Unchecked);
}

void WareMainWidget::OnListRowsAdded()
{
    // Tried with each batch, so that the awaited item is selected as soon as its row is there;
    // false says that more rows may come.
    SelectPendingWare(false);
}

void WareMainWidget::OnListLoaded(bool success, int rows)
{
    // A failure is only logged. The steps below still run, so a pending selection does not outlive
    // the load.
    if (!success)
        ZLOG_INFO("ware", tr("获取商品信息失败！"));
    // The search class gets its count in the tree from the number of rows loaded.
    if (m_listedClassType == WARE_CLASS_SEARCH)
        m_ui.m_wareTree->setWareClassificationCount(WARE_CLASS_SEARCH, rows);
    // No more rows will come, so a wish that is still open is given up here.
    SelectPendingWare(true);
}

// Selects the item that PlaceNewWare asked for. Say its row comes with the second batch: after the
// first, RowOf gives -1 and the wish is kept; after the second, the row is selected and the wish
// cleared; the call at the end of the load then finds an empty id and returns.
void WareMainWidget::SelectPendingWare(bool complete)
{
    // A wish for another class is left standing until that class is listed.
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

void WareMainWidget::SearchFor(const WareQuery &query)
{
    // The whole query is stored, because only its text is passed on. OnSearchWare finds the same
    // text there and keeps the stored query with its bound values.
    m_ui.m_wareTree->m_searchCondition = query;
    OnSearchWare(query.Text());
}

void WareMainWidget::OnSearchWare(QString strWhere)
{
    WareClassification *tree = m_ui.m_wareTree;
    // A caller that passes other text replaces the stored query with one made of that text alone.
    if (tree->m_searchCondition.Text() != strWhere)
        tree->m_searchCondition = WareQuery(strWhere);
    // The slot is disconnected and then called by hand, so that the search loads exactly once.
    // With the signal alone, a second search would load nothing, since the search class is already
    // selected; with both, the first would load twice.
    disconnect(tree, &QTreeWidget::itemSelectionChanged, this, &WareMainWidget::OnWareClassificationSwitch);
    tree->SelectClass(WARE_CLASS_SEARCH);
    OnWareClassificationSwitch();
    connect(tree, &QTreeWidget::itemSelectionChanged, this, &WareMainWidget::OnWareClassificationSwitch);
}

void WareMainWidget::OnSearchRepeatWare()
{
    // Set before the search, as ApplyClassView reads it to find the sort column.
    m_ui.m_wareTree->m_searchSortColumn = 3;
    SearchFor(WareListQuery::RepeatedGoods());
}

void WareMainWidget::OnSearchNoShopCategoryWare()
{
    // The same column that OnClearSearchWare goes back to.
    m_ui.m_wareTree->m_searchSortColumn = 2;
    SearchFor(WareListQuery::NoShopCategoryGoods());
}

void WareMainWidget::OnClearSearchWare()
{
    WareClassification *tree = m_ui.m_wareTree;
    // The list is emptied only while it shows the search; under another class it keeps its rows,
    // and just the stored search and its count are reset.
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
    // A view without a model has no selection model, which counts as nothing selected. Column 0
    // stands for the row, so each selected row gives one index.
    return selection ? selection->selectedRows(0) : QModelIndexList();
}

void WareMainWidget::OnSelectWareChanged(QItemSelection selected, QItemSelection deselected)
{
    Q_UNUSED(selected);
    Q_UNUSED(deselected);
    // The table has already moved its selection when this runs, so after a refusal the old row
    // must be selected again.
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
    // The messages belonged to the item shown before.
    m_statusLabel->clear();
    m_errorLabel->clear();
    const bool inRecycleBin = m_ui.m_wareTree->GetCurrentClassType() == WARE_CLASS_RECYCLE;
    // Goods in the recycle bin are shown but can be neither edited nor previewed.
    m_editor->SetEditEnabled(!inRecycleBin);
    // With several rows selected, the editor takes the first of them.
    m_editor->SetWare(m_model->GetClientId(rows.first().row()), 0, false);
    m_editor->SetPreviewEnabled(!inRecycleBin);
}

// Searches the rows loaded so far, so -1 may also mean that the row has not arrived yet.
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
    // The edited item may have left the list; there is then no row to go back to.
    if (row < 0 || !selection)
        return;
    // Without this the move back would run OnSelectWareChanged and ask about the same changes once
    // more.
    ConnectSelection(false);
    selection->setCurrentIndex(m_model->index(row, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    ConnectSelection(true);
}

void WareMainWidget::OnShowStatusMsg(QString msg, int index)
{
    // InitEditor connects the editor to this slot before InitStatusBar creates the labels.
    if (!m_statusLabel || !m_errorLabel)
        return;
    // Index 0 writes the status, 1 writes the error, and 2 with an empty message clears both.
    // Other combinations change nothing.
    if (msg.isEmpty() && index == 2) {
        m_statusLabel->clear();
        m_errorLabel->clear();
    } else if (index == 0) {
        m_statusLabel->setText(msg);
    } else if (index == 1) {
        // The message sits inside markup, so it is escaped; a less-than sign in it is then shown
        // and not read as a tag.
        m_errorLabel->setText(QStringLiteral("<font color=#FF0000>%1</font>").arg(msg.toHtmlEscaped()));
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
    // The save may come from the editor in a dialog, so the docked one loads the item as stored.
    m_editor->SetWare(wareStruct.client_id, 0, false);
}

// Follows a change of an item's shop categories in the list and the tree's counts.
// strSrcSellerCats is what it had before, strDstSellerCats what it has now.
void WareMainWidget::OnWareSellerCatChanged(qint64 wareId, QString strClientId, QString strSrcSellerCats,
                                            QString strDstSellerCats)
{
    WareClassification *tree = m_ui.m_wareTree;
    const WARE_CLASS classType = tree->GetCurrentClassType();
    if (!tree->IsInSelectedItem(classType, strDstSellerCats)) {
        // Removing the selected row changes the selection. With the signal connected, that would
        // prompt or load another item while this change is still being handled.
        ConnectSelection(false);
        m_model->RemoveWare(wareId, strClientId);
        ConnectSelection(true);
    }
    // The item keeps its class, so the class is both source and target and only the shop
    // categories differ.
    tree->MoveWareCount(classType, classType, strSrcSellerCats, strDstSellerCats);
    update();
}

// Command groups ---------------------------------------------------------

void WareMainWidget::InitCommandGroups()
{
    // The parts are filled in before any group is built: WareEditCommands, for one, keeps its own
    // copy, so a pointer set later would not reach it.
    WareWindowParts parts;
    parts.window = this;
    parts.table = m_ui.m_wareTableView;
    parts.model = m_model;
    parts.tree = m_ui.m_wareTree;
    parts.editor = m_editor;
    // The lambdas let the groups use private methods of the window without knowing its class.
    parts.connectSelection = [this](bool connected) { ConnectSelection(connected); };
    parts.refreshEditor = [this] { RefreshEditor(); };
    // Only records the wish; SelectPendingWare acts on it as rows arrive.
    parts.selectWhenListed = [this](WARE_CLASS classType, const QString &clientId) {
        m_selectClassType = classType;
        m_selectClientId = clientId;
    };
    // Comes first, because WareEditCommands is handed the dialogs in its constructor.
    InitEditDialogs();
    m_transfer = new WareTransferCommands(this, m_ui.m_wareTableView, m_model, m_ui.m_wareTree, m_editor);
    m_categories = new WareCategoryCommands(this, m_catsBtn);
    m_rows = new WareRowCommands(parts);
    m_online = new WareOnlineCommands(parts);
    m_edits = new WareEditCommands(parts, m_editDialogs, m_newWareMenu, m_batchEditMenu);
    ConnectCommandGroups();
}

// The dialogs' signals go to the slots that also serve the docked editor and the search bar, so a
// change is treated alike wherever it was made.
void WareMainWidget::InitEditDialogs()
{
    m_editDialogs = new WareEditDialogs(this);
    connect(m_editDialogs, &WareEditDialogs::WareStatusChanged, this, &WareMainWidget::OnShowStatusMsg);
    connect(m_editDialogs, &WareEditDialogs::SaveChangeSuccess, this, &WareMainWidget::OnRefreshWareShowMsg);
    connect(m_editDialogs, &WareEditDialogs::sigWareSellerCatChanged, this, &WareMainWidget::OnWareSellerCatChanged);
    connect(m_editDialogs, &WareEditDialogs::AdvanceSearchSignal, this, &WareMainWidget::SearchFor);
}

void WareMainWidget::ConnectCommandGroups()
{
    connect(m_settingsBtn, &QToolButton::clicked, this, &WareMainWidget::OnSettingsBtnClicked);
    connect(m_ui.m_wareTableView, &QAbstractItemView::doubleClicked, this, &WareMainWidget::OnViewDoubleClicked);
    // Goods stored by m_transfer and by m_online end in the same slot, so both show up in the list
    // in one way.
    connect(m_transfer, &WareTransferCommands::OneWareStored, this, &WareMainWidget::OnOneWareDownloadFinished);
    connect(m_transfer, &WareTransferCommands::StoredWaresChanged, this, &WareMainWidget::RefreshEditor);
    connect(m_online, &WareOnlineCommands::OneWareStored, this, &WareMainWidget::OnOneWareDownloadFinished);
    connect(m_online, &WareOnlineCommands::UploadSucceed, this, &WareMainWidget::OnUploadSucceed);
    connect(m_online, &WareOnlineCommands::NeedToSyncComment, this, &WareMainWidget::OnAddNewSyncRedPair);
    connect(m_categories, &WareCategoryCommands::SetValue, this, &WareMainWidget::OnQXCatsSetValue);
    connect(m_categories, &WareCategoryCommands::Finished, this, &WareMainWidget::OnQXCatsFinished);
}

// Loads the shown item again after its stored data changed elsewhere. Unsaved changes have to be
// settled before this is called, as OpenBatchEdit does.
void WareMainWidget::RefreshEditor()
{
    const QString clientId = m_editor->GetClientId();
    if (!clientId.isEmpty())
        m_editor->SetWare(clientId, 0, false);
}

// Menus the window fills -------------------------------------------------

void WareMainWidget::OnShowCSVImportMenu()
{
    // Filled once. Entries that share a slot differ in the number given as data, which the slot's
    // command can read from the sender.
    if (!m_importMenu || !m_importMenu->isEmpty())
        return;
    AddMenuAction(m_importMenu, tr("下载商品导入模板"), this, SLOT(OnMenuDownloadImportBookTemplate()), 1);
    AddMenuAction(m_importMenu, tr("导入平台格式CSV"), this, SLOT(OnQuickImport()), 1);
    m_importMenu->addSeparator();
    AddMenuAction(m_importMenu, tr("导入淘宝CSV"), this, SLOT(OnQuickImport()), 3);
    m_importMenu->addSeparator();
    showDownloadTemplateMenu(tr("图书音像模板下载"), m_importMenu);
    AddMenuAction(m_importMenu, tr("导入图书CSV"), this, SLOT(OnMenuImportCSV()), 4);
    AddMenuAction(m_importMenu, tr("导入音像影视CSV"), this, SLOT(OnMenuImportCSV()), 5);
}

void WareMainWidget::showDownloadTemplateMenu(QString title, QMenu *parent)
{
    if (!parent)
        return;
    // addMenu does not take ownership, so the submenu is made a child of the parent menu and goes
    // with it.
    auto *downloads = new QMenu(title, parent);
    const char *download = SLOT(OnMenuDownloadOnlineImportTemplate());
    AddMenuAction(downloads, tr("分类查询表"), this, download, 11);
    AddMenuAction(downloads, tr("详描字段格式模板"), this, download, 12);
    AddMenuAction(downloads, tr("图书导入模板"), this, download, 4);
    AddMenuAction(downloads, tr("音像导入模板"), this, download, 5);
    parent->addMenu(downloads);
}

void WareMainWidget::OnShowCSVExportMenu()
{
    if (!m_exportMenu || !m_exportMenu->isEmpty())
        return;
    AddMenuAction(m_exportMenu, tr("工作台商品导出"), this, SLOT(OnCSVExportBtnClk()));
    AddMenuAction(m_exportMenu, tr("图书商品导出"), this, SLOT(OnExportBookAudioVedioMenu()), 3);
    AddMenuAction(m_exportMenu, tr("音像影音商品导出"), this, SLOT(OnExportBookAudioVedioMenu()), 4);
}

void WareMainWidget::OnShowNewWareMenu()
{
    m_edits->FillNewWareMenu(this);
}

void WareMainWidget::OnShowBatchEditMenu()
{
    m_edits->FillBatchEditMenu(this);
}

// Editing ---------------------------------------------------------------

void WareMainWidget::OnNewWareBtnClk()
{
    m_edits->NewWare();
}

void WareMainWidget::OnMenuNewWareTemplate()
{
    m_edits->NewTemplate();
}

void WareMainWidget::OnTemplateToNewWare()
{
    // sender() names the entry only while the slot runs for its signal, so it is passed on here.
    // Called directly, it is null and the command does nothing.
    m_edits->TemplateToNewWare(sender());
}

void WareMainWidget::OnMenuMoreTemplate()
{
    m_edits->MoreTemplates();
}

void WareMainWidget::OnViewDoubleClicked(QModelIndex index)
{
    m_edits->ViewDoubleClicked(index);
}

void WareMainWidget::OnBatchEditClicked()
{
    // A click on the button itself opens the title edit; the arrow's menu leads to the other
    // types.
    m_edits->OpenBatchEdit(BATCH_EDIT_TITLE);
}

// This slot and those after it each stand for one batch-edit type. WareEditCommands names them in
// its SLOT() table, so a rename has to be made there too.
void WareMainWidget::OnBatchEditTitle()
{
    m_edits->OpenBatchEdit(BATCH_EDIT_TITLE);
}

void WareMainWidget::OnBatchEditAd()
{
    m_edits->OpenBatchEdit(BATCH_EDIT_AD);
}

void WareMainWidget::OnBatchEditPackingList()
{
    m_edits->OpenBatchEdit(BATCH_EDIT_PACK_LISTING);
}

void WareMainWidget::OnBatchEditService()
{
    m_edits->OpenBatchEdit(BATCH_EDIT_SERVICE);
}

void WareMainWidget::OnBatchEditShopCategory()
{
    m_edits->OpenBatchEdit(BATCH_EDIT_SHOP_CATEGORY);
}

void WareMainWidget::OnBatchEditQxPrice()
{
    m_edits->OpenBatchEdit(BATCH_EDIT_QX_PRICE);
}

void WareMainWidget::OnBatchEditMarketPrice()
{
    m_edits->OpenBatchEdit(BATCH_EDIT_MARKET_PRICE);
}

void WareMainWidget::OnBatchEditCostPrice()
{
    m_edits->OpenBatchEdit(BATCH_EDIT_COST_PRICE);
}

void WareMainWidget::OnBatchEditStock()
{
    m_edits->OpenBatchEdit(BATCH_EDIT_STOCK);
}

void WareMainWidget::OnBatchEditDescription()
{
    m_edits->OpenBatchEdit(BATCH_EDIT_DESC);
}

void WareMainWidget::OnBatchEditSize()
{
    m_edits->OpenBatchEdit(BATCH_EDIT_SIZE);
}

void WareMainWidget::OnAdvaceSearchBtnClicked()
{
    m_edits->AdvanceSearch();
}

void WareMainWidget::OnSettingsBtnClicked()
{
    m_edits->Settings();
}

// Rows ------------------------------------------------------------------

void WareMainWidget::OnMenuRestoreWare()
{
    m_rows->RestoreWare();
}

void WareMainWidget::OnMenuCopyWare()
{
    m_rows->CopyWare();
}

void WareMainWidget::OnMenuPasteWare()
{
    m_rows->PasteWare();
}

void WareMainWidget::OnMenuCopyWareIdToClipboard()
{
    m_rows->CopyWareIdsToClipboard();
}

void WareMainWidget::OnMenuDeleteWare()
{
    // The sender tells the command which menu entry was used; the toolbar's delete below passes
    // nothing.
    m_rows->MenuDeleteWare(sender());
}

void WareMainWidget::OnDeleteLocalWare()
{
    m_rows->DeleteLocalWare();
}

// The shop online -------------------------------------------------------

void WareMainWidget::OnDownloadWare()
{
    m_online->DownloadWare();
}

// The download dialog ends its own download; nothing connects here.
void WareMainWidget::OnWareDownloadStop()
{
    m_downloadBtn->setEnabled(true);
}

void WareMainWidget::OnOneWareDownloadFinished(WareDataEntity *pData, WareDataEntity::ENUM_WARE_STATUS srcStatus,
                                               QString strSrcSellerCats)
{
    m_online->ShowStoredWare(pData, srcStatus, strSrcSellerCats);
}

void WareMainWidget::OnUploadWareBtnClicked()
{
    m_online->UploadCheckedWares();
}

void WareMainWidget::OnMenuUploadWare()
{
    m_online->UploadSelectedWares();
}

// The signal comes from m_online and its handling goes back there; the window only joins the two.
void WareMainWidget::OnUploadSucceed(QString clientId, qint16 state, WARE_CLASS srcType, WARE_CLASS dstType,
                                     int nSucceed, QString strSellerCats)
{
    m_online->ShowUploadedWare(clientId, state, srcType, dstType, nSucceed, strSellerCats);
}

void WareMainWidget::OnAddNewSyncRedPair(qint64 newSkuid, qint64 oriSkuid)
{
    m_online->AddNewSyncRedPair(newSkuid, oriSkuid);
}

// Imports, exports and product pages -------------------------------------

void WareMainWidget::OnQuickImport()
{
    m_transfer->QuickImport(sender());
}

void WareMainWidget::OnVenderImport()
{
    m_transfer->VenderImport();
}

void WareMainWidget::OnMenuDownloadImportBookTemplate()
{
    m_transfer->DownloadImportBookTemplate(sender());
}

void WareMainWidget::OnMenuDownloadOnlineImportTemplate()
{
    m_transfer->DownloadOnlineImportTemplate(sender());
}

void WareMainWidget::OnMenuImportCSV()
{
    m_transfer->ImportCSV(sender());
}

void WareMainWidget::OnCSVExportBtnClk()
{
    m_transfer->CSVExport();
}

void WareMainWidget::OnExportBookAudioVedioMenu()
{
    m_transfer->ExportBookAudioVideo(sender());
}

void WareMainWidget::OnMenuOpenWareUrl()
{
    m_transfer->OpenWareUrls();
}

// Category updates ------------------------------------------------------

void WareMainWidget::StartAutoCategoryUpdate()
{
    // False when no update was due or started; the status bar then gets no progress bar.
    if (!m_categories->StartAutoCategoryUpdate())
        return;
    if (!m_catsProgressBar)
        AddCatsProgressBar();
    // Shows the text and an empty bar until the first progress arrives.
    OnAutoSynSetValue(0);
}

void WareMainWidget::AddCatsProgressBar()
{
    m_catsProgressBar = new QProgressBar(this);
    m_catsProgressBar->setObjectName(QStringLiteral("cats_progress_bar"));
    // Matches the 0 to 100 that SetValue reports.
    m_catsProgressBar->setRange(0, 100);
    m_catsProgressBar->setFixedWidth(260);
    m_catsProgressBar->setTextVisible(false);
    // Index 0 puts the bar to the left of the two labels.
    m_statusBar->insertWidget(0, m_catsProgressBar);
}

void WareMainWidget::OnShowCatsMenu()
{
    m_catsMenu->clear();
    AddMenuAction(m_catsMenu, tr("默认下载方式（速度快，但失败率高）"), this, SLOT(OnPartCatsDownload()));
    AddMenuAction(m_catsMenu, tr("保守下载方式（速度很慢）"), this, SLOT(OnFullCatsDownload()));
}

void WareMainWidget::OnPartCatsDownload()
{
    // Disabled at once, so that a second click cannot start another download. CategorySync's
    // Running signal enables it again when the update ends.
    m_catsBtn->setEnabled(false);
    OnCategoryDownload(false);
}

void WareMainWidget::OnFullCatsDownload()
{
    m_catsBtn->setEnabled(false);
    OnCatsDownloadByVKS();
}

void WareMainWidget::OnCategoryDownload(bool bFulldoseGet)
{
    // The flag matters only to the download by version; the way category by category ignores it.
    StartCatsByHand(false, bFulldoseGet);
}

void WareMainWidget::OnCategoryDownload()
{
    OnCategoryDownload(false);
}

void WareMainWidget::OnCatsDownloadByVKS()
{
    StartCatsByHand(true, false);
}

// The button stays disabled while the day's update runs; its end enables it.
void WareMainWidget::StartCatsByHand(bool byCategory, bool fulldoseGet)
{
    if (!m_categories->MayStartByHand())
        return;
    // The progress dialog is up before the download starts, because the slots for progress and for
    // the end do nothing without one.
    ShowCatsProgress();
    m_categories->StartByHand(byCategory, fulldoseGet);
}

void WareMainWidget::ShowCatsProgress()
{
    // The dialog object is made once and kept; Create sets it up anew for each run.
    if (!m_catsProgressDlg)
        m_catsProgressDlg.reset(new core::ui::VaProgressDialog);
    m_catsProgressDlg->Create(CategorySync::ByHandLabel(), CategorySync::CancelButtonText(), 0, 100, this);
    m_catsProgressDlg->SetValue(0);
    // Later runs connect again, and Qt::UniqueConnection keeps one press of cancel from arriving
    // several times.
    connect(m_catsProgressDlg->frame, &core::ui::VaProgressFrame::CancelSignal, this,
            &WareMainWidget::OnCancelCatsDownload, Qt::UniqueConnection);
}

void WareMainWidget::OnQXCatsSetValue(int val)
{
    // One signal serves both kinds of update. They do not overlap, since MayStartByHand refuses
    // while the day's update runs, so the running kind decides where the value goes.
    if (m_categories->IsAutoRunning())
        OnAutoSynSetValue(val);
    else
        OnSynByHandSetValue(val);
}

void WareMainWidget::OnAutoSynSetValue(int value)
{
    if (!m_statusLabel || !m_catsProgressBar)
        return;
    m_statusLabel->setText(CategorySync::AutoProgressText(value));
    m_catsProgressBar->setValue(value);
}

void WareMainWidget::OnSynByHandSetValue(int value)
{
    // Values that arrive after a cancel are dropped, so the bar stands still while the download
    // stops.
    if (m_catsProgressDlg && !m_catsProgressDlg->IsCanceled())
        m_catsProgressDlg->SetValue(value);
}

void WareMainWidget::OnQXCatsFinished()
{
    // Asks which update ended and not which is running, since the running state need not tell that
    // any more.
    if (m_categories->EndedAuto())
        OnAutoSynCatsFinished();
    else
        OnSynCatsByHandFinished();
}

// The category caches are reloaded by now, and the class tree rebuilt from them.
void WareMainWidget::OnAutoSynCatsFinished()
{
    if (!m_catsProgressBar)
        return;
    // removeWidget only takes the bar out of the status bar without deleting it. The pointer is
    // cleared after the delete, so that later progress is ignored and the next update can add a
    // new bar.
    m_statusBar->removeWidget(m_catsProgressBar);
    delete m_catsProgressBar;
    m_catsProgressBar = nullptr;
    m_statusLabel->setText(m_categories->ResultText());
}

void WareMainWidget::OnSynCatsByHandFinished()
{
    if (!m_catsProgressDlg)
        return;
    m_catsProgressDlg->SetFinished();
    // A failed or cancelled download leaves the bar where it stopped.
    if (m_categories->Succeeded())
        m_catsProgressDlg->SetValue(100);
    // The bar tells the outcome; "更新类目..." is over.
    m_catsProgressDlg->SetText(QString());
    m_catsProgressDlg->SetFormat(m_categories->ResultText());
    // OnCancelCatsDownload disabled the button; it is needed again to close the dialog.
    if (m_categories->Cancelled())
        m_catsProgressDlg->SetButtonEnabled(true);
    m_catsProgressDlg->SetButtonText(CategorySync::DoneButtonText());
    // Shown last, when the outcome and the button's new text are in place.
    m_catsProgressDlg->Exec();
}

void WareMainWidget::OnCancelCatsDownload()
{
    // One request is enough, so the button stays off until the download has ended.
    if (m_catsProgressDlg)
        m_catsProgressDlg->SetButtonEnabled(false);
    // This only asks for the stop; the end arrives later through Finished, marked as cancelled.
    m_categories->CancelByHand();
}

} // namespace ware
} // namespace Zentrova
