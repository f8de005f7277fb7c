/*
 * Builds and runs the program's frameless main window. The constructor makes only the bare form
 * and the tray icon; Init then adds the title bar, menu, message thread, home page and login
 * check, each relying on pieces made before it. Messages arrive in a thread of their own and go to
 * PluginManager and MsgManager, whose signals come back as badge counts, warnings and new
 * backgrounds. Quit, restart and logout each let the plug-in windows refuse first, then record the
 * statistic and end through m_quit. The mouse handlers move and resize the window themselves,
 * sharing m_bDrag, m_bResizing, m_edges and m_rectNormal.
 */
#include "shell/mainframeui/MainFrame.h"

#include "common/core/ui/BaseDialog.h"
#include "common/core/ui/OverlayIconButton.h"
#include "common/core/ui/SkinHost.h"
#include "common/core/ui/TransBaseDialog.h"
#include "common/network/config/AppPaths.h"
#include "common/network/config/NetworkConfig.h"
#include "common/utils/HubnestHelp.h"
#include "common/utils/ZLog.h"
#include "common/utils/ZVLogStatisticsSingleton.h"
#include "message/MsgManager.h"
#include "message/ui/MsgReminderView.h"
#include "message/ui/TrayIconManager.h"
#include "platform/hubnest/CurrentUser.h"
#include "shell/mainframeui/About.h"
#include "shell/mainframe/DownloadImgsQueue.h"
#include "shell/mainframeui/HomePage.h"
#include "shell/mainframe/MainFrameSettings.h"
#include "shell/mainframeui/MainTitleBar.h"
#include "shell/mainframeui/SecurityWarningFrame.h"
#include "shell/mainframeui/SetWhenCloseDialog.h"
#include "shell/messageui/MsgCenterDlg.h"
#include "shell/plugin/CProcessManager.h"
#include "shell/pluginui/MaxNormalToggle.h"
#include "shell/plugin/PluginManager.h"
#include "shell/pluginui/WebAddress.h"
#include "shell/request/ZekServerTimeGet.h"
#include "shell/settingsui/SettingsFrame.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

