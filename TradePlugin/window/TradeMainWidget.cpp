/*
 * Assembles the order page and routes between its tabs, search panel, table, detail panels and
 * commands. A tab or a search becomes SQL, m_loader runs it for m_model, and OnListLoaded reports
 * a failure. A downloaded order arrives as a record that is released at once; the order is read
 * back from the database and added to, updated in or removed from the list, depending on the
 * current tab. m_searchShown keeps downloads from adding rows to a search result. Commands on
 * orders go to helper objects that share the parts collected in BuildCommandGroups.
 */
#include "TradePlugin/window/TradeMainWidget.h"

#include "TradePlugin/commands/CustomerCodeFetch.h"
#include "TradePlugin/commands/DownloadedOrderMembership.h"
#include "TradePlugin/commands/LogisticsCompanies.h"
#include "TradePlugin/commands/OrderCommandButtons.h"
#include "TradePlugin/commands/OrderContextMenuPlan.h"
#include "TradePlugin/commands/OrderMessageHandler.h"
#include "TradePlugin/templatefiles/TemplateScriptSync.h"
#include "TradePlugin/core/TradePaths.h"
#include "TradePlugin/core/UserInfo.h"
#include "TradePlugin/window/SortingCenterInfoEditor.h"
#include "TradePlugin/download/DownloadModeMigration.h"
#include "TradePlugin/Database/entity/OrderDataEntity.h"
#include "TradePlugin/download/DownloadOrderThread.h"
#include "TradePlugin/download/DownloadWindow.h"
#include "TradePlugin/export/ExportColumns.h"
#include "TradePlugin/query/OrderStateTabs.h"
#include "TradePlugin/search/AdvancedSearchDialog.h"
#include "TradePlugin/settings/SettingsFrame.h"
#include "TradePlugin/table/TradeListLoader.h"
#include "TradePlugin/table/TradeTableModel.h"
#include "TradePlugin/tableui/TradeHeaderView.h"
#include "TradePlugin/tableui/TradeTableView.h"
#include "TradePlugin/window/CustomerBar.h"
#include "TradePlugin/window/ExpressDetailDialog.h"
#include "TradePlugin/window/OrderDownloadBar.h"
#include "TradePlugin/window/OrderEditCommands.h"
#include "TradePlugin/window/OrderPrintCommands.h"
#include "TradePlugin/window/OrderStateFollow.h"
#include "TradePlugin/window/OrderWareDetail.h"
#include "TradePlugin/window/ShippingBar.h"
#include "TradePlugin/window/TradeDownloadDlg.h"
#include "TradePlugin/window/TradeExportDlg.h"
#include "common/core/ui/BaseDialog.h"
#include "common/core/ui/BaseDialogTitle.h"
#include "common/core/ui/OutsideRichText.h"
#include "common/core/ui/ShowMsgBox.h"
#include "common/network/config/AppPaths.h"
#include "common/utils/DotLog.h"
#include "common/utils/HandedOverRecord.h"
#include "common/utils/HubnestHelp.h"
#include "common/utils/ZLog.h"
#include "common/utils/ZVBuriedPointAddSingleton.h"
#include "common/utils/ZVLogStatisticsSingleton.h"
#include "settings/CUserConfig.h"

#include <QCursor>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QSpacerItem>
#include <QStatusBar>
#include <QTabBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

// The resources of a static library are registered by name, outside any namespace.
static void InitTradeWindowResources()
{
    // The linker may leave out a static library's resource object that nothing refers to. This
    // call refers to it, so the icons under :/images can be found.
    Q_INIT_RESOURCE(tradewindow);
}

