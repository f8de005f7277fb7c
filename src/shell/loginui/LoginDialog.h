#pragma once

#include "shell/login/AccountLock.h"
#include "shell/login/LOGIN_RESPONSE.h"
#include "shell/login/LoginSession.h"

#include <QDialog>
#include <QPixmap>
#include <QSharedPointer>
#include <QVector>

class QCheckBox;
class QLabel;
class QNetworkProxy;
class QPushButton;
class QVBoxLayout;

namespace Zentrova {
namespace core {
namespace ui {
class UnderlineButton;
}
} // namespace core
namespace mainframe {
class NetworkSettingsDlg;
}
namespace network {
namespace request {
class LoginRequet;
class NeedVerificationRequest;
class VasRequestPubKey;
} // namespace request
} // namespace network
namespace utils {
namespace entity {
class UserEntity;
}
} // namespace utils

namespace shell {

class LineEditNoCopy;
class UserAccountCombo;

// The login form: saved accounts, remembered password and automatic login,
// the encrypted login, one login per account on this computer, the second
// factor, and the proxy face. On success it accepts itself and the login
// window around it.
class LoginDialog : public QDialog
{
    Q_OBJECT

public:
    // handOver: the command line's login parameter, empty for none.
    // noAutoLogin: the shell was restarted by a logout.
    LoginDialog(const QByteArray &handOver, bool noAutoLogin, QWidget *parent);
    ~LoginDialog() override;

    // A handed-over login decided already while the dialog was built that the
    // shell ends (the account runs in another shell, or the parameter was
    // unusable); the login window is then not to be shown.
    bool EndsShell() const;
    // The lock of the account that logged in, for the main window to hold.
    AccountLock TakeAccountLock();

signals:
    void SigSettingBtnClicked();
    void SigCloseBtnClicked();
    void SigShowMinimized();
    void SigShowNormal();
    void SigClose();

public slots:
    // 0 shows the login face, 1 the settings face.
    void OnWidgetChanged(int curindex);
    void OnNormal();

private slots:
    void OnLoginBtnClicked();
    void OnNameChanged(const QString &text);
    void OnRemoveAccountBuf(int row);
    void OnPasswordChanged(const QString &text);
    void OnClose();
    void OnMini();
    void OnAutoLoginStateChanged(int state);
    void OnSavePassStateChanged(int state);
    void OnChangeEnvironment();
    void OnShowMobileWidget();
    void OnShowWeixinWidget();
    void OnGetPubKeyFinish(QByteArray pubKey, QString errorMsg);
    void OnLoginRequestFinish(const network::request::LOGIN_RESPONSE &response, const QString &errorMsg);
    void OnNeedVerificationRequestFinish(bool bResult, QString &strErr, QString &checkType, QString strPhone);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void SetupUi();
    QWidget *BuildTopBar();
    QWidget *BuildLoginFace();
    QWidget *BuildBottomBar();
    void SetObjectNames();
    void ConnectForm();
    void InitControl();
    void CreateRequests();
    void SelectAccount(int index);
    void SetFormEnabled(bool enabled);
    void ShowFaceButtons(bool shown);

    void DoLogin();
    bool SingleInstance4Uid(const QString &uid);
    void SingleUidErrorMsg(AccountLock::Result result);
    void StartLogin(const QString &name, const QString &pwd);
    void EnsureProxy();
    bool SaveAccount();
    void LoginSucceeded(const QString &report, int operationType);
    void CheckCertificate();
    bool AskInstallCertificate();
    void VerifyPhone(const QString &phone);
    void AcceptLogin();

    void ShowInfo(const QString &text);
    void SecondFactorFailed(const QString &text);
    void LoginFailed(const QString &text);
    void ResetLogin();

    void LoginWithHandOver(const QByteArray &param);
    void OnSettingBtnClicked();

    QVector<QSharedPointer<utils::entity::UserEntity>> m_accounts;
    LoginSession m_session;
    QSharedPointer<network::request::VasRequestPubKey> m_pPubKeyRequest;
    QSharedPointer<network::request::LoginRequet> m_pLoginRequest;
    QSharedPointer<network::request::NeedVerificationRequest> m_pCheckWayRequest;
    AccountLock m_accountLock;
    bool m_dragging = false;
    QPoint m_dragOffset;
    QPixmap m_background;
    QSharedPointer<QNetworkProxy> m_pProxy;
    QByteArray m_pubKey;
    mainframe::NetworkSettingsDlg *m_pSettingsFace = nullptr;
    bool m_noAutoLogin;
    bool m_endsShell = false;

    QVBoxLayout *m_pTopLayout = nullptr;
    QPushButton *m_SettingButton = nullptr;
    QPushButton *MiniBtn = nullptr;
    QPushButton *CloseBtn = nullptr;
    QWidget *mainWidget = nullptr;
    QLabel *m_LoginLogo = nullptr;
    UserAccountCombo *m_Name = nullptr;
    LineEditNoCopy *m_Password = nullptr;
    QCheckBox *m_bSavePass = nullptr;
    QCheckBox *m_AutoLoginCheckbox = nullptr;
    QPushButton *m_LoginButton = nullptr;
    QLabel *m_LoginInfo = nullptr;
    QLabel *mobileLabel = nullptr;
    QLabel *weixinLabel = nullptr;
    QLabel *labelCopyright = nullptr;
    core::ui::UnderlineButton *logindlg_BtnChangeEnv = nullptr;
    core::ui::UnderlineButton *logindlg_BtnWeixin = nullptr;
    core::ui::UnderlineButton *logindlg_BtnMobile = nullptr;
};

} // namespace shell
} // namespace Zentrova
