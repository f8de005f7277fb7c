#pragma once

#include "shell/login/AccountLock.h"
#include "shell/mainframe/CloseDecision.h"
#include "shell/mainframe/FramePlacement.h"
#include "shell/mainframe/LoginLimitCheck.h"
#include "shell/mainframe/ShellRelaunch.h"
#include "shell/message/NetworkCommunicate.h"

#include <QFrame>
#include <QRect>
#include <QSharedPointer>

#include <functional>

class QMenu;
class QPushButton;
class QThread;
class QTimer;
class QVBoxLayout;

namespace Zentrova {
namespace core {
namespace ui {
class OverlayIconButton;
template <typename T>
class TransBaseDialog;
} // namespace ui
} // namespace core
namespace message {
class MsgReminderView;
} // namespace message

namespace mainframe {

class DownloadImgsQueue;
class HomePage;
class MainTitleBar;
class MsgCenterDlg;
class SettingsFrame;

// The shell's main window after a login: a frameless frame with its own title
// bar above the home page, dragged, maximised and resized with the mouse. It
// owns the tray icon's menu, the push client's thread and the account's lock,
// asks the login-day limit every ten minutes, and quits, restarts or logs
// out the shell. The entry builds exactly one, calls Init and shows it.
class MainFrame : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(bool resize READ IsResizable WRITE SetResizable)

public:
    explicit MainFrame(QWidget *parent = nullptr);
    ~MainFrame() override;

    // The set-up after the login, once, before the window shows.
    void Init();
    void CreateTrayIcon();
    // The login window's lock passes to the frame, which keeps it for its life.
    void TakeAccountLock(shell::AccountLock &&lock);
    bool CheckSingleUid(const QString &uid);

    bool IsResizable() const { return m_bResize; }
    void SetResizable(bool resizable) { m_bResize = resizable; }
    // The program a restart or logout starts: the shell itself unless set.
    void SetProgramPath(const QString &path) { m_relaunch.SetProgramPath(path); }
    // What ends the program: the event loop's end unless set; tests count it.
    void SetQuitAction(const std::function<void()> &quit) { m_quit = quit; }
    // How long one attempt at the server's time may take.
    void SetServerTimeAttemptMs(int milliseconds) { m_loginLimit = LoginLimitCheck(milliseconds); }

    MainTitleBar *TitleBar() const { return m_pTitleBar; }
    HomePage *Home() const { return m_pHomePage; }
    core::ui::OverlayIconButton *MessageButton() const { return m_pMsgBtn; }
    QThread *MessageThread() const { return m_pMsgThread; }
    // Null where no tray host runs.
    QMenu *TrayMenu() const { return m_pTrayMenu; }
    core::ui::TransBaseDialog<MsgCenterDlg> *MessageCentre() const { return m_pMsgCenterDlg; }
    const shell::AccountLock &AccountLockHeld() const { return m_accountLock; }

    // How long closing waits for the push client's thread to end.
    static constexpr int kPushThreadStopMs = 3000;

public slots:
    void MaxNormalChange();
    void OnMenuHelp();
    void OnMenuUpdate();
    void OnMenuAbout();
    void OnMenuReloadSkin();
    void OnMenuWeibo();
    void OnSettingsBtnClicked();
    void OnMsgBtnClicked(qint16 nType, const QString &strCategory);
    void OnMsgBtnClicked(qint16 nType);
    void OnMsgBtnClicked();
    void OnShowMainInterface();
    void SetTipForTrayIcon();
    void OnShowWarning(const QString &strTitle, const QString &strContent);
    void OnLoginLimitTimeOut();
    void OnLogout();
    void OnQuit();
    void OnRestart();
    void OnNewBackground(const QString &strFiles);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void SetupForm();
    void CreateTitleBar();
    void CreateTitleButtons();
    void CreateFunctionMenu();
    void ConnectSignals();
    void ConnectTitleBar();
    void StartMessageThread();
    void StopMessageThread();
    void CreateHomePage();
    void StartLoginLimitTimer();
    // The message balloon keeps off a plug-in's window on screen; hidden or
    // minimised, this window shows none.
    void FollowPluginWindows();
    void SingleUidErrorMsg(shell::AccountLock::Result result) const;
    bool AskCloseChoice(CloseDecision::Choice &choice);
    void SendExitStatistic() const;
    // False when a plug-in window stays open: nothing quits then.
    bool ClosePluginWindows();
    bool IsNormalState() const;
    QRect TitleArea() const;
    QRect AvailableArea() const;
    void LeaveMaximisedUnder(const QPoint &pos, const QPoint &globalPos);
    void TrackEdges(const QPoint &pos);

    shell::AccountLock m_accountLock;
    QVBoxLayout *mainLayout = nullptr;
    QWidget *mainWidget = nullptr;
    QVBoxLayout *verticalLayout = nullptr;
    MainTitleBar *m_pTitleBar = nullptr;
    QPushButton *m_pSettingBtn = nullptr;
    QPushButton *m_pCenterBtn = nullptr;
    core::ui::OverlayIconButton *m_pMsgBtn = nullptr;
    HomePage *m_pHomePage = nullptr;
    bool m_bDrag = false;
    bool m_bResize = true;
    bool m_bResizing = false;
    FrameEdges m_edges;
    QPoint m_dragOffset;
    QRect m_rectNormal;
    QThread *m_pMsgThread = nullptr;
    network::NetworkCommunicate *m_pNetwork = nullptr;
    QMenu *m_pTrayMenu = nullptr;
    core::ui::TransBaseDialog<SettingsFrame> *m_pSettingsDlg = nullptr;
    core::ui::TransBaseDialog<MsgCenterDlg> *m_pMsgCenterDlg = nullptr;
    QTimer *m_pLoginLimitTimer = nullptr;
    QSharedPointer<network::request::ZekServerTimeGet> m_serverTimeGet;
    LoginLimitCheck m_loginLimit;
    // The check repeats while its warning is open; one warning is enough.
    bool m_bWarningOpen = false;
    ShellRelaunch m_relaunch;
    std::function<void()> m_quit;
    DownloadImgsQueue *m_pImgsQueue = nullptr;
    message::MsgReminderView *m_reminders = nullptr;
};

} // namespace mainframe
} // namespace Zentrova