namespace Zentrova {
namespace trade {

namespace {

// Rows of downloaded orders are inserted in batches, one second after the first order of a batch;
// see OnOneOrderDownloadFinished.
const int kFlushMs = 1000;
const int kInitDelayMs = 3000;
const int kIconSize = 16;
const int kToolButtonHeight = 45;
const int kDownloadButtonWidth = 70;
const int kSettingsBarWidth = 180;
const int kStatusMessageMs = 2000;
// Eight hours in seconds, subtracted from the server time when a usage point is recorded.
const int kBuriedPointShift = 28800;

enum Statistics
{
    StatisticsCategory = 1,
    StartDownload = 207015,
    AllDownload = 207012,
    NoRepeatDownload = 207013,
    Search = 207009
};

zentrova::settings::CUserConfig &UserConfig()
{
    return zentrova::settings::CUserConfig::Instance();
}

} // namespace

TradeMainWidget::TradeMainWidget(QWidget *parent)
    : PluginWidgetBase(parent)
    , m_userType(UserInfo::Instance()->GetUserType())
{
    // Before BuildForm, whose buttons load their icons from these resources.
    InitTradeWindowResources();
    setObjectName(QStringLiteral("TradeMainWidget"));
    resize(1148, 533);
    setWindowTitle(tr("订单管理"));
    // Before BuildForm, because with automatic download switched on that already starts the
    // thread, which reads the stored download mode.
    DownloadModeMigration::Run(CurrentUid());
    OrderMessageHandler::ApplyStored();
    TemplateScriptSync::SyncUserTemplateScripts(network::config::GetUserTemplatesDir(CurrentUid()),
                                                network::config::GetSystemTemplatesDir());
    m_logistics = new LogisticsCompanies(this);
    BuildForm();
    // Connected after BuildForm on purpose of order: adding the first tab makes it current and
    // emits currentChanged, which must not reach OnTabarCurrentChanged on a half-built page.
    // ListTab below loads the first list instead.
    ConnectSignals();
    ListTab(CurrentTabCode());
}

TradeMainWidget::~TradeMainWidget()
{
    // Goes first, together with the download bar inside it: the callback of that bar reads
    // m_orderDetail, which still exists at this point.
    delete m_statusBar;
    if (m_downloadThread) {
        // Disconnected first, so that the worker no longer calls slots of a window being
        // destroyed. The thread was created without a parent, so it has to be deleted here.
        m_downloadThread->disconnect(this);
        m_downloadThread->Stop();
        delete m_downloadThread;
    }
}

void TradeMainWidget::BuildForm()
{
    m_topLayout = new QVBoxLayout(this);
    m_topLayout->setObjectName(QStringLiteral("verticalLayout_2"));
    m_topLayout->setSpacing(0);
    m_topLayout->setContentsMargins(0, 0, 0, 0);
    m_toolBarLayout = new QHBoxLayout;
    m_toolBarLayout->setObjectName(QStringLiteral("ToolBar_HLayout"));
    m_toolBarLayout->setSpacing(0);
    m_topLayout->addLayout(m_toolBarLayout);
    m_viewLayout = new QVBoxLayout;
    m_viewLayout->setObjectName(QStringLiteral("View_VLayout"));
    m_viewLayout->setSpacing(0);
    m_topLayout->addLayout(m_viewLayout);
    m_flushTimer = new QTimer(this);
    m_flushTimer->setSingleShot(true);
    m_initTimer = new QTimer(this);
    m_initTimer->setSingleShot(true);
    // m_searchPanel does not exist yet, so this call only loads the map; the search panel is built
    // after it.
    OnReloadLogistics();
    BuildTabBar();
    BuildSearchPanel();
    BuildTable();
    BuildToolBars();
    BuildStatusBar();
    BuildDetailArea();
    // Comes after the other build steps because it hands the widgets they created to the command
    // helpers.
    BuildCommandGroups();
    if (m_userType == 911)
        m_printExpressBtn->setEnabled(false);
    m_initTimer->start(kInitDelayMs);
    // Acts like a click on the idle button and starts the download. Nothing is connected to
    // DownloadStateSignal yet; the settings dialog asks for the state when it is created.
    if (UserConfig().GetAutoDownloadOrder())
        OnDownloadBtnClicked();
    // No order is ticked in a new list. OnHasOrderChecked switches the commands on later.
    SetOrderCommandsEnabled(false);
    // BuildSearchPanel has shown the panel, so this first toggle collapses it and gives the button
    // its "展开搜索栏" text.
    OnShowAdvancedSearchClicked();
}

void TradeMainWidget::BuildTabBar()
{
    auto *holder = new QWidget(this);
    holder->setObjectName(QStringLiteral("tabbar_widget"));
    auto *column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    auto *line = new QFrame(holder);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    column->addWidget(line);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addSpacerItem(new QSpacerItem(10, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    m_tabBar = new QTabBar(holder);
    m_tabBar->setObjectName(QStringLiteral("trademanage_tabbar"));
    m_tabBar->setDrawBase(false);
    // The state code travels as tab data, so the rest of the class works with codes and does not
    // depend on the order of the tabs.
    for (const OrderStateTab &tab : OrderStateTabs::ForUserType(m_userType))
        m_tabBar->setTabData(m_tabBar->addTab(tab.text), tab.code);
    row->addWidget(m_tabBar);
    row->addSpacerItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    column->addLayout(row);
    m_viewLayout->insertWidget(0, holder);
}

void TradeMainWidget::BuildSearchPanel()
{
    m_searchPanel = new AdvancedSearchDialog(this, OrderStateTabs::SearchStates(m_userType));
    m_searchPanel->Initialize(m_userType != 0 && m_userType != 911);
    // Index 1 puts the panel between the tool bar row at 0 and the view layout, which moves to 2.
    m_topLayout->insertWidget(1, m_searchPanel);
    m_searchPanel->show();
}

void TradeMainWidget::BuildTable()
{
    m_tableView = new TradeTableView(this);
    m_tableView->setObjectName(QStringLiteral("m_tableView"));
    m_tableView->setLineWidth(1);
    m_tableView->setAlternatingRowColors(true);
    m_tableView->setShowGrid(false);
    m_tableView->horizontalHeader()->setObjectName(QStringLiteral("trade_tableview_horheader"));
    m_tableView->verticalHeader()->setObjectName(QStringLiteral("trade_tableview_verheader"));
    // With this policy the view emits customContextMenuRequested, which leads to
    // OnViewContextMenu, instead of handling the menu itself.
    m_tableView->setContextMenuPolicy(Qt::CustomContextMenu);
    m_contextMenu = new QMenu(this);
    m_contextMenu->setObjectName(QStringLiteral("orderContextMenu"));
    m_model = new TradeTableModel(this);
    m_tableView->SetTradeModel(m_model);
    m_loader = new TradeListLoader(m_model, this);
    m_tableView->horizontalHeader()->setSortIndicator(m_sortColumn, Qt::DescendingOrder);
    // The stretch of 1 gives the table the spare height of the page.
    m_viewLayout->addWidget(m_tableView, 1);
    auto *row = new QHBoxLayout;
    row->setObjectName(QStringLiteral("horizontalLayout"));
    auto *button = new QToolButton(this);
    button->setObjectName(QStringLiteral("ShowBasicInforMsg"));
    button->setFixedHeight(10);
    button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    button->setIcon(QIcon(QStringLiteral(":/images/shrink_double.png")));
    row->addWidget(button);
    m_showBasicInfoBtn = button;
    m_viewLayout->addLayout(row);
}

// The bar decides the look: in m_toolBar the text stands under the icon and a separator follows
// the button; in another bar the text stands beside the icon and the separator comes first.
// m_toolBar must be set before the first call, since the bar is recognised by comparing with it.
QToolButton *TradeMainWidget::AddToolButton(QToolBar *bar, const QString &icon, const QString &text,
                                            const QString &tip, const QString &name)
{
    auto *button = new QToolButton(bar);
    button->setObjectName(name);
    button->setIcon(QIcon(icon));
    button->setIconSize(QSize(kIconSize, kIconSize));
    button->setMinimumHeight(kToolButtonHeight);
    button->setText(text);
    button->setToolTip(tip);
    button->setToolButtonStyle(bar == m_toolBar ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonTextBesideIcon);
    if (bar == m_toolBar) {
        bar->addWidget(button);
        bar->addSeparator();
    } else {
        bar->addSeparator();
        bar->addWidget(button);
    }
    return button;
}

void TradeMainWidget::BuildToolBars()
{
    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("trademanage_toolbar"));
    m_settingsToolBar = new QToolBar(this);
    m_settingsToolBar->setObjectName(QStringLiteral("SettingsToolBar"));
    m_settingsToolBar->setMaximumWidth(kSettingsBarWidth);
    m_downloadBtn = AddToolButton(m_toolBar, QStringLiteral(":/images/toolbtn_download.png"), tr("开始下载"),
                                  tr("开始下载订单"), QStringLiteral("downloadButton"));
    m_downloadBtn->setFixedWidth(kDownloadButtonWidth);
    m_downloadMenu = new QMenu(m_downloadBtn);
    m_downloadBtn->setMenu(m_downloadMenu);
    // Splits the button in two: the main part emits clicked and starts or stops the download, the
    // arrow opens the menu that OnShowDownloadTradeMenu fills.
    m_downloadBtn->setPopupMode(QToolButton::MenuButtonPopup);
    m_stockOutBtn = AddToolButton(m_toolBar, QStringLiteral(":/images/toolbtn_stockout.png"), tr("出库"),
                                  tr("把勾选的订单出库"), QStringLiteral("stockOutButton"));
    m_stockOutPrintBtn = AddToolButton(m_toolBar, QStringLiteral(":/images/toolbtn_outprint.png"), tr("订单出库并打印"),
                                       tr("把勾选的订单出库并打印出库单"), QStringLiteral("stockOutPrintButton"));
    m_printInvoiceBtn = AddToolButton(m_toolBar, QStringLiteral(":/images/toolbtn_printinvoice.png"), tr("打印出库单"),
                                      tr("打印勾选订单的出库单"), QStringLiteral("printInvoiceButton"));
    m_printExpressBtn = AddToolButton(m_toolBar, QStringLiteral(":/images/toolbtn_printexpress.png"), tr("打印快递单"),
                                      tr("打印勾选订单的快递单"), QStringLiteral("printExpressButton"));
    m_easyProcessBtn = AddToolButton(m_toolBar, QStringLiteral(":/images/toolbtn_printexpress.png"), tr("一键处理订单"),
                                     tr("一键处理订单"), QStringLiteral("easyProcessButton"));
    // The button exists for these two user types only, which is why it is connected here and not
    // in ConnectSignals.
    if (m_userType == 2 || m_userType == 5) {
        m_sortingCenterBtn = AddToolButton(m_toolBar, QStringLiteral(":/images/toolbtn_sortingcenter.png"),
                                           tr("分拣中心地址"), tr("设置分拣中心地址"), QStringLiteral("sortingCenterButton"));
        connect(m_sortingCenterBtn, &QToolButton::clicked, this, &TradeMainWidget::OnSortingCenterAddrBtnClicked);
    }
    m_exportBtn = AddToolButton(m_toolBar, QStringLiteral(":/images/toolbtn_exportorder.png"), tr("订单导出"),
                                tr("把订单导出到指定文件的表格中"), QStringLiteral("exportButton"));
    m_syncStateBtn = AddToolButton(m_toolBar, QStringLiteral(":/images/toolbtn_syncorderstate.png"), tr("同步订单状态"),
                                   tr("同步订单的状态"), QStringLiteral("syncStateButton"));
    m_settingsBtn = AddToolButton(m_settingsToolBar, QStringLiteral(":/images/setting_menu.png"), tr("设置"), tr("设置"),
                                  QStringLiteral("settingsButton"));
    m_searchToggleBtn = AddToolButton(m_settingsToolBar, QStringLiteral(":/images/toolbtn_arrow_expended.png"),
                                      tr("收起搜索栏"), tr("收起搜索栏"), QStringLiteral("searchToggleButton"));
    // The skin's paddings need more than the bar's usual width for whole texts.
    m_settingsToolBar->setMaximumWidth(qMax(kSettingsBarWidth, m_settingsToolBar->sizeHint().width()));
    m_toolBarLayout->insertWidget(0, m_toolBar);
    m_toolBarLayout->insertWidget(1, m_settingsToolBar);
}

void TradeMainWidget::BuildStatusBar()
{
    m_statusBar = new QStatusBar(this);
    m_statusBar->setObjectName(QStringLiteral("TreadeStatusBar"));
    m_statusBar->setSizeGripEnabled(false);
    m_statusLabel = new QLabel(m_statusBar);
    m_statusLabel->setObjectName(QStringLiteral("downloadStatus"));
    m_statusLabel->setMinimumSize(m_statusLabel->sizeHint());
    // A normal widget of the status bar, so showMessage covers it for a while. The download bar is
    // added as a permanent widget and stays visible beside such a message.
    m_statusBar->addWidget(m_statusLabel, 1);
    m_interimDownloads = new OrderDownloadBar(m_statusBar);
    // m_orderDetail is created later, in BuildDetailArea. The callback looks at the pointer when
    // it is called, not now, and gives 0 as long as there is no panel.
    m_interimDownloads->SetCurrentOrder([this] { return m_orderDetail ? m_orderDetail->OrderId() : 0; });
    m_statusBar->addPermanentWidget(m_interimDownloads);
    m_statusBar->setMinimumSize(m_statusBar->sizeHint());
    m_viewLayout->addWidget(m_statusBar);
}

void TradeMainWidget::BuildDetailArea()
{
    m_detailTabBar = new QTabBar(this);
    m_detailTabBar->setObjectName(QStringLiteral("trademanage_tabbar"));
    m_detailTabBar->addTab(tr("订单详情"));
    m_detailTabBar->addTab(tr("快递信息"));
    // The view layout holds the tabs at 0, the table at 1, the collapse button's row at 2 and the
    // status bar at 3. Inserting at 3, 4 and 4 again gives the detail tabs 3, the express panel 4,
    // the order panel 5 and the status bar 6. BuildInterimCommands then inserts its row at 6,
    // right above the status bar. Another widget added earlier would shift all these numbers.
    m_viewLayout->insertWidget(3, m_detailTabBar);
    m_orderDetail = new OrderWareDetail(this);
    m_viewLayout->insertWidget(4, m_orderDetail);
    m_expressDetail = new ExpressDetailDialog(this);
    m_expressDetail->hide();
    m_viewLayout->insertWidget(4, m_expressDetail);
    // Maximum lets the panels shrink but not grow beyond their size hint, so extra height goes to
    // the table.
    for (QWidget *panel : {static_cast<QWidget *>(m_orderDetail), static_cast<QWidget *>(m_expressDetail)})
        panel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    BuildInterimCommands();
}

// The customer and shipping commands whose dialogs are still to come, in a
// row under the detail panels.
void TradeMainWidget::BuildInterimCommands()
{
    auto *row = new QWidget(this);
    row->setObjectName(QStringLiteral("interimCommands"));
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *customer = new CustomerBar(row);
    // Needs no null test, unlike the callback in BuildStatusBar, because BuildDetailArea has
    // created the panel just before.
    customer->SetCurrentOrder([this] { return m_orderDetail->OrderId(); });
    auto *shipping = new ShippingBar(row);
    layout->addWidget(customer);
    layout->addWidget(shipping);
    m_viewLayout->insertWidget(6, row);
}

// Gives the helpers the widgets, the model and a few callbacks, so they can act on the page
// without knowing this class's private methods. The callbacks capture this; the helpers are
// children of the window and go with it. The pointers in parts must be set before the helpers are
// created.
void TradeMainWidget::BuildCommandGroups()
{
    OrderViewParts parts;
    parts.view = this;
    parts.model = m_model;
    parts.table = m_tableView;
    parts.statusBar = m_statusBar;
    parts.orderDetail = m_orderDetail;
    parts.expressDetail = m_expressDetail;
    parts.userType = m_userType;
    parts.tabCode = [this] { return CurrentTabCode(); };
    parts.showOrderDetail = [this](qint64 orderId) { ShowOrderDetail(orderId); };
    parts.checkedChanged = [this](bool checked) { OnHasOrderChecked(checked); };
    parts.logisticsAdded = [this] { m_searchPanel->FillLogisticsCombo(); };
    m_editCommands = new OrderEditCommands(parts, this);
    m_printCommands = new OrderPrintCommands(parts, this);
    m_stateFollow = new OrderStateFollow(parts, this);
    m_customerCode = new CustomerCodeFetch(this);
    // Enters the button among the usable ones; its click is connected to m_stateFollow in
    // ConnectSignals. Without the entry SetOrderCommandsEnabled would keep it disabled.
    m_wired.insert(m_syncStateBtn);
}

void TradeMainWidget::ConnectSignals()
{
    connect(m_downloadBtn, &QToolButton::clicked, this, &TradeMainWidget::OnDownloadBtnClicked);
    connect(m_exportBtn, &QToolButton::clicked, this, &TradeMainWidget::OnExportToExcelBtnClicked);
    m_wired.insert(m_exportBtn);
    connect(m_tabBar, &QTabBar::currentChanged, this, &TradeMainWidget::OnTabarCurrentChanged);
    connect(m_searchToggleBtn, &QToolButton::clicked, this, &TradeMainWidget::OnShowAdvancedSearchClicked);
    connect(m_settingsBtn, &QToolButton::clicked, this, &TradeMainWidget::OnSettingsBtnClicked);
    connect(m_logistics, &LogisticsCompanies::Updated, this, &TradeMainWidget::OnUpdateLogisticsGetFinished);
    connect(m_flushTimer, &QTimer::timeout, this, &TradeMainWidget::OnOutTimer);
    connect(m_initTimer, &QTimer::timeout, this, &TradeMainWidget::OnInitTimerOut);
    connect(m_tableView->horizontalHeader(), &QHeaderView::sectionClicked, this, &TradeMainWidget::OnViewHeaderClicked);
    // A view has a selection model only once it has a model, so this connection depends on
    // BuildTable having run.
    connect(m_tableView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TradeMainWidget::OnSelectOrderChanged);
    connect(m_searchPanel, &AdvancedSearchDialog::signalSearchBtnClicked, this, &TradeMainWidget::OnSearchBtnClicked);
    connect(m_searchPanel, &AdvancedSearchDialog::signalRecoverBtnClicked, this, &TradeMainWidget::OnRecoverBtn);
    connect(m_tableView, &TradeTableView::HasOrderChecked, this, &TradeMainWidget::OnHasOrderChecked);
    connect(m_showBasicInfoBtn, &QAbstractButton::clicked, this, &TradeMainWidget::OnShowOrderBasicInforClicked);
    connect(m_detailTabBar, &QTabBar::currentChanged, this, &TradeMainWidget::OnDetailTabBarChanged);
    connect(this, &TradeMainWidget::SenderInfoChanged, m_expressDetail, &ExpressDetailDialog::UpdateSenderInfo);
    connect(m_orderDetail, &OrderWareDetail::UpdateMemorySellerRemark, m_model, &TradeTableModel::SetSellerRemark);
    connect(m_loader, &TradeListLoader::Finished, this, &TradeMainWidget::OnListLoaded);
    connect(m_interimDownloads, &OrderDownloadBar::OrdersChanged, this, [this] { ListTab(CurrentTabCode()); });
    connect(m_downloadMenu, &QMenu::aboutToShow, this, &TradeMainWidget::OnShowDownloadTradeMenu);
    connect(m_tableView, &QWidget::customContextMenuRequested, this, &TradeMainWidget::OnViewContextMenu);
    connect(m_syncStateBtn, &QToolButton::clicked, m_stateFollow, &OrderStateFollow::SyncChecked);
    connect(m_orderDetail, &OrderWareDetail::SaveRemarkFinished, m_statusBar, &QStatusBar::showMessage);
    connect(m_expressDetail, &ExpressDetailDialog::UpdateModelReceiverInfo, this, [this](ORDER_LIST_STRUCT &order) {
        m_model->AddOrUpdateOrder(order);
        m_tableView->update();
    });
    connect(m_stockOutBtn, &QToolButton::clicked, this, &TradeMainWidget::OnStockOutBtnClicked);
    connect(m_stockOutPrintBtn, &QToolButton::clicked, this, &TradeMainWidget::OnStockOutPrintBtnClicked);
    connect(m_printInvoiceBtn, &QToolButton::clicked, this, &TradeMainWidget::OnPrintInvoiceBtnClicked);
    connect(m_printExpressBtn, &QToolButton::clicked, this, &TradeMainWidget::OnPrintExpressBtnClicked);
    connect(m_easyProcessBtn, &QToolButton::clicked, this, &TradeMainWidget::OnEasyProcessBtnClicked);
    // IsWired looks in this set, and SetOrderCommandsEnabled and UpdateCommandButtons enable only
    // what it holds. A new order command has to be connected and entered here as well, or its
    // button stays grey.
    m_wired.unite({m_stockOutBtn, m_stockOutPrintBtn, m_printInvoiceBtn, m_printExpressBtn, m_easyProcessBtn});
}

void TradeMainWidget::OnSortingCenterAddrBtnClicked()
{
    auto *dialog = new core::ui::BaseDialog<SortingCenterInfoEditor>(this);
    dialog->exec();
    dialog->deleteLater();
}

// Called on the first start only; later downloads reuse the thread. It gets no parent, and the
// destructor of the window stops and deletes it.
void TradeMainWidget::CreateDownloadThread()
{
    m_downloadThread = new DownloadOrderThread;
    connect(m_downloadThread, &DownloadOrderThread::OneOrderFineshedSignal, this,
            &TradeMainWidget::OnOneOrderDownloadFinished);
    connect(m_downloadThread, &DownloadOrderThread::DownLoadStatusChangeFromOperatorSignal, this,
            &TradeMainWidget::OnDownLoadStatusChanged);
    connect(m_downloadThread, &DownloadOrderThread::DownloadOrderStopSignal, this,
            &TradeMainWidget::OnDownloadOrderStop);
}

void TradeMainWidget::SetDownloadButton(const QString &icon, const QString &text, const QString &tip)
{
    m_downloadBtn->setIcon(QIcon(icon));
    m_downloadBtn->setText(text);
    m_downloadBtn->setToolTip(tip);
}

// A stop cuts the waiting request short; the button stays off until the
// worker says it has stopped.
void TradeMainWidget::OnDownloadBtnClicked()
{
    if (!m_downloadThread)
        CreateDownloadThread();
    // The worker itself, not the caption, decides whether the click starts or stops a download.
    if (!m_downloadThread->IsIdle()) {
        // Switched on again by OnDownloadOrderStop, so no click can try to start a thread that is
        // still ending.
        m_downloadBtn->setEnabled(false);
        m_downloadThread->Stop();
        emit DownloadStateSignal(false);
        SetDownloadButton(QStringLiteral(":/images/toolbtn_download.png"), tr("开始下载"), tr("开始下载订单"));
        return;
    }
    SetDownloadButton(QStringLiteral(":/images/toolbtn_stop.png"), tr("停止下载"), tr("停止下载订单"));
    // Read at each start, so a mode changed in the settings counts from the next download on.
    const int mode = UserConfig().GetDownloadOrderOption();
    m_downloadThread->SetDownloadMode(mode);
    m_downloadThread->Start(DownloadWindow::KeptStart(mode));
    emit DownloadStateSignal(true);
    SendDownloadStatistics(QStringLiteral("StartDownloadOrder"), StartDownload);
}

void TradeMainWidget::OnShowDownloadTradeMenu()
{
    // Filled on the first opening; the test keeps later openings from adding the entry again.
    if (m_downloadMenu->isEmpty())
        m_downloadMenu->addAction(tr("下载历史订单"), this, &TradeMainWidget::OnDownloadAllOrderBtnClicked);
}

void TradeMainWidget::OnDownloadAllOrderBtnClicked()
{
    core::ui::BaseDialog<TradeDownloadDlg> dialog(this);
    if (dialog.Title())
        dialog.Title()->SetTitle(tr("下载历史订单"));
    dialog.SetResizable(false);
    // With this connection the window takes over the records: the dialog finds a receiver and
    // emits, and the slot releases each record. The dialog lives on the stack, so the connection
    // ends with it.
    connect(dialog.Content(), &TradeDownloadDlg::OneOrderFineshedSignal, this,
            &TradeMainWidget::OnOneOrderDownloadFinished);
    dialog.exec();
}

void TradeMainWidget::OnExportToExcelBtnClicked()
{
    QList<qint64> ids;
    m_model->GetCheckedOrderIds(ids);
    // An empty hint means that this number of ticked orders can be exported; otherwise the hint is
    // the message to show.
    const QString hint = ExportColumns::OrderCountHint(ids.size());
    if (!hint.isEmpty()) {
        core::ui::ShowAppErrorMsgBox(hint, this);
        return;
    }
    core::ui::BaseDialog<TradeExportDlg> dialog(this);
    dialog.Content()->SetOrderIds(ids);
    dialog.exec();
}

void TradeMainWidget::OnDownloadOrderStop()
{
    m_downloadBtn->setEnabled(true);
}

void TradeMainWidget::OnDownLoadStatusChanged(const QString &msg)
{
    // While the page is hidden the message is dropped, not kept for later.
    if (isVisible())
        core::ui::OutsideRichText::Show(m_statusLabel, msg);
}

void TradeMainWidget::SendDownloadStatistics(const QString &level2, int operation)
{
    utils::DotLog::Instance()->Send(QStringLiteral("Trade"), level2, 0, QString());
    utils::ZVLogStatisticsSingleton::Instance()->AddLogStatistics(StatisticsCategory, operation, 1);
}

int TradeMainWidget::CurrentTabCode() const
{
    // The cast keeps the low 16 bits as a signed number, so 65535 would become -1;
    // OnTabarCurrentChanged reads the code in the same way. With no current tab the data is an
    // invalid QVariant and the code is 0.
    return qint16(m_tabBar->tabData(m_tabBar->currentIndex()).toInt());
}

// An overseas merchant ships out of the country on tab 0 and within it on
// the others.
void TradeMainWidget::ApplyTabTexts(int code)
{
    if (m_userType != 911)
        return;
    const QString verb = code == 0 ? tr("出库") : tr("发货");
    m_stockOutBtn->setText(verb);
    m_stockOutBtn->setToolTip(tr("把勾选的订单%1").arg(verb));
    m_stockOutPrintBtn->setText(tr("%1并打印出库单").arg(verb));
    m_stockOutPrintBtn->setToolTip(tr("把勾选的订单%1并打印出库单").arg(verb));
}

// Clears what belongs to the old tab, such as ticks, conditions, commands and details, before it
// loads the new list. OnRecoverBtn calls it with the current index to get from a search result
// back to the plain list.
void TradeMainWidget::OnTabarCurrentChanged(int index)
{
    const int code = qint16(m_tabBar->tabData(index).toInt());
    m_searchPanel->SetOrderState(code);
    ApplyTabTexts(code);
    m_tableView->SetTopCheckState(Qt::Unchecked);
    SetOrderCommandsEnabled(false);
    m_searchPanel->ClearConditions();
    // Cleared before the list is loaded, so that downloaded orders are added to it again.
    m_searchShown = false;
    // The id 0 stands for no order, so neither panel keeps showing one from the old tab.
    m_orderDetail->SetOrder(0);
    m_expressDetail->SetOrderId(0);
    m_expressDetail->VisibilityChanged(true);
    m_model->SetPackageNumEditable(code == 0);
    m_model->SetGuaranteeEditable(code == 0);
    ListTab(code);
    update();
}

// Loads the plain list of one state. The header arrow is taken from the same filter as the SQL, so
// it shows the order in which the rows arrive.
void TradeMainWidget::ListTab(int code)
{
    const OrderStateFilter filter = OrderStateTabs::Build(code, CurrentTabCode(), m_userType);
    m_tableView->horizontalHeader()->setSortIndicator(filter.indicatorColumn,
                                                      filter.ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
    // This flag and m_loadingSql are set before Load, because OnListLoaded uses them to decide how
    // to report a failure and which SQL to log.
    m_loadingSearch = false;
    m_loadingSql = OrderStateTabs::ListSql(filter);
    m_loader->Load(m_loadingSql);
}

void TradeMainWidget::OnSearchBtnClicked()
{
    utils::ZVLogStatisticsSingleton::Instance()->AddLogStatistics(StatisticsCategory, Search, 1);
    int code = CurrentTabCode();
    // On these two tabs the state chosen in the panel narrows the search; on the others the tab
    // itself fixes the state.
    if (code == OrderStateTabs::All || code == OrderStateTabs::Warehouse)
        code = m_searchPanel->GetSelectedState();
    const OrderStateFilter filter = OrderStateTabs::Build(code, CurrentTabCode(), m_userType);
    m_tableView->horizontalHeader()->setSortIndicator(filter.indicatorColumn,
                                                      filter.ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
    const OrderSearchCondition condition = m_searchPanel->BuildCondition(filter.where);
    // An empty condition loads nothing, and the rows on show stay as they are. m_searchShown keeps
    // its value, so downloads go on being handled as before.
    if (condition.IsEmpty())
        return;
    m_searchShown = true;
    m_loadingSearch = true;
    m_loadingSql = OrderStateTabs::SearchSql(condition.Text(), filter.sortClause);
    m_loader->Load(m_loadingSql, condition.Values());
    m_tableView->SetTopCheckState(Qt::Unchecked);
}

// A failed tab load is only logged, while a failed search also shows a message box, since the
// merchant is waiting for its result.
void TradeMainWidget::OnListLoaded(bool success, int)
{
    if (success)
        return;
    if (!m_loadingSearch) {
        ZLOG_ERROR("trade", tr("切换Tab页时查询数据库失败"));
        return;
    }
    core::ui::ShowAppErrorMsgBox(tr("数据库查询失败"), this);
    ZLOG_ERROR("trade", tr("数据库查询失败! sql：%1").arg(m_loadingSql));
}

void TradeMainWidget::OnRecoverBtn()
{
    OnTabarCurrentChanged(m_tabBar->currentIndex());
    update();
}

// The argument is an upper limit: a button that m_wired does not hold stays off even when true is
// passed.
void TradeMainWidget::SetOrderCommandsEnabled(bool enabled)
{
    for (QAbstractButton *button : {m_stockOutPrintBtn, m_stockOutBtn, m_printExpressBtn, m_printInvoiceBtn,
                                    m_easyProcessBtn, m_syncStateBtn, m_exportBtn})
        button->setEnabled(enabled && IsWired(button));
}

void TradeMainWidget::OnHasOrderChecked(bool bHasOrderChecked)
{
    // Works in two steps: first all wired commands go on, then UpdateCommandButtons narrows five
    // of them by tab and user type. Export and state sync are not among the five, so they stay on
    // whenever an order is ticked.
    SetOrderCommandsEnabled(bHasOrderChecked);
    if (bHasOrderChecked)
        UpdateCommandButtons(CurrentTabCode());
}

void TradeMainWidget::UpdateCommandButtons(int code)
{
    QList<ORDER_LIST_STRUCT> checked;
    // Only on the tab of all orders are the ticked rows collected; elsewhere ForTab gets an empty
    // list and has the tab code and the user type to go by.
    if (code == OrderStateTabs::All)
        m_model->GetCheckedOrders(checked);
    const OrderCommandSet set = OrderCommandButtons::ForTab(code, m_userType, checked);
    const QList<QPair<QAbstractButton *, bool>> buttons{{m_stockOutPrintBtn, set.stockOutPrint},
                                                        {m_stockOutBtn, set.stockOut},
                                                        {m_printExpressBtn, set.waybill},
                                                        {m_printInvoiceBtn, set.slip},
                                                        {m_easyProcessBtn, set.oneStep}};
    for (const auto &button : buttons)
        button.first->setEnabled(button.second && IsWired(button.first));
}

// The list reads the order back from the database.
void TradeMainWidget::OnOneOrderDownloadFinished(utils::entity::OrderDataEntity *pOrderData)
{
    // The id is copied before the next line gives the record back; pOrderData must not be used
    // after that.
    const qint64 orderId = pOrderData->GetOrderId();
    utils::ReleaseHandedOverRecord(pOrderData);
    ORDER_LIST_STRUCT order;
    if (!OrderStateTabs::LoadOrder(orderId, order))
        return;
    const bool warehouse = order.store_order == OrderStateTabs::WarehouseWord();
    // An order that does not belong on the current tab, for instance because its state has moved
    // on, is taken out of the list if it is there and otherwise ignored.
    if (!DownloadedOrderMembership::Belongs(CurrentTabCode(), order.order_state, warehouse, m_userType)) {
        if (m_model->ContainsOrder(orderId))
            m_model->RemoveOrder(orderId);
        return;
    }
    // A search result gets no new or updated rows from a download, though an order that left the
    // tab has already been removed above.
    if (m_searchShown)
        return;
    m_model->AddOrUpdateOrder(order);
    if (m_orderDetail->OrderId() == orderId)
        ShowOrderDetail(orderId);
    // The timer is not restarted while it runs, so a steady stream of orders cannot put the
    // insertion off: with an order every 200 ms the rows still appear 1000 ms after the first one.
    if (!m_flushTimer->isActive())
        m_flushTimer->start(kFlushMs);
}

void TradeMainWidget::OnOutTimer()
{
    m_flushTimer->stop();
    // A search may have begun since the timer was started, and the waiting rows must not end up in
    // its result.
    if (!m_searchShown)
        m_model->InsertPendingRows();
}

// Runs once, about three seconds after BuildForm, as the timer is a single shot.
void TradeMainWidget::OnInitTimerOut()
{
    m_initTimer->stop();
    m_customerCode->Start();
    OnUpdateLogisticsBtnClicked();
    // Counts the configured download mode once per window, not once per download; a mode changed
    // later does not show in this figure.
    if (UserConfig().GetDownloadOrderOption() == 1)
        SendDownloadStatistics(QStringLiteral("AllDownload"), AllDownload);
    else
        SendDownloadStatistics(QStringLiteral("NoRepeatDownload"), NoRepeatDownload);
}

void TradeMainWidget::OnReloadLogistics()
{
    LogisticsCompanies::ReloadLogisticsMap();
    if (m_searchPanel)
        m_searchPanel->FillLogisticsCombo();
}

// The download mode is locked in the settings while a download runs.
void TradeMainWidget::OnSettingsBtnClicked()
{
    if (!m_settingsDialog) {
        auto *dialog = new core::ui::BaseDialog<SettingsFrame>(this);
        dialog->SetResizable(false);
        connect(this, &TradeMainWidget::DownloadStateSignal, dialog->Content(), &SettingsFrame::DownloadStateSignal);
        // The connection above only passes on later changes, so the present state is sent once by
        // hand. Otherwise the dialog would not know of a download that began before it was
        // created, such as the automatic one started in BuildForm.
        emit dialog->Content()->DownloadStateSignal(m_downloadThread && !m_downloadThread->IsIdle());
        // Kept for later openings, so the state is connected and sent once and the frame goes on
        // receiving changes while the dialog is closed.
        m_settingsDialog = dialog;
    }
    m_settingsDialog->exec();
}

void TradeMainWidget::OnUpdateLogisticsBtnClicked()
{
    m_logistics->Update();
}

void TradeMainWidget::OnUpdateLogisticsGetFinished(const QString &error)
{
    // An empty text means success. After an error the logistics map and the search combo keep what
    // they had.
    if (!error.isEmpty()) {
        m_statusBar->showMessage(tr("物流信息更新失败：%1").arg(error), kStatusMessageMs);
        return;
    }
    OnReloadLogistics();
    m_statusBar->showMessage(tr("物流信息更新成功"), kStatusMessageMs);
}

// Both panels get the order although one of them is hidden, because OnDetailTabBarChanged only
// switches their visibility and loads nothing.
void TradeMainWidget::ShowOrderDetail(qint64 orderId)
{
    m_orderDetail->SetOrder(orderId);
    m_expressDetail->SetOrderId(orderId);
    m_expressDetail->VisibilityChanged(true);
}

void TradeMainWidget::OnSelectOrderChanged(const QItemSelection &, const QItemSelection &)
{
    const QModelIndexList rows = m_tableView->selectionModel()->selectedRows();
    // Without a selection the panels are disabled but keep the order they showed last.
    if (rows.isEmpty()) {
        ZLOG_INFO("trade", tr("没有选择任何订单！"));
        m_orderDetail->setEnabled(false);
        m_expressDetail->setEnabled(false);
        return;
    }
    m_orderDetail->setEnabled(true);
    m_expressDetail->setEnabled(true);
    // With several rows selected, the first one in the list of selected rows is shown.
    const ORDER_LIST_STRUCT order = m_model->GetOrderAt(rows.first().row());
    m_expressDetail->SetOrderListRow(order);
    ShowOrderDetail(order.order_id);
    const qint64 now = utils::HubnestHelp::Instance()->GetServerTime().toSecsSinceEpoch() - kBuriedPointShift;
    utils::ZVBuriedPointAddSingleton::Instance()->AddPoint(QString::number(order.order_id), int(now), m_userType,
                                                           tr("查看订单详情"), 105, 103, QStringLiteral("pc"), 102, 0);
    // No timeout is given, so the message stays until another one replaces it or a later selection
    // clears it.
    if (m_userType == 0 && !order.cky2_name.isEmpty())
        m_statusBar->showMessage(tr("该订单是qsal类型订单，如果需要出库或修改运单号，请在商家后台进行操作。"));
    else
        m_statusBar->clearMessage();
}

void TradeMainWidget::OnViewHeaderClicked(int column)
{
    // A second click on the same column turns the direction round; another column keeps the
    // current one. After column 3 in descending order, a click on column 5 sorts that in
    // descending order too.
    if (column == m_sortColumn)
        m_sortAscending = !m_sortAscending;
    else
        m_sortColumn = column;
    const Qt::SortOrder order = m_sortAscending ? Qt::AscendingOrder : Qt::DescendingOrder;
    m_model->SortByColumn(m_sortColumn, m_sortAscending);
    m_tableView->horizontalHeader()->setSortIndicator(m_sortColumn, order);
    m_tableView->OnFilterChanged();
    update();
    // After sorting, the first selected row may be a different order, so the details are loaded
    // again. The slot ignores its arguments and asks the view for the selection, so empty ones
    // will do.
    OnSelectOrderChanged(QItemSelection(), QItemSelection());
}

void TradeMainWidget::OnDetailTabBarChanged(int index)
{
    if (index != 0 && index != 1)
        return;
    m_orderDetail->setVisible(index == 0);
    m_expressDetail->setVisible(index == 1);
}

void TradeMainWidget::OnShowOrderBasicInforClicked()
{
    // The visibility of the detail tabs is the state of this toggle. When the area comes back, the
    // current tab index decides which of the two panels returns.
    const bool show = !m_detailTabBar->isVisible();
    m_detailTabBar->setVisible(show);
    m_orderDetail->setVisible(show && m_detailTabBar->currentIndex() == 0);
    m_expressDetail->setVisible(show && m_detailTabBar->currentIndex() == 1);
}

void TradeMainWidget::OnShowAdvancedSearchClicked()
{
    // BuildForm calls this before the window is on screen, when isVisible is false for all
    // children. isHidden reports the panel's own state, so that first call collapses the panel
    // instead of expanding it.
    const bool show = m_searchPanel->isHidden();
    m_searchPanel->setVisible(show);
    const QString text = show ? tr("收起搜索栏") : tr("展开搜索栏");
    m_searchToggleBtn->setIcon(QIcon(show ? QStringLiteral(":/images/toolbtn_arrow_expended.png")
                                          : QStringLiteral(":/images/toolbtn_arrow_collapsed.png")));
    m_searchToggleBtn->setText(text);
    m_searchToggleBtn->setToolTip(text);
    // A collapsed panel keeps no conditions that the merchant can no longer see.
    if (!show)
        m_searchPanel->ClearConditions();
}

// Context menu ------------------------------------------------------------

QModelIndexList TradeMainWidget::SelectedRows() const
{
    return m_tableView->selectionModel()->selectedRows();
}

// The slots are given as strings, so a wrong name is not caught when compiling, only when the menu
// is built. A command without an entry here appears in the menu but cannot be chosen.
QMap<int, const char *> TradeMainWidget::MenuTargets() const
{
    QMap<int, const char *> targets{{OrderMenuEntry::SelectAll, SLOT(OnMenuSelectAll())},
                                    {OrderMenuEntry::Check, SLOT(OnMenuChecked())},
                                    {OrderMenuEntry::Uncheck, SLOT(OnMenuUnChecked())},
                                    {OrderMenuEntry::ModifyConsignee, SLOT(OnMenuModifyConsigneeInfo())},
                                    {OrderMenuEntry::EditPackageNum, SLOT(OnMenuEditPackageNum())},
                                    {OrderMenuEntry::ModifyWaybill, SLOT(OnMenuModifiedAWB())},
                                    {OrderMenuEntry::CopyOrderId, SLOT(OnCopyOrderID())},
                                    {OrderMenuEntry::CopyOrderInfo, SLOT(OnCopyOrderInfo())},
                                    {OrderMenuEntry::DeleteOrder, SLOT(OnDeleteLocalOrder())},
                                    {OrderMenuEntry::UpdateOrderState, SLOT(OnMenuUpdateOrderState())},
                                    {OrderMenuEntry::OrderDetails, SLOT(OnMenuOrderDetails())},
                                    {OrderMenuEntry::PrintInvoice, SLOT(OnMenuPrintInvoice())},
                                    {OrderMenuEntry::PrintPicking, SLOT(OnPrintPicking())},
                                    {OrderMenuEntry::PrintExpress, SLOT(OnMenuPrintExpress())},
                                    {OrderMenuEntry::SubPackagePrintExpress, SLOT(OnMenuSubPackagePrintExpress())},
                                    {OrderMenuEntry::StockOut, SLOT(OnMenuStockOut())}};
    return targets;
}

void TradeMainWidget::OnViewContextMenu(const QPoint &pos)
{
    if (!m_tableView->indexAt(pos).isValid())
        return;
    QList<ORDER_LIST_STRUCT> selected;
    m_model->GetOrdersAt(selected, SelectedRows());
    // The menu object is reused, and its entries depend on the tab and the selected orders, so it
    // is rebuilt for each opening.
    m_contextMenu->clear();
    const QMap<int, const char *> targets = MenuTargets();
    for (const OrderMenuEntry &entry : OrderContextMenuPlan::Entries(m_userType, CurrentTabCode(), selected)) {
        if (entry.command == OrderMenuEntry::Separator) {
            m_contextMenu->addSeparator();
            continue;
        }
        // Null for a command that MenuTargets does not list; such an entry is added without a
        // connection and disabled below.
        const char *slot = targets.value(entry.command);
        QAction *action = slot ? m_contextMenu->addAction(tr(entry.text), this, slot)
                               : m_contextMenu->addAction(tr(entry.text));
        action->setEnabled(slot && entry.enabled);
    }
    // The position passed in is relative to the view, while exec needs a screen position, so the
    // cursor's is used.
    m_contextMenu->exec(QCursor::pos());
}

void TradeMainWidget::OnMenuSelectAll()
{
    m_tableView->selectAll();
}

// Editing and state commands ----------------------------------------------

void TradeMainWidget::OnMenuChecked() { m_editCommands->Check(); }
// These forwarders are separate slots because MenuTargets names them in strings; renaming one
// means changing its string there as well.
void TradeMainWidget::OnMenuUnChecked() { m_editCommands->Uncheck(); }
void TradeMainWidget::OnCopyOrderID() { m_editCommands->CopyOrderIds(); }
void TradeMainWidget::OnCopyOrderInfo() { m_editCommands->CopyOrderLines(); }
void TradeMainWidget::OnMenuOrderDetails() { m_editCommands->OpenOrderPage(); }
void TradeMainWidget::OnDeleteLocalOrder() { m_editCommands->DeleteLocalOrders(); }
void TradeMainWidget::OnMenuModifyConsigneeInfo() { m_editCommands->ModifyConsignee(); }
void TradeMainWidget::OnMenuEditPackageNum() { m_editCommands->EditPackageNum(); }
void TradeMainWidget::OnMenuModifiedAWB() { m_editCommands->ModifyWaybill(); }
void TradeMainWidget::OnMenuUpdateOrderState() { m_stateFollow->SyncSelected(); }

void TradeMainWidget::HandleNotifyMessage(QVariant message)
{
    m_stateFollow->HandleMessages(message);
}

// Shipping and printing commands ---------------------------------------------

bool TradeMainWidget::IsWired(QAbstractButton *button) const
{
    // The set is filled by BuildCommandGroups and ConnectSignals, so before they have run the
    // commands cannot be enabled.
    return m_wired.contains(button);
}

// The tool bar slots call the "Checked" form of a command and the menu slots the "Selected" form
// of the same one; EasyProcess and SubPackagePrintExpress have a single form each.
void TradeMainWidget::OnStockOutBtnClicked() { m_printCommands->StockOutChecked(); }
void TradeMainWidget::OnStockOutPrintBtnClicked() { m_printCommands->StockOutPrintChecked(); }
void TradeMainWidget::OnPrintInvoiceBtnClicked() { m_printCommands->PrintInvoiceChecked(); }
void TradeMainWidget::OnPrintExpressBtnClicked() { m_printCommands->PrintExpressChecked(); }
void TradeMainWidget::OnEasyProcessBtnClicked() { m_printCommands->EasyProcess(); }
void TradeMainWidget::OnMenuStockOut() { m_printCommands->StockOutSelected(); }
void TradeMainWidget::OnMenuPrintInvoice() { m_printCommands->PrintInvoiceSelected(); }
void TradeMainWidget::OnPrintPicking() { m_printCommands->PrintPickingSelected(); }
void TradeMainWidget::OnMenuPrintExpress() { m_printCommands->PrintExpressSelected(); }
void TradeMainWidget::OnMenuSubPackagePrintExpress() { m_printCommands->SubPackagePrintExpress(); }

void TradeMainWidget::OnUpdateWaybill(qint64 orderId, int logisticsId, const QString &waybill)
{
    m_printCommands->OnUpdateWaybill(orderId, logisticsId, waybill);
}

void TradeMainWidget::OnUpdateAwbPrintState(const QList<qint64> &orderIds)
{
    m_printCommands->OnUpdateAwbPrintState(orderIds);
}

} // namespace trade
} // namespace Zentrova