namespace Zentrova {
namespace mainframe {

using core::ui::BaseDialog;
using core::ui::TransBaseDialog;
using message::MsgManager;
using message::TrayIconManager;

namespace {

// Serves as both the starting size and the minimum, so the frame opens as small as it can get. An
// edge drag is bounded by it too, because mouseMoveEvent passes minimumSize() to
// FramePlacement::Resized.
const QSize kFrameSize(1350, 730);
// The badge's largest number shown as it is.
const int kBadgeCap = 99;
// The usage statistic of every way out of the program.
const int kExitCategory = 1;
const int kExitOperation = 100001;

// Without a current user the result is empty, and CheckSingleUid refuses an empty uid before it
// touches the lock.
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

// Adds ordinary and service-number messages into one badge number: 3 of the first and 2 of the
// second give 5. Both counters start at zero, so one that is not filled in adds nothing.
int UnreadCount()
{
    int messages = 0;
    int serviceNumbers = 0;
    MsgManager::Instance()->GetUnReadMsgCount(messages);
    MsgManager::Instance()->GetUnReadServiceNoMsgCount(serviceNumbers);
    return messages + serviceNumbers;
}

template <typename Button>
Button *TitleButton(QWidget *parent, const QString &name, const QString &tip)
{
    Button *button = new Button(parent);
    button->setObjectName(name);
    button->setToolTip(tip);
    button->setMouseTracking(true);
    // Without this a click would move the keyboard focus from the content to the title bar.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

// A free function has no tr(), so the class's translation context is spelled out in full; a
// different context string would miss the translations filed under MainFrame. Results without a
// case of their own get the unknown-error text.
QString LockErrorText(shell::AccountLock::Result result)
{
    switch (result) {
    case shell::AccountLock::Taken:
        return QCoreApplication::translate("Zentrova::mainframe::MainFrame", "共享内存：没有错误发生！");
    case shell::AccountLock::HeldElsewhere:
        return QCoreApplication::translate("Zentrova::mainframe::MainFrame",
                                           "共享内存：create() 设置Key的共享内存已经存在！");
    case shell::AccountLock::NoPermission:
        return QCoreApplication::translate("Zentrova::mainframe::MainFrame", "共享内存：权限不足！");
    default:
        return QCoreApplication::translate("Zentrova::mainframe::MainFrame", "共享内存：未知错误！");
    }
}

} // namespace

// The exits call m_quit rather than QCoreApplication::quit directly; it is set here, so it is
// valid before Init runs. The home page, title bar and message client stay null until Init, which
// is why several methods check for them.
MainFrame::MainFrame(QWidget *parent)
    : QFrame(parent, Qt::FramelessWindowHint)
    , m_quit(&QCoreApplication::quit)
    , m_pImgsQueue(new DownloadImgsQueue(this))
{
    SetupForm();
    mainWidget->setMouseTracking(true);
    m_rectNormal = isMaximized() ? QGuiApplication::primaryScreen()->availableGeometry() : frameGeometry();
    CreateTrayIcon();
}

// The thread goes first: its client's lists must not arrive at a half-gone
// window. The account's lock is the last member to go.
MainFrame::~MainFrame()
{
    StopMessageThread();
    // The icon goes before the menu, since the menu was handed to the tray as its context menu.
    // The menu has no parent, so nothing else would free it; it is null when the system has no
    // tray, and deleting null does nothing.
    TrayIconManager::Instance()->DeleteTrayIcon();
    delete m_pTrayMenu;
    delete m_pSettingsDlg;
    m_serverTimeGet.reset();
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
    // Looks only at children that exist now. The title buttons are made later, in Init, so their
    // clicks depend on the explicit connections in ConnectTitleBar.
    QMetaObject::connectSlotsByName(this);
}

void MainFrame::CreateTrayIcon()
{
    // Returning here leaves m_pTrayMenu null and the tray icon uncreated; the frame works on
    // without them.
    if (!QSystemTrayIcon::isSystemTrayAvailable()) {
        ZLOG_INFO("main", QStringLiteral(" 该操作系统不支持系统托盘图标"));
        return;
    }
    m_pTrayMenu = new QMenu;
    m_pTrayMenu->addAction(tr("显示主界面"), this, &MainFrame::OnShowMainInterface);
    m_pTrayMenu->addAction(QIcon(QStringLiteral(":/images/setting_menu.png")), tr("系统设置"), this,
                           &MainFrame::OnSettingsBtnClicked);
    m_pTrayMenu->addAction(tr("注销"), this, &MainFrame::OnLogout);
    m_pTrayMenu->addAction(tr("退出"), this, &MainFrame::OnQuit);
    TrayIconManager *tray = TrayIconManager::Instance();
    tray->SetIcon(QStringLiteral(":/images/logo.png"));
    tray->CreateTrayIcon();
    tray->SetContextMenu(m_pTrayMenu);
    tray->SetToolTips(tr("橙岭工作台 - %1").arg(CurrentUid()));
    // The braced list compiles only while the three signals have the same signature; one with
    // other parameters needs a connect of its own.
    for (auto signal : {&TrayIconManager::clicked, &TrayIconManager::doubleClicked, &TrayIconManager::middleClicked})
        connect(tray, signal, this, &MainFrame::OnShowMainInterface);
}

// Takes over the lock by move, leaving the caller's object without it. It belongs before Init:
// creating the title bar calls CheckSingleUid, which tries to take a lock itself when none is held
// for the account.
void MainFrame::TakeAccountLock(shell::AccountLock &&lock)
{
    m_accountLock = std::move(lock);
}

// The lock handed over by the login window is kept as it is; only a frame
// without it takes the account's lock here.
bool MainFrame::CheckSingleUid(const QString &uid)
{
    if (uid.isEmpty())
        return false;
    // Both parts matter: a lock held for another account does not count and goes on to Take with
    // the new uid.
    if (m_accountLock.IsHeld() && m_accountLock.Account() == uid)
        return true;
    const shell::AccountLock::Result result = m_accountLock.Take(uid);
    if (result == shell::AccountLock::Taken)
        return true;
    SingleUidErrorMsg(result);
    return false;
}

void MainFrame::SingleUidErrorMsg(shell::AccountLock::Result result) const
{
    ZLOG_ERROR("main", LockErrorText(result));
    ZLOG_DEBUG("contol", QStringLiteral("SharedMemory : %1!").arg(m_accountLock.ErrorText()));
}

// Call it once, after any TakeAccountLock. The guards cover only the title bar and the thread; a
// second call would build another home page and connect the signals twice.
void MainFrame::Init()
{
    // The title bar has to come first: CreateFunctionMenu hangs its menu on m_pCenterBtn, and
    // ConnectTitleBar connects the buttons made with the bar.
    if (!m_pTitleBar)
        CreateTitleBar();
    CreateFunctionMenu();
    ConnectSignals();
    if (!m_pMsgThread)
        StartMessageThread();
    CreateHomePage();
    // Set before the timer starts, because OnLoginLimitTimeOut does nothing while this is null.
    m_serverTimeGet.reset(new network::request::ZekServerTimeGet(this));
    StartLoginLimitTimer();
    m_reminders = new message::MsgReminderView(MsgManager::Instance(), this);
    connect(m_pHomePage, &HomePage::CurrentTabShown, this, &MainFrame::FollowPluginWindows);
    // The connection above reports later tab changes only, so the state at start is passed on once
    // by hand.
    FollowPluginWindows();
    ZLOG_INFO("main", QStringLiteral("main frame ready: %1").arg(CurrentShopName()));
}

void MainFrame::CreateTitleBar()
{
    m_pTitleBar = new MainTitleBar(this);
    m_pTitleBar->setMouseTracking(true);
    CreateTitleButtons();
    const QString uid = CurrentUid();
    m_pTitleBar->SetTitle(uid);
    setWindowTitle(uid);
    CheckSingleUid(uid);
    // Index 0 keeps the bar on top whatever the layout already holds; CreateHomePage appends the
    // page below it.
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
    // Gives the badge its first value; after that SignalUnReadMsgChanged, connected in
    // ConnectTitleBar, keeps it current.
    m_pMsgBtn->SetMsgNumer(UnreadCount());
    for (QPushButton *button : {m_pCenterBtn, m_pSettingBtn, static_cast<QPushButton *>(m_pMsgBtn)})
        m_pTitleBar->ButtonLayout()->insertWidget(0, button);
}

void MainFrame::CreateFunctionMenu()
{
    QMenu *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("mainMenu"));
    menu->addAction(tr("功能菜单"))->setEnabled(false);
    menu->addSeparator();
    menu->addAction(tr("在线升级"), this, &MainFrame::OnMenuUpdate);
    menu->addAction(tr("关于橙岭"), this, &MainFrame::OnMenuAbout);
    menu->addSeparator();
    menu->addAction(tr("注销"), this, &MainFrame::OnLogout);
    menu->addAction(tr("退出"), this, &MainFrame::OnQuit);
    // With a menu set, a click on this button opens the menu, so ConnectTitleBar connects no
    // clicked signal for it.
    m_pCenterBtn->setMenu(menu);
}

void MainFrame::ConnectSignals()
{
    MsgManager *messages = MsgManager::Instance();
    connect(messages, &MsgManager::SignalShowWarning, this, &MainFrame::OnShowWarning);
    connect(messages, &MsgManager::SignalNewBackgroundImgs, this, &MainFrame::OnNewBackground);
    if (m_pTitleBar)
        ConnectTitleBar();
}

void MainFrame::ConnectTitleBar()
{
    MsgManager *messages = MsgManager::Instance();
    connect(m_pTitleBar, &MainTitleBar::MaxNormalWindowSignal, this, &MainFrame::MaxNormalChange);
    connect(m_pTitleBar, &MainTitleBar::MiniWindowSignal, this, &QWidget::showMinimized);
    // Goes through closeEvent, so the title bar's close may end in the tray instead of quitting.
    // The menus' quit entries call OnQuit directly and skip that choice.
    connect(m_pTitleBar, &MainTitleBar::CloseWindowSignal, this, &QWidget::close);
    connect(m_pSettingBtn, &QPushButton::clicked, this, &MainFrame::OnSettingsBtnClicked);
    connect(m_pMsgBtn, &QPushButton::clicked, this, QOverload<>::of(&MainFrame::OnMsgBtnClicked));
    connect(messages, &MsgManager::SignalUnReadMsgChanged, m_pMsgBtn, &core::ui::OverlayIconButton::SetMsgNumer);
    connect(messages, &MsgManager::SignalShowMsgCenter, this,
            QOverload<qint16, const QString &>::of(&MainFrame::OnMsgBtnClicked));
}

// The client works in a thread of its own; its signals reach the message
// library and the plug-ins queued into this thread.
void MainFrame::StartMessageThread()
{
    m_pMsgThread = new QThread(this);
    // Made without a parent on purpose: Qt refuses to move an object that has one to another
    // thread.
    m_pNetwork = new network::NetworkCommunicate;
    m_pNetwork->moveToThread(m_pMsgThread);
    // The client already lives in the new thread, so Start runs there and not in the window's
    // thread.
    connect(m_pMsgThread, &QThread::started, m_pNetwork, &network::NetworkCommunicate::Start);
    // This is what frees the client, as it has no parent. Qt carries out the deferred deletion
    // while the thread finishes, so StopMessageThread must not delete it as well.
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
    network::NetworkCommunicate *client = m_pNetwork;
    // With the client as context and a queued connection, the lambda runs in the client's thread.
    // There currentThread() is the push thread, so quit() ends that event loop and not the
    // window's. The pointer is copied into a local so that the lambda does not depend on the
    // frame.
    QMetaObject::invokeMethod(client, [client] {
        client->Stop();
        QThread::currentThread()->quit();
    }, Qt::QueuedConnection);
    // Blocks the window's thread until the push thread ends, for at most kPushThreadStopMs.
    if (!m_pMsgThread->wait(kPushThreadStopMs)) {
        // Left to end with the process rather than destroyed while it runs.
        ZLOG_ERROR("main", QStringLiteral("push client thread did not end in time"));
        m_pMsgThread->setParent(nullptr);
    } else {
        delete m_pMsgThread;
    }
    // Cleared in both outcomes, so a second call returns at the first check.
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

void MainFrame::StartLoginLimitTimer()
{
    m_pLoginLimitTimer = new QTimer(this);
    m_pLoginLimitTimer->setObjectName(QStringLiteral("loginLimitTimer"));
    connect(m_pLoginLimitTimer, &QTimer::timeout, this, &MainFrame::OnLoginLimitTimeOut);
    m_pLoginLimitTimer->start(MainFrameSettings().GetLoginCheckPeriodMs());
}

// Tells the reminders whether a plug-in's window is really in sight: the frame visible, not
// minimised, and a tab other than the desktop current. With a plug-in tab current but the frame
// minimised, the answer is false. Show and state events can arrive before Init has made the two
// objects, hence the check.
void MainFrame::FollowPluginWindows()
{
    if (m_reminders && m_pHomePage)
        m_reminders->SetPluginWindowShown(isVisible() && !isMinimized() && !m_pHomePage->DesktopShown());
}

void MainFrame::showEvent(QShowEvent *event)
{
    QFrame::showEvent(event);
    FollowPluginWindows();
}

void MainFrame::hideEvent(QHideEvent *event)
{
    QFrame::hideEvent(event);
    FollowPluginWindows();
}

void MainFrame::changeEvent(QEvent *event)
{
    QFrame::changeEvent(event);
    // A minimised window still counts as visible to isVisible(), so following show and hide events
    // alone would miss it.
    if (event->type() == QEvent::WindowStateChange)
        FollowPluginWindows();
}

void MainFrame::OnShowMainInterface()
{
    showNormal();
    activateWindow();
}

void MainFrame::SetTipForTrayIcon()
{
    TrayIconManager::Instance()->ShowReminder();
}

void MainFrame::OnMenuHelp()
{
    Plugin::OpenWebAddress(QUrl(Zentrova::network::config::NetworkConfig::Instance()->GetHelpUrl()));
}

void MainFrame::OnMenuWeibo()
{
    Plugin::OpenWebAddress(QUrl(MainFrameSettings().GetWeiboUrl()));
}

void MainFrame::OnMenuReloadSkin()
{
    // The application object need not be a SkinHost; when it is not, the skin stays as it is and
    // the frame is only repainted.
    if (auto *host = dynamic_cast<core::ui::SkinHost *>(QCoreApplication::instance()))
        host->LoadSkin(QStringLiteral("default"));
    update();
    repaint();
}

void MainFrame::OnMenuUpdate()
{
    const QString folder = Zentrova::network::config::GetAppDirPath();
    // Started detached, so the updater is not tied to this process's lifetime. The program's
    // folder is also its working directory.
    if (!QProcess::startDetached(folder + QStringLiteral("/updater"), QStringList(), folder))
        ZLOG_DEBUG("contol", tr("运行升级程序失败！"));
}

void MainFrame::OnMenuAbout()
{
    BaseDialog<About> dialog(this);
    dialog.exec();
}

void MainFrame::OnSettingsBtnClicked()
{
    showNormal();
    activateWindow();
    // The dialog is made at the first use and kept until the destructor. Later calls show its
    // content again before exec(), so the same SettingsFrame is reused.
    if (m_pSettingsDlg) {
        m_pSettingsDlg->Content()->show();
    } else {
        m_pSettingsDlg = new TransBaseDialog<SettingsFrame>(this);
        m_pSettingsDlg->SetResizable(false);
    }
    m_pSettingsDlg->exec();
}

// The other two overloads end here. A type of -1 means no particular category, and the centre then
// opens as it stands.
void MainFrame::OnMsgBtnClicked(qint16 nType, const QString &strCategory)
{
    showNormal();
    activateWindow();
    if (m_pMsgCenterDlg)
        m_pMsgCenterDlg->Content()->show();
    else
        m_pMsgCenterDlg = new TransBaseDialog<MsgCenterDlg>(this);
    // The category must be chosen before exec(), which returns only once the dialog is closed.
    if (nType != -1)
        m_pMsgCenterDlg->Content()->ShowCategory(nType, strCategory);
    m_pMsgCenterDlg->exec();
}

void MainFrame::OnMsgBtnClicked(qint16 nType)
{
    OnMsgBtnClicked(nType, QString());
}

void MainFrame::OnMsgBtnClicked()
{
    OnMsgBtnClicked(-1, QString());
}

void MainFrame::OnShowWarning(const QString &strTitle, const QString &strContent)
{
    // exec() below runs an event loop in which the login timer goes on firing; the flag makes
    // OnLoginLimitTimeOut return instead of stacking a second warning on this one.
    m_bWarningOpen = true;
    BaseDialog<SecurityWarningFrame> *dialog = new BaseDialog<SecurityWarningFrame>(this);
    dialog->Content()->SetTitleText(strTitle);
    dialog->Content()->SetContentText(strContent);
    // Esc or the title bar's close only dismisses the warning: the merchant's
    // open work is not lost to a restart nobody chose.
    const bool chosen = dialog->exec() == QDialog::Accepted;
    // Read before the dialog is deleted, since the content goes with it.
    const int delay = dialog->Content()->RestartDelay();
    delete dialog;
    m_bWarningOpen = false;
    if (!chosen)
        return;
    if (delay == 0) {
        OnRestart();
        return;
    }
    QTimer *restart = new QTimer(this);
    restart->setObjectName(QStringLiteral("restartTimer"));
    restart->setSingleShot(true);
    connect(restart, &QTimer::timeout, this, &MainFrame::OnRestart);
    // The delay is in seconds and the timer wants milliseconds: a delay of 30 starts it with
    // 30000. Zero was handled above by restarting at once.
    restart->start(delay * 1000);
}

void MainFrame::OnLoginLimitTimeOut()
{
    if (m_bWarningOpen || !m_serverTimeGet)
        return;
    const LoginLimitCheck::Verdict verdict =
        m_loginLimit.Run(*m_serverTimeGet, utils::HubnestHelp::Instance()->GetHubnest()->GetLoginTime());
    // Another warning may have opened while the check waited for the server.
    if (!m_loginLimit.Warns(verdict) || m_bWarningOpen)
        return;
    // Uses the same dialog as a pushed warning, so accepting it leads to the same restart, at once
    // or delayed.
    OnShowWarning(LoginLimitCheck::WarningTitle(verdict),
                  LoginLimitCheck::WarningContent(verdict, MainFrameSettings().GetSupportMail()));
}

// Called by the three exits after the plug-in windows have closed and before m_quit(), so an exit
// that a plug-in refused is not counted.
void MainFrame::SendExitStatistic() const
{
    utils::ZVLogStatisticsSingleton::Instance()->AddLogStatistics(kExitCategory, kExitOperation, 1);
}

// Open plug-in windows may ask about unsaved work first, and may stay.
bool MainFrame::ClosePluginWindows()
{
    // Before Init there is no home page and so nothing to close, which counts as success.
    return !m_pHomePage || m_pHomePage->ClosePluginWindows();
}

void MainFrame::OnQuit()
{
    if (!ClosePluginWindows())
        return;
    SendExitStatistic();
    m_quit();
}

void MainFrame::OnRestart()
{
    if (!ClosePluginWindows())
        return;
    SendExitStatistic();
    // Comes after the plug-in windows have closed, because a refusal must leave this program
    // running with nothing relaunched, and before m_quit(), while the frame still has its account
    // lock to pass on.
    m_relaunch.Restart(m_accountLock);
    m_quit();
}

void MainFrame::OnLogout()
{
    if (!ClosePluginWindows())
        return;
    SendExitStatistic();
    m_relaunch.Logout(m_accountLock);
    m_quit();
}

void MainFrame::OnNewBackground(const QString &strFiles)
{
    m_pImgsQueue->Add(strFiles);
}

// Turns a close request into staying, hiding to the tray or quitting. CloseDecision gets the
// tray's visibility and a callback to AskCloseChoice for when the user has to be asked.
void MainFrame::closeEvent(QCloseEvent *event)
{
    TrayIconManager *tray = TrayIconManager::Instance();
    const CloseDecision::Outcome outcome = CloseDecision::Decide(
        tray->IsVisible(), [this](CloseDecision::Choice &choice) { return AskCloseChoice(choice); });
    const bool quits = outcome == CloseDecision::HideTrayAndQuit || outcome == CloseDecision::QuitWithoutTray;
    // Asked before the event is accepted, so that one plug-in window that stays open keeps the
    // frame open too. OnQuit repeats the call, by which time no window is left to refuse.
    if (quits && !ClosePluginWindows()) {
        event->ignore();
        return;
    }
    switch (outcome) {
    case CloseDecision::Stay:
        event->ignore();
        break;
    case CloseDecision::HideToTray:
        hide();
        // The frame is only hidden; ignoring the event stops Qt from closing it, and
        // OnShowMainInterface brings it back.
        event->ignore();
        tray->ShowReminder();
        break;
    case CloseDecision::HideTrayAndQuit:
        tray->Hide();
        event->accept();
        OnQuit();
        break;
    case CloseDecision::QuitWithoutTray:
        event->accept();
        OnQuit();
        break;
    }
}

// The choice goes both ways: its values preset the dialog and are overwritten only when the user
// accepts. Cancelling returns false and leaves them as they were.
bool MainFrame::AskCloseChoice(CloseDecision::Choice &choice)
{
    BaseDialog<SetWhenCloseDialog> dialog(this);
    dialog.Content()->SetQuit(choice.quit);
    dialog.Content()->SetAskAgain(choice.askAgain);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    choice.quit = dialog.Content()->IsQuit();
    choice.askAgain = dialog.Content()->IsAskAgain();
    return true;
}

bool MainFrame::IsNormalState() const
{
    // Without a title bar the frame counts as normal, so code that runs only in the maximised
    // state can rely on m_pTitleBar being set.
    return !m_pTitleBar || m_pTitleBar->IsNormalState();
}

QRect MainFrame::TitleArea() const
{
    if (!m_pTitleBar)
        return QRect();
    // Mapped into the frame's coordinates because the mouse handlers compare it with event->pos().
    // Without a bar the empty rectangle contains no point, so no press starts a drag.
    const QRect bar(m_pTitleBar->mapTo(this, QPoint(0, 0)), m_pTitleBar->size());
    return FramePlacement::TitleArea(bar, verticalLayout->spacing());
}

QRect MainFrame::AvailableArea() const
{
    // The screen the frame is on now, which with several monitors need not be the primary one used
    // in the constructor.
    return screen()->availableGeometry();
}

void MainFrame::MaxNormalChange()
{
    Plugin::MaxNormalToggle(*this, m_pTitleBar, m_rectNormal, AvailableArea());
}

void MainFrame::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (TitleArea().contains(event->pos())) {
        // Remembers where in the frame the pointer took hold. A press at (500, 320) on a frame at
        // (400, 300) gives (100, 20); when the pointer reaches (600, 340), the frame moves to
        // (500, 320) and stays under it.
        m_dragOffset = event->globalPos() - frameGeometry().topLeft();
        m_bDrag = true;
    } else {
        // A press outside the title area only arms resizing; which sides move was settled by the
        // last hover, in m_edges.
        m_bResizing = true;
    }
}

void MainFrame::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_pTitleBar && FramePlacement::MaximisesOnRelease(m_pTitleBar->IsNormalState(), event->globalPos().y()))
        MaxNormalChange();
    m_bDrag = false;
    m_bResizing = false;
    setCursor(Qt::ArrowCursor);
}

