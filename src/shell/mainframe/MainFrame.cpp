/*
 * Builds the main window in two stages: the constructor lays out an empty frame and the tray icon,
 * and Init fills it with title bar, menu, push thread, home page and reminder view. Messages flow
 * from NetworkCommunicate in its own thread to PluginManager and MsgManager, whose unread signal
 * in turn updates the badge on the message button. The order in Init counts, since the menu hangs
 * on a button that the title bar step creates. The destructor ends the thread first, then drops
 * the tray icon and its menu.
 */
#include "shell/mainframe/MainFrame.h"

#include "common/core/ui/OverlayIconButton.h"
#include "common/utils/HubnestHelp.h"
#include "common/utils/ZLog.h"
#include "message/MsgManager.h"
#include "message/ui/MsgReminderView.h"
#include "message/ui/TrayIconManager.h"
#include "platform/hubnest/CurrentUser.h"
#include "shell/mainframe/HomePage.h"
#include "shell/mainframe/MainTitleBar.h"
#include "shell/message/NetworkCommunicate.h"
#include "shell/plugin/PluginManager.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QThread>
#include <QVBoxLayout>

namespace Zentrova {
namespace mainframe {

using message::MsgManager;
using message::TrayIconManager;

namespace {

const QSize kFrameSize(1350, 730);
// The badge's largest number shown as it is.
const int kBadgeCap = 99;

// Empty when there is no current user, so titles and tool tips can be built without a check of
// their own.
QString CurrentUid()
{
    hubnest::CurrentUser *user = utils::HubnestHelp::Instance()->GetCurrentUser();
    return user ? user->GetUid() : QString();
}

QString CurrentShopName()
{
    hubnest::CurrentUser *user = utils::HubnestHelp::Instance()->GetCurrentUser();
    return user ? user->GetShopName() : QString();
}

int UnreadCount()
{
    // Both start at zero, so a count that is not filled in adds nothing; 3 messages and 2
    // service-number messages show as 5.
    int messages = 0;
    int serviceNumbers = 0;
    MsgManager::Instance()->GetUnReadMsgCount(messages);
    MsgManager::Instance()->GetUnReadServiceNoMsgCount(serviceNumbers);
    return messages + serviceNumbers;
}

// A template because the message button is an OverlayIconButton and the other two are plain
// QPushButtons. Mouse tracking delivers move events with no button pressed, and NoFocus keeps a
// click from taking the keyboard focus away from the page.
template <typename Button>
Button *TitleButton(QWidget *parent, const QString &name, const QString &tip)
{
    Button *button = new Button(parent);
    button->setObjectName(name);
    button->setToolTip(tip);
    button->setMouseTracking(true);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

MainFrame::MainFrame(QWidget *parent)
    : QFrame(parent, Qt::FramelessWindowHint)
{
    SetupForm();
    setMouseTracking(true);
    mainWidget->setMouseTracking(true);
    m_rectNormal = isMaximized() ? QGuiApplication::primaryScreen()->availableGeometry() : frameGeometry();
    CreateTrayIcon();
}

MainFrame::~MainFrame()
{
    StopMessageThread();
    // The icon goes before the menu it shows. The menu was created without a parent, so it has to
    // be deleted here; it is null when the system has no tray, and deleting null does nothing.
    TrayIconManager::Instance()->DeleteTrayIcon();
    delete m_pTrayMenu;
}

void MainFrame::SetupForm()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("MainFrame"));
    setWindowModality(Qt::WindowModal);
    resize(kFrameSize);
    setMinimumSize(kFrameSize);
    setMouseTracking(true);
    mainLayout = new QVBoxLayout(this);
    mainLayout->setSpacing(0);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    mainWidget = new QWidget(this);
    mainWidget->setObjectName(QStringLiteral("mainWidget"));
    verticalLayout = new QVBoxLayout(mainWidget);
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    mainLayout->addWidget(mainWidget);
    setWindowTitle(tr("橙岭工作台"));
    QMetaObject::connectSlotsByName(this);
}

void MainFrame::CreateTrayIcon()
{
    // Without a tray the window works as usual, only m_pTrayMenu stays null.
    if (!QSystemTrayIcon::isSystemTrayAvailable()) {
        ZLOG_INFO("main", QStringLiteral(" 该操作系统不支持系统托盘图标"));
        return;
    }
    m_pTrayMenu = new QMenu;
    m_pTrayMenu->addAction(tr("显示主界面"), this, &MainFrame::OnShowMainInterface);
    TrayIconManager *tray = TrayIconManager::Instance();
    tray->SetIcon(QStringLiteral(":/images/logo.png"));
    tray->CreateTrayIcon();
    tray->SetContextMenu(m_pTrayMenu);
    tray->SetToolTips(tr("橙岭工作台 - %1").arg(CurrentUid()));
    // The three signals share one signature, which lets a single list hold their pointers; each of
    // these clicks brings the window back.
    for (auto signal : {&TrayIconManager::clicked, &TrayIconManager::doubleClicked, &TrayIconManager::middleClicked})
        connect(tray, signal, this, &MainFrame::OnShowMainInterface);
}

void MainFrame::Init()
{
    // Has to come before CreateFunctionMenu and ConnectSignals, which use the buttons made along
    // with the title bar.
    if (!m_pTitleBar)
        CreateTitleBar();
    CreateFunctionMenu();
    // Connected before the push thread starts, so the badge also follows the unread changes caused
    // by its first messages.
    ConnectSignals();
    if (!m_pMsgThread)
        StartMessageThread();
    CreateHomePage();
    m_reminders = new message::MsgReminderView(MsgManager::Instance(), this);
    ZLOG_INFO("main", QStringLiteral("main frame ready: %1").arg(CurrentShopName()));
}

void MainFrame::CreateTitleBar()
{
    m_pTitleBar = new MainTitleBar(this);
    m_pTitleBar->setMouseTracking(true);
    CreateTitleButtons();
    const QString uid = CurrentUid();
    m_pTitleBar->SetTitle(uid);
    // Replaces the product name set in SetupForm, so the task bar entry shows the uid as well.
    setWindowTitle(uid);
    // Index 0 keeps the bar at the top; the home page is appended later and ends up below it.
    verticalLayout->insertWidget(0, m_pTitleBar);
}

// Each goes in front of the others, so the row reads message, settings,
// service centre, then the window buttons.
void MainFrame::CreateTitleButtons()
{
    m_pCenterBtn = TitleButton<QPushButton>(m_pTitleBar, QStringLiteral("CenterBtn"), tr("服务中心"));
    m_pSettingBtn = TitleButton<QPushButton>(m_pTitleBar, QStringLiteral("SettingBtn"), tr("系统设置"));
    m_pMsgBtn = TitleButton<core::ui::OverlayIconButton>(m_pTitleBar, QStringLiteral("MsgBtn"), tr("消息"));
    m_pMsgBtn->maxNumber = kBadgeCap;
    // The count is read once here as the starting value; from ConnectSignals on, the signal of
    // MsgManager keeps it current.
    m_pMsgBtn->SetMsgNumer(UnreadCount());
    // Each insertion at 0 pushes the earlier ones to the right, so the list runs opposite to the
    // order on screen. The cast gives the three pointers the one type the list needs.
    for (QPushButton *button : {m_pCenterBtn, m_pSettingBtn, static_cast<QPushButton *>(m_pMsgBtn)})
        m_pTitleBar->ButtonLayout()->insertWidget(0, button);
}

void MainFrame::CreateFunctionMenu()
{
    QMenu *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("mainMenu"));
    // A disabled entry serves as the menu's heading and cannot be chosen.
    menu->addAction(tr("功能菜单"))->setEnabled(false);
    menu->addSeparator();
    // setMenu does not take ownership; the menu is deleted with the frame, its parent.
    m_pCenterBtn->setMenu(menu);
}

void MainFrame::ConnectSignals()
{
    MsgManager *messages = MsgManager::Instance();
    if (!m_pTitleBar)
        return;
    connect(m_pTitleBar, &MainTitleBar::MiniWindowSignal, this, &QWidget::showMinimized);
    connect(m_pTitleBar, &MainTitleBar::CloseWindowSignal, this, &QWidget::close);
    connect(messages, &MsgManager::SignalUnReadMsgChanged, m_pMsgBtn, &core::ui::OverlayIconButton::SetMsgNumer);
}

// The client works in a thread of its own; its signals reach the message
// library and the plug-ins queued into this thread.
void MainFrame::StartMessageThread()
{
    m_pMsgThread = new QThread(this);
    // Created without a parent, because Qt refuses to move an object that has one to another
    // thread.
    m_pNetwork = new network::NetworkCommunicate;
    m_pNetwork->moveToThread(m_pMsgThread);
    // The client lives in the new thread by now, so Start runs there and not in the window's
    // thread.
    connect(m_pMsgThread, &QThread::started, m_pNetwork, &network::NetworkCommunicate::Start);
    // With no parent to delete it, the client is deleted through this connection when its thread
    // finishes.
    connect(m_pMsgThread, &QThread::finished, m_pNetwork, &QObject::deleteLater);
    connect(m_pNetwork, &network::NetworkCommunicate::RecvOrderMessage, Plugin::PluginManager::Instance(),
            &Plugin::PluginManager::msgDispatch);
    connect(m_pNetwork, &network::NetworkCommunicate::SignalRecvOrderMsgs, MsgManager::Instance(),
            &MsgManager::OnRecvMsgs);
    m_pMsgThread->start(QThread::InheritPriority);
}

// The client stops its exchanges in its own thread and then ends the thread:
// a thread ended from outside could leave the logging or shared-state locks held.
void MainFrame::StopMessageThread()
{
    if (!m_pMsgThread)
        return;
    // The lambda runs later in the other thread, so it captures the pointer itself rather than
    // reading the member, which is reset below.
    network::NetworkCommunicate *client = m_pNetwork;
    QMetaObject::invokeMethod(client, [client] {
        client->Stop();
        QThread::currentThread()->quit();
    }, Qt::QueuedConnection);
    // Blocks the window's thread for up to 3000 ms, until Stop has returned and the event loop has
    // left.
    if (!m_pMsgThread->wait(kPushThreadStopMs)) {
        // Left to end with the process rather than destroyed while it runs.
        ZLOG_ERROR("main", QStringLiteral("push client thread did not end in time"));
        // Without this the frame would delete its child thread while it still runs, which makes Qt
        // abort the process.
        m_pMsgThread->setParent(nullptr);
    } else {
        delete m_pMsgThread;
    }
    m_pMsgThread = nullptr;
    m_pNetwork = nullptr;
}

void MainFrame::CreateHomePage()
{
    m_pHomePage = new HomePage(this);
    m_pHomePage->setMouseTracking(true);
    verticalLayout->addWidget(m_pHomePage);
    m_pHomePage->show();
}

void MainFrame::OnShowMainInterface()
{
    // showNormal lifts the window out of the minimised state; activateWindow is needed as well
    // when it was merely behind other windows.
    showNormal();
    activateWindow();
}

} // namespace mainframe
} // namespace Zentrova
