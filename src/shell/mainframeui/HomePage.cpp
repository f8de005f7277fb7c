/*
 * Builds the home page and takes plug-ins from a click in the left tool column to a sub-window
 * with a tab. The catalogue result fills the tool bar, a category button asks m_launcher what to
 * do, and consent pages, native and web plug-ins all end in AddSubWindow. m_mapWindows, keyed by
 * window name, is shared by tabs, activation and closing, and works only while a window's object
 * name, its tab text and its key agree. Tab 0 is the desktop: choosing it hides the mapped windows
 * and lets the common-functions panel show, open or folded.
 */
#include "shell/mainframeui/HomePage.h"

#include "common/core/ui/BaseDialog.h"
#include "common/core/ui/BaseDialogTitle.h"
#include "common/core/ui/ShowMsgBox.h"
#include "common/core/ui/TransBaseDialog.h"
#include "common/utils/HubnestHelp.h"
#include "common/utils/KDLogOperateSingleton.h"
#include "common/utils/ZLog.h"
#include "common/utils/ZVLogStatisticsSingleton.h"
#include "message/MsgManager.h"
#include "shell/mainframeui/CShopDataWidget.h"
#include "shell/mainframeui/CommonFunction.h"
#include "shell/mainframeui/CommonFunctionCollapse.h"
#include "shell/mainframeui/Guider.h"
#include "shell/mainframe/HomePageAddresses.h"
#include "shell/mainframe/HomePageSettings.h"
#include "shell/mainframeui/ImageToolBtnEx.h"
#include "shell/mainframe/InstantMessagingClient.h"
#include "shell/mainframe/LoginFreeLink.h"
#include "shell/mainframe/PluginLauncher.h"
#include "shell/mainframeui/PluginNewFeaturesWidget.h"
#include "shell/mainframeui/Sweep2DCodeFrame.h"
#include "shell/mainframe/ToolBarRebuild.h"
#include "shell/mainframeui/WizardWidget.h"
#include "shell/plugin/CProcessManager.h"
#include "shell/pluginui/LoadingFailedPage.h"
#include "shell/pluginui/MdiSubWindow.h"
#include "shell/pluginui/MultiChoiceWidget.h"
#include "shell/pluginui/PluginCenterDlg.h"
#include "shell/plugin/PluginManager.h"
#include "shell/pluginui/PluginWidgetManager.h"
#include "shell/pluginui/SubWindowTabBar.h"
#include "shell/pluginui/WebAddress.h"
#include "shell/pluginui/WebviewDlg.h"
#include "shell/pluginui/ZVMdiArea.h"
#include "shell/request/ZVCheckListGet.h"
#include "webpictures/GatedWebPage.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpacerItem>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWebFrame>
#include <QWebView>

namespace Zentrova {
namespace mainframe {

using Plugin::MdiSubWindow;
using Plugin::PluginManager;

namespace {

const int kToolBarWidth = 74;
const int kCatalogueTipMs = 3000;
// QRect counts both corners as inside, so this is 304 wide (383 - 80 + 1) and 41 high (110 - 70 +
// 1).
const QRect kCatalogueTipRect(QPoint(80, 70), QPoint(383, 110));
const int kLinkTokenTimeOutMs = 5000;

QPushButton *NamedButton(const QString &name, QWidget *parent)
{
    QPushButton *button = new QPushButton(parent);
    button->setObjectName(name);
    button->setMouseTracking(true);
    return button;
}

// Gives an empty array when nobody is logged in, so callers can build an address without testing
// for a user.
QByteArray CurrentAccessToken()
{
    const hubnest::CurrentUser *user = utils::HubnestHelp::Instance()->GetCurrentUser();
    return user ? user->GetAccessToken() : QByteArray();
}

} // namespace

// The order matters. SetupForm makes the area, scroll bar and tab bar that the later steps use.
// The panel windows must exist before AreaSizeChanged is connected, as its handler resizes the
// dashboard and moves the panels. InitData comes after ConnectSignals, so that initFinished finds
// its slot even if the result comes at once.
HomePage::HomePage(QWidget *parent)
    : QWidget(parent)
{
    SetupForm();
    // Asking for the id makes the area a native window now, before a sub-window is put in it.
    m_pWorkShop->winId();
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    // By default, when the active sub-window is maximized, the area maximizes the next one
    // activated too. That would blow up fixed-size pages such as the consent page, so the option
    // turns it off.
    m_pWorkShop->setOption(QMdiArea::DontMaximizeSubWindowOnActivation, true);
    m_pWorkShop->setActivationOrder(QMdiArea::StackingOrder);
    SetupShopInfoWindow();
    SetupCommonFunctionWindows();
    ConnectSignals();
    ConnectPluginOpening();
    // Sets the arrows once by hand, as the scroll bar's signals only report later changes.
    OnChangeBtnState();
    PluginManager::Instance()->InitData();
    StartCheckList();
}

void HomePage::ConnectSignals()
{
    connect(m_pWorkShop, &QMdiArea::subWindowActivated, this, &HomePage::OnSubWndActived);
    connect(m_pScrollUpArrow, &QPushButton::clicked, this, &HomePage::OnSingleStepSub);
    connect(m_pScrollDownArrow, &QPushButton::clicked, this, &HomePage::OnSingleStepAdd);
    connect(m_pHideBtn, &QPushButton::clicked, this, &HomePage::OnHideBtnClicked);
    // OnSetToolBtns has three overloads; the cast picks the one taking the result and the error
    // text.
    connect(PluginManager::Instance(), &PluginManager::initFinished, this,
            qOverload<bool, QString>(&HomePage::OnSetToolBtns));
    connect(m_pWorkShop, &Plugin::ZVMdiArea::AreaSizeChanged, this, &HomePage::OnAreaSizeChanged);
    QScrollBar *bar = m_pToolArea->verticalScrollBar();
    // The range matters as well as the value: when buttons are added the value may stay 0 while
    // the maximum grows from 0, and the down arrow has to come alive.
    connect(bar, &QScrollBar::rangeChanged, this, &HomePage::OnChangeBtnState);
    connect(bar, &QScrollBar::valueChanged, this, &HomePage::OnChangeBtnState);
}

// The area still activates sub-windows while it goes, after this page has
// stopped being a HomePage: its signals must not reach the page any more.
HomePage::~HomePage()
{
    disconnect(m_pWorkShop, nullptr, this, nullptr);
    delete m_pTabBar;
    m_mapWindows.clear();
}

// SetupTopWidget hands its layout back because the tab bar goes into it later. SetupToolColumn has
// to run before SetupToolBar, which places the bar in the scroll area made there.
void HomePage::SetupForm()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("HomePage"));
    resize(744, 484);
    QVBoxLayout *outer = new QVBoxLayout(this);
    outer->setSpacing(1);
    QVBoxLayout *inner = new QVBoxLayout;
    inner->setSpacing(1);
    outer->addLayout(inner);
    QHBoxLayout *topLayout = SetupTopWidget();
    inner->addWidget(m_pTopWidget);
    QHBoxLayout *row = new QHBoxLayout;
    row->setSpacing(1);
    inner->addLayout(row);
    SetupToolColumn(row);
    SetupTabBar(topLayout);
    SetupToolBar();
}

