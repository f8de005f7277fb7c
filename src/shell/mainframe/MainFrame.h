#pragma once

#include "shell/message/NetworkCommunicate.h"

#include <QFrame>
#include <QRect>

class QMenu;
class QPushButton;
class QThread;
class QVBoxLayout;

namespace Zentrova {
namespace core {
namespace ui {
class OverlayIconButton;
} // namespace ui
} // namespace core
namespace message {
class MsgReminderView;
} // namespace message

namespace mainframe {

class HomePage;
class MainTitleBar;

// The shell's main window after a login: a frameless frame with its own title
// bar above the home page. It owns the tray icon's menu and the push client's
// thread; the entry builds exactly one, calls Init and shows it.
class MainFrame : public QFrame
{
    Q_OBJECT

public:
    explicit MainFrame(QWidget *parent = nullptr);
    ~MainFrame() override;

    // The set-up after the login, once, before the window shows.
    void Init();
    void CreateTrayIcon();

    MainTitleBar *TitleBar() const { return m_pTitleBar; }
    HomePage *Home() const { return m_pHomePage; }
    core::ui::OverlayIconButton *MessageButton() const { return m_pMsgBtn; }
    // How long closing waits for the push client's thread to end.
    static const int kPushThreadStopMs = 3000;

public slots:
    void OnShowMainInterface();

private:
    void SetupForm();
    void CreateTitleBar();
    void CreateTitleButtons();
    void CreateFunctionMenu();
    void ConnectSignals();
    void StartMessageThread();
    void StopMessageThread();
    void CreateHomePage();

    QVBoxLayout *mainLayout = nullptr;
    QWidget *mainWidget = nullptr;
    QVBoxLayout *verticalLayout = nullptr;
    MainTitleBar *m_pTitleBar = nullptr;
    QPushButton *m_pSettingBtn = nullptr;
    QPushButton *m_pCenterBtn = nullptr;
    core::ui::OverlayIconButton *m_pMsgBtn = nullptr;
    HomePage *m_pHomePage = nullptr;
    QRect m_rectNormal;
    QThread *m_pMsgThread = nullptr;
    network::NetworkCommunicate *m_pNetwork = nullptr;
    QMenu *m_pTrayMenu = nullptr;
    message::MsgReminderView *m_reminders = nullptr;
};

} // namespace mainframe
} // namespace Zentrova