void MainFrame::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (TitleArea().contains(event->pos()))
        MaxNormalChange();
}

// Handles one case per event, in order: a maximised frame reacts only to a drag, which restores
// it; a normal one is moved, then resized, then checked for edges under the pointer. The last
// works without a pressed button because mouse tracking is on.
void MainFrame::mouseMoveEvent(QMouseEvent *event)
{
    if (!IsNormalState()) {
        if (m_bDrag && m_rectNormal.isValid())
            LeaveMaximisedUnder(event->pos(), event->globalPos());
        return;
    }
    if (m_bDrag) {
        move(event->globalPos() - m_dragOffset);
        return;
    }
    if (!m_bResize)
        return;
    if (m_bResizing)
        setGeometry(FramePlacement::Resized(geometry(), m_edges, event->globalPos(), minimumSize(), maximumSize()));
    else if (event->buttons() == Qt::NoButton)
        TrackEdges(event->pos());
}

void MainFrame::LeaveMaximisedUnder(const QPoint &pos, const QPoint &globalPos)
{
    const QRect restored = FramePlacement::RestoredGeometry(AvailableArea(), m_rectNormal, pos.x());
    setGeometry(restored);
    // Makes IsNormalState() true, so the next mouse move takes the plain move branch instead of
    // restoring again. The bar exists here, because without one the state is never maximised.
    m_pTitleBar->SetNormalState(true);
    // Renews the grip for the restored width, since the offset from the press belonged to the
    // maximised frame. With the pointer at x 900 and the restored left side at 300 the offset is
    // 600, and the next move causes no sideways jump.
    m_dragOffset = QPoint(globalPos.x() - restored.left(), globalPos.y());
}

void MainFrame::TrackEdges(const QPoint &pos)
{
    // Kept for the press that may follow: mouseMoveEvent resizes by these edges, and the cursor
    // shows the user which ones they are.
    m_edges = FramePlacement::EdgesAt(rect(), pos);
    setCursor(FramePlacement::CursorOf(m_edges));
}

// The web plug-ins' hosts are windows of their own over the sub-windows:
// they follow when the frame moves.
void MainFrame::moveEvent(QMoveEvent *event)
{
    QFrame::moveEvent(event);
    Plugin::CProcessManager::Instance()->ReanchorHosts();
}

} // namespace mainframe
} // namespace Zentrova