QHBoxLayout *HomePage::SetupTopWidget()
{
    m_pTopWidget = new QWidget(this);
    m_pTopWidget->setObjectName(QStringLiteral("topWidget"));
    m_pTopWidget->setMouseTracking(true);
    m_pTopWidget->setMinimumHeight(40);
    m_pTopWidget->setMaximumHeight(40);
    QHBoxLayout *layout = new QHBoxLayout(m_pTopWidget);
    layout->setSpacing(0);
    layout->setContentsMargins(82, 0, 0, 0);
    // The spacer takes the width the tabs leave; SetupTabBar inserts the bar at index 0, ahead of
    // it, so the tabs stay on the left.
    layout->addItem(new QSpacerItem(13, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    return layout;
}

void HomePage::SetupToolColumn(QHBoxLayout *row)
{
    m_pScrollWidget = new QWidget(this);
    m_pScrollWidget->setObjectName(QStringLiteral("scrollWidget"));
    m_pScrollWidget->setMouseTracking(true);
    // The scroll area expands by default; the column must not take the area's room.
    m_pScrollWidget->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    QVBoxLayout *column = new QVBoxLayout(m_pScrollWidget);
    column->setSpacing(0);
    m_pScrollUpArrow = NamedButton(QStringLiteral("ScrollUpArrow"), m_pScrollWidget);
    m_pToolArea = new QScrollArea(m_pScrollWidget);
    m_pToolArea->setObjectName(QStringLiteral("toolArea"));
    m_pToolArea->setMinimumWidth(60);
    m_pToolArea->setMaximumWidth(kToolBarWidth);
    m_pToolArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pToolArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pToolArea->setWidgetResizable(true);
    m_pScrollDownArrow = NamedButton(QStringLiteral("ScrollDownArrow"), m_pScrollWidget);
    column->addWidget(m_pScrollUpArrow);
    column->addWidget(m_pToolArea);
    column->addWidget(m_pScrollDownArrow);
    // A strip 3 pixels wide between column and area. It is a child of the page, not of
    // m_pScrollWidget, so it stays on screen to bring the column back after OnHideBtnClicked has
    // hidden it.
    m_pHideBtn = NamedButton(QStringLiteral("hideBtn"), this);
    m_pHideBtn->setMaximumWidth(3);
    m_pWorkShop = new Plugin::ZVMdiArea(this);
    m_pWorkShop->setObjectName(QStringLiteral("workShop"));
    m_pWorkShop->setMouseTracking(true);
    QVBoxLayout *areaLayout = new QVBoxLayout;
    areaLayout->setSpacing(1);
    QMargins margins = areaLayout->contentsMargins();
    areaLayout->setContentsMargins(margins.left(), margins.top(), 3, 3);
    areaLayout->addWidget(m_pWorkShop);
    row->addWidget(m_pScrollWidget);
    row->addWidget(m_pHideBtn);
    row->addLayout(areaLayout);
}

void HomePage::SetupTabBar(QHBoxLayout *topLayout)
{
    m_pTabBar = new Plugin::SubWindowTabBar(this);
    m_pTabBar->setObjectName(QStringLiteral("pluginTabBar"));
    m_pTabBar->setDrawBase(false);
    m_pTabBar->setMouseTracking(true);
    m_pTabBar->setElideMode(Qt::ElideRight);
    topLayout->insertWidget(0, m_pTabBar);
    // The first tab added becomes current and emits currentChanged. It is added before the
    // connections below because OnCurTabChanged moves on to ShowPanels, and the panel windows do
    // not exist yet.
    m_pTabBar->addTab(QStringLiteral("桌面"));
    connect(m_pTabBar, &Plugin::SubWindowTabBar::subTabClicked, this, &HomePage::OnTabClicked);
    connect(m_pTabBar, &QTabBar::currentChanged, this, &HomePage::OnCurTabChanged);
}

void HomePage::SetupToolBar()
{
    m_pToolBar = new QToolBar(this);
    m_pToolBar->setObjectName(QStringLiteral("ZVToolBar"));
    m_pToolBar->setMouseTracking(true);
    m_pToolBar->setOrientation(Qt::Vertical);
    m_pToolBar->setMovable(false);
    m_pToolBar->setFixedWidth(kToolBarWidth);
    m_pToolBar->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    m_pToolBar->setIconSize(QSize(43, 43));
    m_pToolArea->setWidget(m_pToolBar);
    // Replaces the always-off policy set with the column. The arrows step this same scroll bar,
    // and OnChangeBtnState reads its range.
    m_pToolArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

// QToolBar::clear only takes the actions off; deleting them deletes their
// buttons. Later, as the button clicked may still be on the stack.
void HomePage::ClearToolBar()
{
    // Taken before clear() empties the bar, so the loop still has the actions to delete.
    const QList<QAction *> actions = m_pToolBar->actions();
    m_pToolBar->clear();
    for (QAction *action : actions)
        action->deleteLater();
}

// Rebuilds the tool bar from scratch after each catalogue result. ToolBarRebuild turns the result
// into a plan of buttons, an optional tip and an outcome; this method only carries it out. The old
// buttons go first, so a second result replaces them and does not add to them.
void HomePage::OnSetToolBtns(bool bResult, QString strErrorMsg)
{
    ClearToolBar();
    const ToolBarRebuild::Plan plan = ToolBarRebuild::ProcessWide().OnCatalogueFinished(bResult, strErrorMsg);
    for (const ToolBarRebuild::Button &button : plan.buttons)
        AddToolButton(button);
    if (!plan.tipText.isEmpty())
        ShowCatalogueTip(plan.tipText);
    // The tool bar keeps the height it had when empty, hiding what does not
    // fit, unless it takes the size of its new buttons.
    m_pToolBar->adjustSize();
    // The Guider is a temporary, but the wizard it opens is a child of the window passed in and so
    // outlives this line. ShowGuide returns at once when the guide is not due, which makes the
    // call harmless on later rebuilds.
    if (plan.outcome == ToolBarRebuild::ShowButtons)
        Guider(parentWidget() ? parentWidget() : this).ShowGuide();
}

void HomePage::OnSetToolBtns(bool bResult)
{
    OnSetToolBtns(bResult, QString());
}

// Takes the plug-in centre's accepted signal, which has no arguments. The bar is rebuilt as after
// a successful catalogue, without calling InitData again.
void HomePage::OnSetToolBtns()
{
    OnSetToolBtns(true, QString());
}

void HomePage::AddToolButton(const ToolBarRebuild::Button &plan)
{
    ImageToolBtnEx *button = new ImageToolBtnEx(m_pToolBar);
    button->setMouseTracking(true);
    button->setFixedSize(kToolBarWidth, 100);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setText(plan.text);
    // The refusal text and the image are tested separately: a plan may carry either, both or
    // neither, and the button has its caption in each case.
    if (!plan.imageRefusal.isEmpty())
        button->ShowImageRefusal(plan.imageRefusal);
    if (!plan.imageFile.isEmpty()) {
        button->SetImage(plan.imageFile);
        // Both corners count, so the normal rectangle is 42 by 42 pixels, and the one shared by
        // hover and pressed is 84 by 42, starting at x 43.
        button->m_rcNormal = QRect(QPoint(0, 0), QPoint(41, 41));
        button->m_rcHover = button->m_rcPressed = QRect(QPoint(43, 0), QPoint(126, 41));
        button->SetIconState(ImageToolBtnEx::Normal);
    }
    switch (plan.kind) {
    case ToolBarRebuild::Button::Centre:
        connect(button, &QAbstractButton::clicked, this, &HomePage::OnCenterClicked);
        ShowCentreReminder(button);
        break;
    case ToolBarRebuild::Button::Category:
        // Connected by name because OnToolButtonClicked takes this connection off and puts it back
        // by name; the forms must match for the disconnect to find it.
        connect(button, SIGNAL(clicked()), this, SLOT(OnToolButtonClicked()));
        break;
    case ToolBarRebuild::Button::PolicyManagement:
        connect(button, &QAbstractButton::clicked, this, &HomePage::OnPolicyManagementClicked);
        break;
    case ToolBarRebuild::Button::Refresh:
        connect(button, &QAbstractButton::clicked, this, &HomePage::OnRefreshClicked);
        break;
    }
    m_pToolBar->addWidget(button);
}

// The mark follows the unread plug-in-centre messages for as long as the button lives.
void HomePage::ShowCentreReminder(QAbstractButton *centre)
{
    // The cast is unchecked. It holds because AddToolButton, the one caller, passes the
    // ImageToolBtnEx it has just made.
    ImageToolBtnEx *button = static_cast<ImageToolBtnEx *>(centre);
    int count = 0;
    message::MsgManager *messages = message::MsgManager::Instance();
    if (messages->GetUnReadMsgCountByItem(QStringLiteral("plugin_center-new"), count))
        button->SetShowReminder(count);
    // The button is the receiver, so Qt drops the connection when ClearToolBar deletes it, and
    // rebuilt bars do not pile up connections.
    connect(messages, &message::MsgManager::SignalNewPluginMsgChanged, button,
            qOverload<int>(&ImageToolBtnEx::SetShowReminder));
}

void HomePage::ShowCatalogueTip(const QString &text)
{
    WizardWidget *tip = new WizardWidget(this);
    tip->SetTip(text, kCatalogueTipRect, QString(), kCatalogueTipMs);
    tip->show();
}

// Clearing the bar also takes the refresh button away, so it cannot be clicked again until
// initFinished has brought a result and the bar is rebuilt.
void HomePage::OnRefreshClicked()
{
    ClearToolBar();
    PluginManager::Instance()->InitData();
}

// The button stays deaf while the click is handled: the privilege and
// authorisation checks may wait minutes on the network, in a local event
// loop where a catalogue that arrives rebuilds the tool bar and deletes the
// button; its decision then has nowhere to show.
void HomePage::OnToolButtonClicked()
{
    // QPointer turns null when the button is deleted, and both checks below rely on that: one
    // after ClickCategory, one after ShowClickDecision, before the click is connected again.
    QPointer<QAbstractButton> button = qobject_cast<QAbstractButton *>(sender());
    if (!button)
        return;
    disconnect(button, SIGNAL(clicked()), this, SLOT(OnToolButtonClicked()));
    const PluginLauncher::ClickDecision decision = m_launcher.ClickCategory(button->text());
    if (!button)
        return;
    ShowClickDecision(decision, button);
    if (button)
        connect(button, SIGNAL(clicked()), this, SLOT(OnToolButtonClicked()));
}

// Expects a live button: its geometry anchors the tip and the choice panel. NothingToOpen
// deliberately shows nothing.
void HomePage::ShowClickDecision(const PluginLauncher::ClickDecision &decision, QAbstractButton *button)
{
    switch (decision.action) {
    case PluginLauncher::NoTradePrivilege:
        core::ui::ShowAppErrorMsgBox(decision.errorText, this);
        break;
    case PluginLauncher::LaunchedFirst:
        // A launch can still leave a message, so the text is tested even though the plug-in was
        // started.
        if (!decision.errorText.isEmpty())
            ShowTip(decision.errorText, button->geometry());
        break;
    case PluginLauncher::ShowChoices:
        ShowChoices(decision.plugins, button);
        break;
    case PluginLauncher::NothingToOpen:
        break;
    }
}

// The panel opens beside the button, its middle level with the button's.
void HomePage::ShowChoices(const QList<core::plugin::PluginInfoPtr> &plugins, QAbstractButton *button)
{
    auto *choices = new Plugin::MultiChoiceWidget(this);
    // The panel takes bare pointers; the shared pointers in plugins keep the records alive for the
    // length of this call.
    QList<core::plugin::PluginInfo *> records;
    for (const core::plugin::PluginInfoPtr &info : plugins)
        records.append(info.data());
    choices->AddChoices(records);
    choices->adjustSize();
    // The button's geometry is relative to the tool bar, which scrolls inside its area, so the
    // centre goes through global coordinates to the page's own. The height must be settled by
    // adjustSize first: with the centre at (37, 250) and a panel 120 high, the panel goes to (62,
    // 190).
    const QPoint centre = mapFromGlobal(m_pToolBar->mapToGlobal(button->geometry().center()));
    choices->move(centre.x() + 25, centre.y() - choices->height() / 2);
    connect(choices, &Plugin::MultiChoiceWidget::start, this, &HomePage::OnChooseFinished);
    choices->show();
}

// r is the rectangle that came with the choice; an error tip is anchored to it, as the tool button
// may be elsewhere.
void HomePage::OnChooseFinished(int nId, QRect r)
{
    QString error;
    LaunchPlugin(nId, error);
    if (!error.isEmpty())
        ShowTip(error, r);
}

void HomePage::LaunchPlugin(int nPluginId, QString &strErrorMsg)
{
    m_launcher.LaunchPlugin(nPluginId, strErrorMsg);
}

// The manager's deliveries come queued, so a widget always finds the window
// that asked for it already made (or already closed again).
void HomePage::ConnectPluginOpening()
{
    Plugin::PluginWidgetManager *widgets = Plugin::PluginWidgetManager::Instance();
    connect(widgets, &Plugin::PluginWidgetManager::loadingFinished, this, &HomePage::OnShowPlugin,
            Qt::QueuedConnection);
    // This signal brings no widget, so it goes to the two-argument overload, which passes null on
    // and lets the plug-in's load begin.
    connect(PluginManager::Instance(), &PluginManager::authFinished, this,
            qOverload<int, QString>(&HomePage::OnAuthSuccess));
    connect(widgets, &Plugin::PluginWidgetManager::ShowNewFeature, this, &HomePage::OnShowNewFeatures,
            Qt::QueuedConnection);
}

void HomePage::ActivateWindow(const QString &name)
{
    QMdiSubWindow *window = m_mapWindows.value(name);
    if (!window)
        return;
    if (m_pWorkShop->activeSubWindow() != window)
        m_pWorkShop->setActiveSubWindow(window);
    // Without toggling: a request to activate must not hide a window that is already showing.
    ShowMappedWindow(window, false);
}

void HomePage::OpenAuthPage(int nPluginId)
{
    OnShowAuth(nPluginId);
}

void HomePage::OnShowAuth(int nPluginId)
{
    // A consent page gets a fixed size, a close button and no tab. The tab comes when the plug-in
    // itself opens, as AddSubWindow then finds this window under the same name and replaces its
    // content.
    AddSubWindow(nPluginId, Plugin::PluginWidgetManager::Instance()->GetAuthWidget(nPluginId),
                 PluginLauncher::PluginName(nPluginId), true, false, Qt::WindowCloseButtonHint);
}

void HomePage::OpenNativePlugin(int nPluginId)
{
    OnShowPlugin(nPluginId, nullptr);
}

void HomePage::OnShowPlugin(int nPluginId, QWidget *pWidget)
{
    ShowNativeContent(nPluginId, pWidget, true);
}

// Without a widget the load starts and the loading page shows; a delivered
// widget replaces it, unless the merchant closed the window meanwhile.
void HomePage::ShowNativeContent(int nPluginId, QWidget *pWidget, bool announce)
{
    const QString name = PluginLauncher::PluginName(nPluginId);
    // A delivered widget belongs to the page from here on. With no window left under its name
    // nothing will take it over, so it is deleted. A null widget skips this test, since it means
    // that the window is still to be made.
    if (pWidget && !m_mapWindows.contains(name)) {
        delete pWidget;
        return;
    }
    if (!pWidget)
        pWidget = Plugin::PluginWidgetManager::Instance()->GetPluginWidget(nPluginId);
    if (announce)
        ZLOG_INFO("main", QStringLiteral("Plugin %1 is native plugin, open it").arg(name));
    AddSubWindow(nPluginId, pWidget, name, false, true, {});
}

void HomePage::OnAuthSuccess(int nPluginId, QString strErrorMsg)
{
    OnAuthSuccess(nPluginId, strErrorMsg, nullptr);
}

// The consent page's window carries the plug-in's name, so the plug-in opens under it.
void HomePage::OnAuthSuccess(int nPluginId, QString strErrorMsg, QWidget *pWidget)
{
    if (!PluginLauncher::AuthFinished(nPluginId, strErrorMsg)) {
        ShowCentredTip(strErrorMsg);
        return;
    }
    // The web way is tried first. It returns false when the plug-in is native or unknown to the
    // manager, and only then does the native way run.
    if (!AddWebSubWindow(nPluginId))
        ShowNativeContent(nPluginId, pWidget, false);
}

void HomePage::ShowCentredTip(const QString &text)
{
    QWidget *holder = parentWidget() ? parentWidget() : this;
    // The centre must be in the holder's coordinates: geometry() is relative to the parent, rect()
    // to the page. A page of 1000 by 600 at (0, 40) has its centre at (499, 339) in its parent,
    // but at (499, 299) in itself.
    const QPoint centre = holder == this ? rect().center() : geometry().center();
    QRect box(0, 0, 304, 33);
    box.moveCenter(centre);
    WizardWidget *tip = new WizardWidget(holder);
    tip->SetTip(text, box, QStringLiteral("information2.png"), kCatalogueTipMs);
    tip->show();
}

bool HomePage::OpenWebPlugin(int nPluginId)
{
    return AddWebSubWindow(nPluginId);
}

// A window opened again (the failure page's "刷新") keeps its one connection,
// so each load result is handled once.
bool HomePage::AddWebSubWindow(int nPluginId)
{
    const core::plugin::PluginInfoPtr info = PluginManager::Instance()->FindPluginInfo(nPluginId);
    if (!info || info->dev_type == core::plugin::PluginInfo::NativePlugin)
        return false;
    QWidget *page = Plugin::PluginWidgetManager::Instance()->GetPluginWidget(nPluginId);
    auto *window = qobject_cast<MdiSubWindow *>(AddSubWindow(nPluginId, page, info->name, false, true, {}));
    // Still answers true: the id did belong to a web plug-in, and false would make OnAuthSuccess
    // open it as a native one.
    if (!window) {
        ZLOG_ERROR("plugin", QStringLiteral("Plugin %1 has no loading page, its host is not started").arg(info->name));
        return true;
    }
    connect(window, &MdiSubWindow::LoadFinishSignal, this, &HomePage::OnLoadWebPluginFinish, Qt::UniqueConnection);
    // Set before the host is started, because LoadWebPluginResult reads the id back from the
    // window, and the call just below may reach it at once.
    window->SetPluginId(nPluginId);
    // A host that does not start is reported here by hand, so the window goes straight from the
    // loading page to the failure page.
    if (!Plugin::CProcessManager::Instance()->StartProcess(window->WebSession(), info.data()))
        LoadWebPluginResult(window, Plugin::PLUGIN_HOST_MISSING);
    ZLOG_INFO("main", QStringLiteral("Plugin %1 is web plugin, open it").arg(info->name));
    return true;
}

// The window is known only as the sender, so this works as a slot and not as a direct call; a null
// sender is dropped in LoadWebPluginResult.
void HomePage::OnLoadWebPluginFinish(Plugin::PLUGIN_ERR result)
{
    LoadWebPluginResult(qobject_cast<MdiSubWindow *>(sender()), result);
}

// Loaded: the host's own window covers an empty content.
void HomePage::LoadWebPluginResult(MdiSubWindow *window, Plugin::PLUGIN_ERR iResult)
{
    if (!window)
        return;
    const int id = window->GetPluginId();
    QWidget *content = iResult == Plugin::PLUGIN_LOADED ? new QWidget(this) : FailedWebPage(window, iResult);
    PluginLauncher::RecordWebLoad(id, iResult);
    // Title and icon are copied while the old content is still in place, as SetContentWidget
    // replaces it and the title bar is refreshed afterwards.
    if (QWidget *current = window->ContentWidget()) {
        content->setWindowTitle(current->windowTitle());
        content->setWindowIcon(current->windowIcon());
    }
    window->SetContentWidget(content);
    window->UpdateTitleBar();
}

// The page's link is handled after its own click: the refresh replaces the page.
QWidget *HomePage::FailedWebPage(MdiSubWindow *window, int iResult)
{
    const QString title = window->ContentWidget() ? window->ContentWidget()->windowTitle() : QString();
    ZLOG_ERROR("plugin", QStringLiteral("加载%1插件发生错误, 错误码：%2").arg(title).arg(iResult));
    auto *page = new Plugin::LoadingFailedPage(iResult, this);
    page->SetPluginId(window->GetPluginId());
    connect(page, &Plugin::LoadingFailedPage::refresh, this, &HomePage::OnPluginRefresh, Qt::QueuedConnection);
    return page;
}

void HomePage::OnPluginRefresh(int nPluginId)
{
    ZLOG_INFO("main",
              QStringLiteral("User click refresh to reopen plugin: %1").arg(PluginLauncher::PluginName(nPluginId)));
    // While the window is still in the map under the plug-in's name, this puts a new loading page
    // in place of the failure page and starts the host again.
    AddWebSubWindow(nPluginId);
}

// Over the plug-in's own window, when it is open.
void HomePage::OnShowNewFeatures(int nPluginId, QWidget *pWidget)
{
    Q_UNUSED(pWidget)
    if (!PluginLauncher::NewFeaturesDue(nPluginId))
        return;
    const core::plugin::PluginInfoPtr info = PluginManager::Instance()->FindPluginInfo(nPluginId);
    // value() gives null when the plug-in has no window open; the dialog then simply has no
    // parent.
    core::ui::BaseDialog<PluginNewFeaturesWidget> dialog(m_mapWindows.value(info->name));
    PluginNewFeaturesWidget *features = dialog.Content();
    if (!features)
        return;
    const QString title = tr("%1新功能介绍").arg(info->name);
    dialog.setWindowTitle(title);
    dialog.Title()->SetTitle(title);
    features->m_nPluginId = nPluginId;
    features->m_strVersion = info->plugin_version;
    features->LoadUrl(QUrl(info->describe));
    dialog.SetResizable(false);
    dialog.exec();
}

// Places the tip 5 pixels right of the anchor's left edge and 5 above its bottom, at the size of
// m_rectTip. With the anchor's left at 10 and bottom at 200, a tip of 200 by 30 runs from (15,
// 195) to (214, 224), both corners included.
void HomePage::ShowTip(const QString &text, const QRect &anchor)
{
    const QRect rect(QPoint(anchor.left() + 5, anchor.bottom() - 5),
                     QPoint(anchor.left() + m_rectTip.width() - 1 + 5, anchor.bottom() + m_rectTip.height() - 1 - 5));
    WizardWidget *tip = new WizardWidget(this);
    tip->SetTip(text, rect, QString(), kCatalogueTipMs);
    tip->show();
}

// Opens the window called name, or refills it if it is already in the map. A reused window is not
// added to the area or placed again, so it stays where the user put it. A null widget gives null
// back and leaves the map alone.
QMdiSubWindow *HomePage::AddSubWindow(int nPluginId, QWidget *widget, const QString &name, bool fixedSize, bool addTab,
                                      Qt::WindowFlags flags)
{
    Q_UNUSED(nPluginId)
    if (!widget)
        return nullptr;
    MdiSubWindow *window = qobject_cast<MdiSubWindow *>(m_mapWindows.value(name));
    const bool isNew = !window;
    if (isNew) {
        window = new MdiSubWindow(m_pWorkShop);
        window->setObjectName(name);
        // Mapped before it is filled and shown: ShowTabOf below changes the current tab, and
        // OnCurTabChanged then looks the window up here.
        m_mapWindows.insert(name, window);
    }
    // setParent resets the widget's window flags, so the flags have to be set after it.
    widget->setParent(window);
    widget->setWindowFlags(flags);
    window->SetMsgForwarding(m_bMsgForwarding);
    window->SetContentWidget(widget);
    if (window->HasTitleBar())
        window->UpdateTitleBar();
    else
        window->CreateTitleBar(!fixedSize);
    if (isNew)
        m_pWorkShop->addSubWindow(window, Qt::FramelessWindowHint);
    window->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Fixed only now, with content and title bar in place, so that the size held is the one that
    // includes them.
    if (fixedSize)
        window->setFixedSize(window->size());
    // The tab gets the widget's title, while OnCurTabChanged and OnTabClicked use the tab's text
    // as the map key. The title therefore has to equal name, or a click on the tab finds no
    // window.
    if (addTab)
        ShowTabOf(window, widget->windowTitle());
    // A reused window passes here again; the unique connections keep one close or one message from
    // being handled twice.
    connect(window, &MdiSubWindow::subWindowCloseSignal, this, &HomePage::OnSubWindowClosed, Qt::UniqueConnection);
    connect(message::MsgManager::Instance(), &message::MsgManager::SignalMsgReceived, window,
            &MdiSubWindow::OnMsgReceived, Qt::UniqueConnection);
    // Comes last, as centring needs the final size and a window that is already in the area.
    if (isNew)
        PlaceNewWindow(window, fixedSize);
    return window;
}

void HomePage::ShowTabOf(QMdiSubWindow *window, const QString &title)
{
    // An existing tab with this title is used again, so refreshing or reopening a plug-in does not
    // give it a second one.
    int index = m_pTabBar->IndexOfTab(title);
    if (index < 0)
        index = m_pTabBar->addTab(title);
    m_pWorkShop->setActiveSubWindow(window);
    m_pTabBar->setCurrentIndex(index);
}

void HomePage::PlaceNewWindow(QMdiSubWindow *window, bool fixedSize)
{
    // AddSubWindow, the one caller, passes an MdiSubWindow, so the cast needs no check.
    MdiSubWindow *subWindow = static_cast<MdiSubWindow *>(window);
    if (fixedSize)
        subWindow->ShowNormal();
    else
        subWindow->ShowMaximized();
    const QRect area = m_pWorkShop->frameGeometry();
    // Centres the window on each axis, or uses 0 where it is as large as the area or larger. A
    // window of 600 by 400 in an area of 1000 by 700 goes to (200, 150).
    const int x = window->width() < area.width() ? (area.width() - window->width()) / 2 : 0;
    const int y = window->height() < area.height() ? (area.height() - window->height()) / 2 : 0;
    window->move(x, y);
}

// Tells whether the window was already open; callers build their page only when this returns
// false.
bool HomePage::ActivePluginWindow(const QString &name)
{
    QMdiSubWindow *window = m_mapWindows.value(name);
    if (!window)
        return false;
    ActivateWindow(name);
    PluginLauncher::LogActivated(name);
    return true;
}

// toggle: a shown window hides, a hidden one shows; a minimised one always comes back.
void HomePage::ShowMappedWindow(QMdiSubWindow *window, bool toggle)
{
    if (window->isMinimized())
        window->showNormal();
    else if (toggle && window->isVisible())
        window->hide();
    else
        window->show();
}

// The signal also comes with null when no sub-window is active any more. Windows without a tab,
// such as the dashboard, the panels and the consent pages, find no index and leave the current tab
// as it is.
void HomePage::OnSubWndActived(QMdiSubWindow *window)
{
    if (!window || window->objectName().isEmpty())
        return;
    const int index = m_pTabBar->IndexOfTab(window->objectName());
    if (index >= 0)
        m_pTabBar->setCurrentIndex(index);
}

void HomePage::OnCurTabChanged(int index)
{
    // Cut off while the tab changes: the new index is already current, so a click arriving now
    // would pass the test in OnTabClicked and toggle away the window being shown. The last line
    // connects it again.
    disconnect(m_pTabBar, &Plugin::SubWindowTabBar::subTabClicked, this, &HomePage::OnTabClicked);
    ShowPanels();
    emit CurrentTabShown(DesktopShown());
    if (index == 0) {
        OnClearZentrova();
    } else if (index > 0) {
        QMdiSubWindow *window = m_mapWindows.value(m_pTabBar->tabText(index));
        if (window) {
            // This comes back through OnSubWndActived, which sets the tab that is already current.
            // QTabBar emits nothing for that, so the round ends there.
            m_pWorkShop->setActiveSubWindow(window);
            ShowMappedWindow(window, false);
        }
    }
    connect(m_pTabBar, &Plugin::SubWindowTabBar::subTabClicked, this, &HomePage::OnTabClicked);
}

void HomePage::OnTabClicked(int index)
{
    // Switching tabs is the work of OnCurTabChanged. This handles a click on the tab that is
    // already current: the first hides its window, the next shows it again.
    if (index < 0 || index != m_pTabBar->currentIndex())
        return;
    if (index == 0) {
        OnClearZentrova();
        return;
    }
    QMdiSubWindow *window = m_mapWindows.value(m_pTabBar->tabText(index));
    if (!window)
        return;
    if (m_pWorkShop->activeSubWindow() != window)
        m_pWorkShop->setActiveSubWindow(window);
    ShowMappedWindow(window, true);
}

// Hides the windows without closing them, so their tabs and map entries stay and a tab click
// brings them back. The dashboard and the two panels are not in the map and are left alone.
void HomePage::OnClearZentrova()
{
    for (QMdiSubWindow *window : qAsConst(m_mapWindows)) {
        if (!window->objectName().isEmpty())
            window->hide();
    }
}

void HomePage::OnSubWindowClosed()
{
    QMdiSubWindow *window = qobject_cast<QMdiSubWindow *>(sender());
    if (!window)
        return;
    const QString name = window->objectName();
    if (!name.isEmpty()) {
        // Out of the map before the tab goes: removeTab can make another tab current and run
        // OnCurTabChanged, which must no longer find the closed window.
        m_mapWindows.remove(name);
        PluginManager::Instance()->StopLoad(name);
        const int index = m_pTabBar->IndexOfTab(name);
        if (index >= 0)
            m_pTabBar->removeTab(index);
    }
    m_pWorkShop->removeSubWindow(window);
}

// Closing a window takes it out of the map: the loop walks a copy.
bool HomePage::ClosePluginWindows()
{
    const QList<QMdiSubWindow *> windows = m_mapWindows.values();
    for (QMdiSubWindow *window : windows) {
        // Stops at the first window that refuses to close. Those closed before it stay closed, so
        // false can mean that part of the work is done.
        if (!window->close())
            return false;
    }
    return true;
}

void HomePage::closeEvent(QCloseEvent *event)
{
    // With the map empty, tab changes and area resizes that still arrive during closing find no
    // plug-in window to touch.
    m_mapWindows.clear();
    for (QMdiSubWindow *window : m_pWorkShop->subWindowList())
        disconnect(window, SIGNAL(subWindowCloseSignal()), this, SLOT(OnSubWindowClosed()));
    QWidget::closeEvent(event);
}

void HomePage::OnAreaSizeChanged(const QRect &AreaRect)
{
    const int w = AreaRect.width();
    const int h = AreaRect.height();
    for (QMdiSubWindow *window : qAsConst(m_mapWindows)) {
        // Only shrinks, and each side on its own: a window of 1200 by 500 in an area of 1000 by
        // 700 becomes 1000 by 500, and one that fits keeps its size.
        if (window->width() > w || window->height() > h)
            window->resize(qMin(window->width(), w), qMin(window->height(), h));
    }
    // A pass of its own, so each window has been cut to the new area before the first one adjusts
    // to it.
    for (QMdiSubWindow *window : qAsConst(m_mapWindows)) {
        if (MdiSubWindow *subWindow = qobject_cast<MdiSubWindow *>(window))
            subWindow->AdjustToArea();
    }
    // The dashboard is outside the map, so the loops above miss it and it is sized here.
    m_pShopInfoWindow->setFixedSize(w, h);
    PlacePanels();
}

void HomePage::OnHideBtnClicked()
{
    // The column's visibility is the only record of the state, so there is no separate flag to
    // keep in step; the strip's picture is set from the same value.
    const bool hide = m_pScrollWidget->isVisible();
    m_pScrollWidget->setVisible(!hide);
    m_pHideBtn->setStyleSheet(hide ? QStringLiteral("background-image: url(:/images/toolbar_show.png)")
                                   : QStringLiteral("background-image: url(:/images/toolbar_hide.png)"));
}

void HomePage::OnSingleStepSub()
{
    // triggerAction stops at the ends of the range and emits valueChanged, through which
    // OnChangeBtnState updates the arrows.
    m_pToolArea->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
}

void HomePage::OnSingleStepAdd()
{
    m_pToolArea->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
}

// An arrow is on while there is room left on its side. When all buttons fit, minimum, maximum and
// value are equal and both arrows are off.
void HomePage::OnChangeBtnState()
{
    const QScrollBar *bar = m_pToolArea->verticalScrollBar();
    m_pScrollUpArrow->setEnabled(bar->value() != bar->minimum());
    m_pScrollDownArrow->setEnabled(bar->value() != bar->maximum());
}

QMdiSubWindow *HomePage::ShopInfoWindow() const
{
    return m_pShopInfoWindow;
}

QMdiSubWindow *HomePage::CommonFunctionWindow() const
{
    return m_pCommonFunctionWindow;
}

// The dashboard lies under every other window and always fills the area.
void HomePage::SetupShopInfoWindow()
{
    CShopDataWidget *dashboard = new CShopDataWidget(this);
    connect(dashboard, &CShopDataWidget::HideOtherSubWindow, this, &HomePage::OnHideOtherSubWindow);
    m_pShopInfoWindow = new MdiSubWindow(this);
    m_pShopInfoWindow->SetContentWidget(dashboard);
    m_pShopInfoWindow->setObjectName(QStringLiteral("shopinfo"));
    m_pWorkShop->addSubWindow(m_pShopInfoWindow, Qt::FramelessWindowHint);
    m_pShopInfoWindow->showNormal();
    // Holds only until the first AreaSizeChanged, whose handler fixes both sides to the area.
    m_pShopInfoWindow->setFixedWidth(m_pShopInfoWindow->width());
    m_pShopInfoWindow->move(0, 0);
    m_pShopInfoWindow->setFocusPolicy(Qt::NoFocus);
}

// Makes both forms of the panel once; later code only shows, hides and moves them.
void HomePage::SetupCommonFunctionWindows()
{
    CommonFunction *panel = new CommonFunction(this);
    connect(panel, &CommonFunction::openEntrance, this, &HomePage::OnEntranceClicked);
    connect(panel, &CommonFunction::openIM, this, &HomePage::OnIMClicked);
    connect(panel, &CommonFunction::open2DCode, this, &HomePage::On2DCodeClicked);
    connect(panel, &CommonFunction::openFeedback, this, &HomePage::OnFeedbackClicked);
    // Leaving the open panel and hovering the folded logo share one slot that flips
    // m_bPanelFolded. That works because only one of the two windows shows at a time, so either
    // signal asks for the other form.
    connect(panel, &CommonFunction::HoverLeaved, this, &HomePage::OnLogoHovered);
    m_pCommonFunctionWindow = new MdiSubWindow(this);
    AddPanelWindow(m_pCommonFunctionWindow, panel, QStringLiteral("commonfunction"))->show();

    CommonFunctionCollapse *collapsed = new CommonFunctionCollapse(this);
    connect(collapsed, &CommonFunctionCollapse::HoveredLogo, this, &HomePage::OnLogoHovered);
    m_pCollapsedWindow = AddPanelWindow(new QMdiSubWindow(this), collapsed, QStringLiteral("commonfunctioncollapse"));
    // Moves both windows, so it can run only once the second has been made.
    PlacePanels();
    m_pCollapsedWindow->hide();
}

// Each window is fitted to its panel: the size its layout asks for, or,
// for a panel laid out by hand, the size its form gave it.
QMdiSubWindow *HomePage::AddPanelWindow(QMdiSubWindow *window, QWidget *content, const QString &name)
{
    // Read before the content goes into the window, which may resize it. A plain widget without a
    // layout has the hint (-1, -1), which is not valid, and then its current size counts.
    const QSize fitted = content->sizeHint().isValid() ? content->sizeHint() : content->size();
    // An MdiSubWindow takes content through its own method; the folded panel's plain QMdiSubWindow
    // uses setWidget.
    if (MdiSubWindow *ours = qobject_cast<MdiSubWindow *>(window))
        ours->SetContentWidget(content);
    else
        window->setWidget(content);
    window->setObjectName(name);
    // The stay-on-top hint keeps the panel above the dashboard, which fills the whole area.
    m_pWorkShop->addSubWindow(window, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    window->setFocusPolicy(Qt::NoFocus);
    // Done after joining the area, as addSubWindow may give a new window a size of its own.
    window->resize(fitted);
    return window;
}

// The open panel 5 pixels in from the bottom right, the folded one at the
// right edge, 80 pixels higher.
void HomePage::PlacePanels()
{
    const QSize area = m_pWorkShop->size();
    // In an area of 1000 by 700, an open panel of 200 by 300 goes to (795, 395) and a folded one
    // of 44 by 42 to (956, 578).
    m_pCommonFunctionWindow->move(area.width() - m_pCommonFunctionWindow->width() - 5,
                                  area.height() - m_pCommonFunctionWindow->height() - 5);
    m_pCollapsedWindow->move(area.width() - m_pCollapsedWindow->width(),
                             area.height() - m_pCollapsedWindow->height() - 80);
}

void HomePage::OnLogoHovered()
{
    m_bPanelFolded = !m_bPanelFolded;
    ShowPanels();
}

bool HomePage::DesktopShown() const
{
    // Not only 0: the index is -1 when the bar has no tabs, and that counts as the desktop too.
    return m_pTabBar->currentIndex() <= 0;
}

// On the desktop exactly one of the two windows shows, on another tab neither. The fold flag is
// not touched, so the panel comes back in the form it had.
void HomePage::ShowPanels()
{
    const bool desktop = DesktopShown();
    m_pCommonFunctionWindow->setVisible(desktop && !m_bPanelFolded);
    m_pCollapsedWindow->setVisible(desktop && m_bPanelFolded);
}

void HomePage::OnHideOtherSubWindow()
{
    OnClearZentrova();
}

void HomePage::StartCheckList()
{
    network::request::ZVCheckListGet *request = new network::request::ZVCheckListGet(this);
    connect(request, &network::request::ZVCheckListGet::requestFinished, this, &HomePage::OnCheckListGetFinished);
    request->StartRequest();
}

// Windows already open keep the flag they were filled with.
void HomePage::OnCheckListGetFinished(bool bRet)
{
    auto *request = qobject_cast<network::request::ZVCheckListGet *>(sender());
    // A failed request leaves the flag as it was; AddSubWindow hands the flag to windows as it
    // fills them.
    if (bRet && request)
        m_bMsgForwarding = request->handleResult;
}

QWebView *HomePage::NewPageView(const QString &title, const QSize &minimum)
{
    QWebView *view = new QWebView(this);
    // Replaced before anything else: the settings, link policy and frame that callers reach
    // through the view belong to its current page and would be lost with a later swap.
    view->setPage(new webpictures::GatedWebPage(view));
    view->setWindowTitle(title);
    view->setMinimumSize(minimum);
    view->setWindowIcon(QIcon(QStringLiteral(":/images/logo.png")));
    view->setContextMenuPolicy(Qt::NoContextMenu);
    return view;
}

void HomePage::OnEntranceClicked()
{
    const QString name = QStringLiteral("常用入口");
    if (!ActivePluginWindow(name)) {
        QWebView *view = NewPageView(name, QSize(650, 440));
        // Makes the view emit linkClicked and not follow the link itself, which is what sends each
        // link through the check in OnOpenLink.
        view->page()->setLinkDelegationPolicy(QWebPage::DelegateAllLinks);
        connect(view, &QWebView::linkClicked, this, &HomePage::OnOpenLink);
        view->load(QUrl(HomePageAddresses::EntranceAddress()));
        AddSubWindow(0, view, name, true, false, Qt::WindowCloseButtonHint);
    }
    // Counted on each click, whether the window was made now or only brought to the front.
    utils::ZVLogStatisticsSingleton::Instance()->AddLogStatistics(1, 204000, 1);
    utils::KDLogOperateSingleton::Instance()->LogOperate(2, 1, -2);
}

// Only web links leave for the browser, logged in when a token comes in time.
void HomePage::OnOpenLink(const QUrl &url)
{
    if (!LoginFreeLink::IsOpenable(url)) {
        ZLOG_WARN("main", QStringLiteral("refused to open a %1 link of the common entrances").arg(url.scheme()));
        return;
    }
    // An empty address means that no logged-in form was obtained within 5000 ms; the link is then
    // opened as it was clicked.
    const QUrl address = LoginFreeLink::AddressFor(url, kLinkTokenTimeOutMs);
    Plugin::OpenWebAddress(address.isEmpty() ? url : address);
}

void HomePage::OnPolicyManagementClicked()
{
    QAbstractButton *button = qobject_cast<QAbstractButton *>(sender());
    // The button's caption is the window's name, so the next click finds the same window. The
    // fixed text stands in when the slot was not called by a button.
    const QString name = button ? button->text() : QStringLiteral("权限管理");
    if (ActivePluginWindow(name))
        return;
    QWebView *view = NewPageView(QStringLiteral("权限管理"), QSize(544, 390));
    view->settings()->setAttribute(QWebSettings::DeveloperExtrasEnabled, true);
    view->page()->mainFrame()->setScrollBarPolicy(Qt::Vertical, Qt::ScrollBarAlwaysOn);
    view->load(QUrl(HomePageAddresses::PolicyAddress(CurrentAccessToken())));
    AddSubWindow(0, view, name, true, false, Qt::WindowCloseButtonHint);
}

void HomePage::OnFeedbackClicked()
{
    Plugin::WebviewDlg *dialog = new Plugin::WebviewDlg(this, Qt::Window | Qt::FramelessWindowHint);
    dialog->SetTitle(QStringLiteral("帮助反馈"));
    dialog->LoadUrl(HomePageAddresses::FeedbackAddress(CurrentAccessToken()));
    dialog->SetTitleButtons(Qt::WindowCloseButtonHint);
    dialog->DelegateAllLinks();
    dialog->SetDlgSize(600, 450);
    dialog->exec();
}

void HomePage::On2DCodeClicked()
{
    core::ui::BaseDialog<Sweep2DCodeFrame> dialog(this);
    dialog.setMinimumSize(600, 300);
    dialog.exec();
}

void HomePage::OnIMClicked()
{
    const InstantMessagingClient client{HomePageSettings()};
    const hubnest::CurrentUser *user = utils::HubnestHelp::Instance()->GetCurrentUser();
    // The order is the preference: the installed client first, with an empty user id when nobody
    // is logged in, then the web chat. The second is tried only if the first fails, and the
    // message shows only if both do.
    if (client.StartProgram(user ? user->GetUid() : QString()) || Plugin::OpenWebAddress(client.WebChatAddress()))
        return;
    core::ui::ShowAppMsgBox(client.UnreachableText(), this);
}

void HomePage::OnCenterClicked()
{
    if (!m_pCenterDlg) {
        m_pCenterDlg = new core::ui::TransBaseDialog<Plugin::PluginCenterDlg>(this);
        // Connected only where the dialog is made. It is kept and used again, so each acceptance
        // rebuilds the tool bar once, however often the centre has been opened.
        connect(m_pCenterDlg, &QDialog::accepted, this, qOverload<>(&HomePage::OnSetToolBtns));
        Plugin::PluginCenterDlg *centre = m_pCenterDlg->Content();
        centre->InitData();
        centre->setWindowTitle(QStringLiteral("插件中心"));
        centre->setFixedSize(centre->size());
        centre->setWindowIcon(QIcon(QStringLiteral(":/images/logo.png")));
    } else {
        // Reopening shows the kept content again without another InitData.
        m_pCenterDlg->Content()->show();
    }
    m_pCenterDlg->exec();
}

} // namespace mainframe
} // namespace Zentrova
