/*
 * Runs the login form and the chain of steps behind it. The constructor builds the widgets, loads
 * the saved accounts and may already start an automatic or handed-over login. DoLogin disables the
 * form and takes the account lock; then come the public key request, the login request and the
 * query for the second factor, each started from the handler of the reply before it. m_session
 * carries the account, the password and where the password came from through these steps.
 * LoginFailed releases the lock and enables the form again, while AcceptLogin closes the dialog.
 */
#include "shell/loginui/LoginDialog.h"

#include "common/core/ui/BaseDialog.h"
#include "common/core/ui/ShowMsgBox.h"
#include "common/core/ui/UnderlineButton.h"
#include "common/network/config/NetworkConfig.h"
#include "common/network/http/HttpRequestManage.h"
#include "common/utils/HubnestHelp.h"
#include "common/utils/ZLog.h"
#include "common/utils/ZVLogStatisticsSingleton.h"
#include "common/utils/entity/UserEntity.h"
#include "interface/CertExports.h"
#include "settings/CAppSettings.h"
#include "shell/loginui/LineEditNoCopy.h"
#include "shell/login/LoginRequet.h"
#include "shell/login/LoginSecrets.h"
#include "shell/login/NeedVerificationRequest.h"
#include "shell/login/RedShopQueryRequest.h"
#include "shell/loginui/RepaintAfterShow.h"
#include "shell/login/SavedAccounts.h"
#include "shell/login/ShellWindowRaiser.h"
#include "shell/loginui/UserAccountCombo.h"
#include "shell/login/VasRequestPubKey.h"
#include "shell/loginui/VerificationDialog.h"
#include "shell/settingsui/NetworkSettingsDlg.h"
#include "shell/settingsui/SettingsNetworkPage.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QNetworkProxy>
#include <QPainter>
#include <QPushButton>
#include <QTextDocument>
#include <QVBoxLayout>

namespace Zentrova {
namespace shell {

namespace {

using network::request::LOGIN_RESPONSE;
using network::request::LoginRequet;
using network::request::NeedVerificationRequest;
using network::request::RedShopQueryRequest;
using network::request::VasRequestPubKey;
using utils::HubnestHelp;

// Stands in the password field for a remembered or handed-over password.
const QString kPasswordFiller = QStringLiteral("!@#$%^&*");
const int kFlashSaleTimeoutMs = 180000;
const int kReportOperation = 113;
const int kReportOperationNoCheck = 111;
const QSize kDialogSize(640, 470);
const QSize kFieldSize(300, 36);
const int kLoginButtonWidth = 290;

QPushButton *NewTitleButton(const QString &toolTip, QWidget *parent)
{
    auto *button = new QPushButton(parent);
    button->setFixedSize(20, 20);
    button->setToolTip(toolTip);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

core::ui::UnderlineButton *NewBottomButton(const QString &text, QWidget *parent)
{
    auto *button = new core::ui::UnderlineButton(parent);
    button->setText(text);
    button->setFlat(true);
    button->setFixedSize(80, 20);
    return button;
}

QLabel *NewFaceLabel(const QString &picture, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setAlignment(Qt::AlignCenter);
    label->setPixmap(QPixmap(picture));
    return label;
}

} // namespace

LoginDialog::LoginDialog(const QByteArray &handOver, bool noAutoLogin, QWidget *parent)
    : QDialog(parent, Qt::FramelessWindowHint)
    // A handed-over login is the merchant's explicit request; it replaces the
    // automatic login instead of racing it on the same requests.
    , m_noAutoLogin(noAutoLogin || !handOver.isEmpty())
{
    // SetupUi comes first because the later steps use its widgets. InitControl may already start
    // an automatic login. ConnectForm runs last: while the fields are being filled, their change
    // signals reach no slot here, so OnNameChanged cannot select an account a second time and
    // OnPasswordChanged cannot set the session back to Typed.
    SetupUi();
    setAttribute(Qt::WA_TranslucentBackground);
    SetObjectNames();
    m_background.load(QStringLiteral(":/images/login.png"));
    logindlg_BtnChangeEnv->hide();
    InitControl();
    LoginWithHandOver(handOver);
    ConnectForm();
}

LoginDialog::~LoginDialog() = default;

// To be asked after construction: true when a handed-over login could not be read or its account
// is held elsewhere, the two cases in which LoginWithHandOver starts no login.
bool LoginDialog::EndsShell() const
{
    return m_endsShell;
}

void LoginDialog::SetupUi()
{
    // With 30 pixels for the top bar and 32 for the bottom bar, 408 are left for the login face.
    // Its fixed rows and gaps use 287, so the options row and the message label share the
    // remaining 121; a new row has to come out of that.
    setFixedSize(kDialogSize);
    setWindowTitle(tr("登录"));
    m_pTopLayout = new QVBoxLayout(this);
    m_pTopLayout->setContentsMargins(0, 0, 0, 0);
    m_pTopLayout->setSpacing(0);
    m_pTopLayout->addWidget(BuildTopBar());
    m_pTopLayout->addWidget(BuildLoginFace(), 1);
    auto *faces = new QVBoxLayout;
    mobileLabel = NewFaceLabel(QStringLiteral(":/images/login_mobile.png"), this);
    weixinLabel = NewFaceLabel(QStringLiteral(":/images/login_weixin.png"), this);
    faces->addWidget(mobileLabel);
    faces->addWidget(weixinLabel);
    m_pTopLayout->addLayout(faces);
    m_pTopLayout->addWidget(BuildBottomBar());
    setTabOrder(m_Name, m_Password);
    setTabOrder(m_Password, m_bSavePass);
    setTabOrder(m_bSavePass, m_AutoLoginCheckbox);
    setTabOrder(m_AutoLoginCheckbox, m_LoginButton);
    setTabOrder(m_LoginButton, logindlg_BtnChangeEnv);
    setTabOrder(logindlg_BtnChangeEnv, logindlg_BtnWeixin);
    setTabOrder(logindlg_BtnWeixin, logindlg_BtnMobile);
    setTabOrder(logindlg_BtnMobile, m_SettingButton);
}

QWidget *LoginDialog::BuildTopBar()
{
    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("logindlg_topbar"));
    bar->setFixedHeight(30);
    auto *layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 6, 10, 0);
    layout->setSpacing(6);
    layout->addStretch();
    m_SettingButton = NewTitleButton(tr("设置"), bar);
    MiniBtn = NewTitleButton(tr("最小化"), bar);
    CloseBtn = NewTitleButton(tr("关闭"), bar);
    layout->addWidget(m_SettingButton, 0, Qt::AlignTop);
    layout->addWidget(MiniBtn, 0, Qt::AlignTop);
    layout->addWidget(CloseBtn, 0, Qt::AlignTop);
    return bar;
}

// The name and password fields sit where the login window starts no drag.
QWidget *LoginDialog::BuildLoginFace()
{
    mainWidget = new QWidget(this);
    auto *layout = new QVBoxLayout(mainWidget);
    layout->setContentsMargins(0, 36, 0, 0);
    layout->setSpacing(0);
    m_LoginLogo = new QLabel(mainWidget);
    m_LoginLogo->setFixedSize(57, 82);
    m_LoginLogo->setPixmap(QPixmap(QStringLiteral(":/images/login_logo.png")));
    layout->addWidget(m_LoginLogo, 0, Qt::AlignHCenter);
    layout->addSpacing(19);
    m_Name = new UserAccountCombo(mainWidget);
    m_Name->setIconSize(QSize(20, 20));
    m_Name->setFixedSize(kFieldSize);
    m_Name->lineEdit()->setPlaceholderText(tr("请输入用户名"));
    layout->addWidget(m_Name, 0, Qt::AlignHCenter);
    layout->addSpacing(12);
    m_Password = new LineEditNoCopy(mainWidget);
    m_Password->setEchoMode(QLineEdit::Password);
    m_Password->setFixedSize(kFieldSize);
    m_Password->setPlaceholderText(tr("请输入密码"));
    layout->addWidget(m_Password, 0, Qt::AlignHCenter);
    layout->addSpacing(10);
    auto *options = new QWidget(mainWidget);
    options->setFixedWidth(kFieldSize.width());
    auto *optionsLayout = new QHBoxLayout(options);
    optionsLayout->setContentsMargins(0, 0, 0, 0);
    m_bSavePass = new QCheckBox(tr("记住密码"), options);
    m_AutoLoginCheckbox = new QCheckBox(tr("自动登录"), options);
    optionsLayout->addWidget(m_bSavePass);
    optionsLayout->addStretch();
    optionsLayout->addWidget(m_AutoLoginCheckbox);
    layout->addWidget(options, 0, Qt::AlignHCenter);
    layout->addSpacing(14);
    m_LoginButton = new QPushButton(tr("登录"), mainWidget);
    // Enter logs in from any field of the login face.
    m_LoginButton->setDefault(true);
    m_LoginButton->setFixedSize(kLoginButtonWidth, kFieldSize.height());
    layout->addWidget(m_LoginButton, 0, Qt::AlignHCenter);
    layout->addSpacing(6);
    m_LoginInfo = new QLabel(mainWidget);
    m_LoginInfo->setWordWrap(true);
    m_LoginInfo->setFixedWidth(kFieldSize.width());
    m_LoginInfo->setMinimumHeight(40);
    m_LoginInfo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(m_LoginInfo, 1, Qt::AlignHCenter);
    return mainWidget;
}

QWidget *LoginDialog::BuildBottomBar()
{
    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("logindlg_bottombar"));
    bar->setFixedHeight(32);
    auto *layout = new QHBoxLayout(bar);
    layout->setContentsMargins(14, 0, 14, 8);
    layout->setSpacing(4);
    labelCopyright = new QLabel(tr("© 橙岭工作台"), bar);
    QFont copyrightFont = labelCopyright->font();
    copyrightFont.setPointSize(9);
    labelCopyright->setFont(copyrightFont);
    labelCopyright->setFixedHeight(20);
    layout->addWidget(labelCopyright);
    layout->addStretch();
    logindlg_BtnChangeEnv = NewBottomButton(tr("环境切换"), bar);
    logindlg_BtnWeixin = NewBottomButton(tr("官方微信"), bar);
    // Noto's serif CJK face stands in for SimSun.
    logindlg_BtnWeixin->setFont(QFont(QStringLiteral("Noto Serif CJK SC"), 9));
    logindlg_BtnMobile = NewBottomButton(tr("橙岭移动版"), bar);
    layout->addWidget(logindlg_BtnChangeEnv);
    layout->addWidget(logindlg_BtnWeixin);
    layout->addWidget(logindlg_BtnMobile);
    return bar;
}

// Style sheet ID selectors and findChild go by these strings, not by the member names, and several
// differ, such as logindlg_closebutton for CloseBtn. A changed string makes a rule or lookup that
// uses it stop matching without an error.
void LoginDialog::SetObjectNames()
{
    mainWidget->setObjectName(QStringLiteral("mainWidget"));
    m_LoginLogo->setObjectName(QStringLiteral("m_LoginLogo"));
    m_LoginInfo->setObjectName(QStringLiteral("m_LoginInfo"));
    mobileLabel->setObjectName(QStringLiteral("mobileLabel"));
    weixinLabel->setObjectName(QStringLiteral("weixinLabel"));
    labelCopyright->setObjectName(QStringLiteral("labelCopyright"));
    logindlg_BtnChangeEnv->setObjectName(QStringLiteral("logindlg_BtnChangeEnv"));
    logindlg_BtnWeixin->setObjectName(QStringLiteral("logindlg_BtnWeixin"));
    logindlg_BtnMobile->setObjectName(QStringLiteral("logindlg_BtnMobile"));
    m_SettingButton->setObjectName(QStringLiteral("logindlg_settingbutton"));
    MiniBtn->setObjectName(QStringLiteral("logindlg_minibutton"));
    CloseBtn->setObjectName(QStringLiteral("logindlg_closebutton"));
    m_Name->setObjectName(QStringLiteral("logindlg_name"));
    m_Password->setObjectName(QStringLiteral("logindlg_password"));
    m_bSavePass->setObjectName(QStringLiteral("logindlg_savepass"));
    m_AutoLoginCheckbox->setObjectName(QStringLiteral("logindlg_autologin"));
    m_LoginButton->setObjectName(QStringLiteral("logindlg_loginbutton"));
}

void LoginDialog::ConnectForm()
{
    connect(m_LoginButton, &QPushButton::clicked, this, &LoginDialog::OnLoginBtnClicked);
    connect(m_Name, &QComboBox::editTextChanged, this, &LoginDialog::OnNameChanged);
    connect(m_Name, &UserAccountCombo::SigRemoveAccountBuf, this, &LoginDialog::OnRemoveAccountBuf);
    connect(m_Password, &QLineEdit::textChanged, this, &LoginDialog::OnPasswordChanged);
    connect(CloseBtn, &QPushButton::clicked, this, &LoginDialog::OnClose);
    connect(MiniBtn, &QPushButton::clicked, this, &LoginDialog::OnMini);
    connect(m_AutoLoginCheckbox, &QCheckBox::stateChanged, this, &LoginDialog::OnAutoLoginStateChanged);
    connect(m_bSavePass, &QCheckBox::stateChanged, this, &LoginDialog::OnSavePassStateChanged);
    connect(logindlg_BtnChangeEnv, &QPushButton::clicked, this, &LoginDialog::OnChangeEnvironment);
    connect(logindlg_BtnMobile, &QPushButton::clicked, this, &LoginDialog::OnShowMobileWidget);
    connect(logindlg_BtnWeixin, &QPushButton::clicked, this, &LoginDialog::OnShowWeixinWidget);
    // The click is only passed on as a signal. The settings face opens when OnWidgetChanged is
    // called with 1.
    connect(m_SettingButton, &QPushButton::clicked, this, &LoginDialog::SigSettingBtnClicked);
}

void LoginDialog::InitControl()
{
    CreateRequests();
    for (QLabel *face : {mobileLabel, weixinLabel}) {
        face->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        face->hide();
    }
    // The top layout holds the top bar at 0, the login face at 1, the picture faces at 2 and the
    // bottom bar at 3, so inserting at 3 puts the settings face just above the bottom bar. Hidden
    // widgets take no room in a layout, which lets the faces share one place.
    if (!m_pSettingsFace) {
        m_pSettingsFace = new mainframe::NetworkSettingsDlg(this);
        m_pTopLayout->insertWidget(3, m_pSettingsFace, 4, Qt::AlignCenter);
        m_pSettingsFace->hide();
    }
    if (!SavedAccounts::Load(m_accounts)) {
        ZLOG_ERROR("main", tr("获取用户列表失败"));
        return;
    }
    if (m_accounts.isEmpty())
        return;
    // Row n of the combo box stands for entry n of m_accounts. SelectAccount and
    // OnRemoveAccountBuf use the row as an index into the list, so the two must keep the same
    // order and length.
    for (const QSharedPointer<utils::entity::UserEntity> &account : m_accounts)
        m_Name->addItem(QIcon(), account->GetUid());
    m_Name->setCurrentIndex(0);
    SelectAccount(0);
}

void LoginDialog::CreateRequests()
{
    // Without a current user no request is made; with one, all three are. StartLogin tests only
    // two of them, and that covers m_pCheckWayRequest as well. Each request is also a child of the
    // dialog; deleting it through its pointer takes it off the child list, so it is deleted once.
    if (!HubnestHelp::Instance()->GetCurrentUser())
        return;
    if (!m_pPubKeyRequest) {
        m_pPubKeyRequest.reset(new VasRequestPubKey(this));
        connect(m_pPubKeyRequest.data(), &VasRequestPubKey::GetPubKeyFinish, this, &LoginDialog::OnGetPubKeyFinish);
    }
    if (!m_pLoginRequest) {
        m_pLoginRequest.reset(new LoginRequet(this));
        connect(m_pLoginRequest.data(), &LoginRequet::LoginRequestFinish, this, &LoginDialog::OnLoginRequestFinish);
    }
    if (!m_pCheckWayRequest) {
        m_pCheckWayRequest.reset(new NeedVerificationRequest(this));
        connect(m_pCheckWayRequest.data(), &NeedVerificationRequest::NeedVerificationFinished, this,
                &LoginDialog::OnNeedVerificationRequestFinish);
    }
}

// Loads the account at index into the form and the session, and starts a login when the account is
// saved for automatic login and m_noAutoLogin is not set. An index outside the list, such as -1
// for a name that is not saved, empties the password and unticks saving.
void LoginDialog::SelectAccount(int index)
{
    if (index < 0 || index >= m_accounts.size()) {
        m_Password->clear();
        m_bSavePass->setChecked(false);
        return;
    }
    const QSharedPointer<utils::entity::UserEntity> account = m_accounts.at(index);
    if (account->GetSavePass()) {
        m_bSavePass->setChecked(true);
        // The field must be filled before the kind is set: setText can raise textChanged, and
        // OnPasswordChanged would then turn Remembered back into Typed, so that a click on the
        // login button would send the filler as the password.
        m_Password->setText(kPasswordFiller);
        m_session.SetKind(LoginSession::Remembered);
        m_session.SetPassword(account->GetPassword());
        m_session.SetLoginSign(account->GetLoginSign());
    } else {
        m_bSavePass->setChecked(false);
        m_Password->clear();
        m_session.SetKind(LoginSession::Typed);
        m_session.SetPassword(QString());
    }
    if (!account->GetAutoLogin() || m_noAutoLogin) {
        m_AutoLoginCheckbox->setChecked(false);
        return;
    }
    m_session.SetAccount(account->GetUid());
    m_session.SetKind(LoginSession::Remembered);
    m_AutoLoginCheckbox->setChecked(true);
    DoLogin();
}

// Runs on each edit of the name as well as on a choice from the list. The match is exact, so Shop1
// does not find shop1. As soon as the text equals an account saved for automatic login,
// SelectAccount starts that login unless m_noAutoLogin is set.
void LoginDialog::OnNameChanged(const QString &text)
{
    SelectAccount(m_Name->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

void LoginDialog::OnRemoveAccountBuf(int row)
{
    if (row >= 0 && row < m_accounts.size())
        m_accounts.remove(row);
}

// This slot also runs for setText and clear calls in the code, not just for typing. Once it has
// run, OnLoginBtnClicked takes the password from the field.
void LoginDialog::OnPasswordChanged(const QString &text)
{
    Q_UNUSED(text)
    m_session.SetKind(LoginSession::Typed);
}

// Automatic login needs a saved password, so the boxes are kept in step: ticking this one ticks
// the other, and OnSavePassStateChanged unticks this one when the other is cleared. That leaves
// neither, saving alone, or both.
void LoginDialog::OnAutoLoginStateChanged(int state)
{
    if (state == Qt::Checked)
        m_bSavePass->setChecked(true);
}

void LoginDialog::OnSavePassStateChanged(int state)
{
    if (state != Qt::Checked)
        m_AutoLoginCheckbox->setChecked(false);
}

void LoginDialog::SetFormEnabled(bool enabled)
{
    // MiniBtn and CloseBtn are left out, so the window can still be minimised or closed while a
    // login is running.
    const QList<QWidget *> form = {m_Name, m_Password, m_bSavePass, m_SettingButton, m_AutoLoginCheckbox,
                                   logindlg_BtnChangeEnv, logindlg_BtnMobile, logindlg_BtnWeixin, m_LoginButton};
    for (QWidget *widget : form)
        widget->setEnabled(enabled);
}

void LoginDialog::OnLoginBtnClicked()
{
    m_session.SetAccount(m_Name->currentText().trimmed());
    if (m_session.Account().isEmpty()) {
        ShowInfo(tr("请输入用户名！"));
        m_Name->setFocus();
        return;
    }
    // For a Remembered or HandedOver session the field holds just the filler and the session
    // already has the password, so the field is read for a Typed one alone.
    if (m_session.Kind() == LoginSession::Typed) {
        m_session.SetPassword(m_Password->text());
        if (m_session.Password().isEmpty()) {
            ShowInfo(tr("请输入密码！"));
            m_Password->setFocus();
            return;
        }
    }
    DoLogin();
}

// Moves the lock out to the caller, who owns it from then on. This belongs after a successful
// login: a later Release on m_accountLock no longer reaches the lock that was moved away.
AccountLock LoginDialog::TakeAccountLock()
{
    return std::move(m_accountLock);
}

// Common start of button, automatic and handed-over logins; m_session must already hold the
// account, password and kind. When the lock check refuses, the form is enabled again here, because
// no request was started whose reply could do it.
void LoginDialog::DoLogin()
{
    m_LoginInfo->setText(tr("正在登录..."));
    m_LoginInfo->setToolTip(m_LoginInfo->text());
    SetFormEnabled(false);
    if (!SingleInstance4Uid(m_session.Account())) {
        m_accountLock.Release();
        SetFormEnabled(true);
        m_Name->setFocus();
        return;
    }
    StartLogin(m_session.Account(), m_session.PasswordToSend());
}

// An empty account or one held elsewhere stops the login. Any other result that is not Taken is
// logged, and the login goes on.
bool LoginDialog::SingleInstance4Uid(const QString &uid)
{
    if (uid.isEmpty())
        return false;
    const AccountLock::Result result = m_accountLock.Take(uid);
    if (result == AccountLock::HeldElsewhere) {
        ZLOG_DEBUG("main", tr("用户%1已经在本地登录，不能重复登录！").arg(uid));
        ShowInfo(tr("提示：用户%1已经在本地登录，不能重复登录！").arg(uid));
        SingleUidErrorMsg(result);
        // The message is set before this call, which may wait up to 3000 ms for the holder. The
        // answer is not used: the login is refused either way.
        ShellWindowRaiser::AskHolderToRaise(m_accountLock, uid);
        return false;
    }
    if (result != AccountLock::Taken)
        SingleUidErrorMsg(result);
    return true;
}

// The log texts are those of the shared-memory lock the account lock replaced.
void LoginDialog::SingleUidErrorMsg(AccountLock::Result result)
{
    if (m_accountLock.Account().isEmpty())
        return;
    if (result == AccountLock::NoPermission)
        ZLOG_ERROR("main", tr("共享内存：权限不足！"));
    else if (result == AccountLock::Unavailable)
        ZLOG_ERROR("main", tr("共享内存：未知错误！"));
    const QString why = m_accountLock.ErrorText().trimmed();
    if (!why.isEmpty())
        ZLOG_DEBUG("contol", QStringLiteral("SharedMemory : %1!").arg(why));
}

void LoginDialog::StartLogin(const QString &name, const QString &pwd)
{
    ZLOG_DEBUG("contol", QStringLiteral("LoginDialog URL : %1")
                             .arg(network::config::NetworkConfig::Instance()->GetLoginUrl()));
    EnsureProxy();
    // The proxy is copied to the request manager and to Qt's application-wide default at each
    // login, so a change made to the object behind m_pProxy since the last try takes effect here.
    network::http::HttpRequestManage::Instance()->proxy = *m_pProxy;
    QNetworkProxy::setApplicationProxy(*m_pProxy);
    // Without the shared current user no request was made: say so instead of
    // leaving the form disabled.
    if (!m_pPubKeyRequest || !m_pLoginRequest) {
        LoginFailed(tr("初始化当前用户实例失败"));
        return;
    }
    m_pLoginRequest->SetLoginInfo(name, pwd);
    m_pPubKeyRequest->StartRequest();
}

// Reads the proxy from the settings on first use and keeps that one object. OnSettingBtnClicked
// hands its raw pointer to the network page, so the object must not be replaced while the page may
// still use it.
void LoginDialog::EnsureProxy()
{
    if (!m_pProxy)
        m_pProxy.reset(new QNetworkProxy(zentrova::settings::CAppSettings::Instance().CreateNetworkProxy()));
}

void LoginDialog::OnGetPubKeyFinish(QByteArray pubKey, QString errorMsg)
{
    if (!errorMsg.isEmpty()) {
        LoginFailed(errorMsg);
        return;
    }
    m_pubKey = pubKey;
    ZLOG_DEBUG("contol", QString::fromLatin1(m_pubKey));
    // Each login that gets this far sets a new AES key. It and the public key are put in place
    // before StartRequest, so the login request does not start with those of an earlier attempt.
    HubnestHelp::Instance()->SetAesKey(LoginSession::NewLoginAesKey());
    m_pLoginRequest->SetPubKey(pubKey);
    m_pLoginRequest->StartRequest();
}

void LoginDialog::OnLoginRequestFinish(const LOGIN_RESPONSE &response, const QString &errorMsg)
{
    if (!errorMsg.isEmpty()) {
        LoginFailed(errorMsg);
        return;
    }
    // The account is saved as soon as the password is accepted. A phone or certificate check that
    // fails later does not undo this.
    SaveAccount();
    if (!m_session.FillCurrentUser(response)) {
        ZLOG_ERROR("main", tr("初始化当前用户实例失败"));
        LoginFailed(tr("初始化当前用户实例失败"));
        return;
    }
    // The access token stays out of the log.
    ZLOG_INFO("main", m_session.Account() + QStringLiteral(" login ok "));
    // This must follow FillCurrentUser, because the access token is read from the current user.
    // The query is a local object and has to finish inside this function, so it is sent
    // synchronously with a limit of 180000 ms, or 3 minutes; the second-factor query starts only
    // afterwards. The outcome is not looked at here and cannot fail the login.
    RedShopQueryRequest flashSaleQuery(this);
    flashSaleQuery.SetAccessTokenAndAppKey(HubnestHelp::Instance()->GetCurrentUser()->GetAccessToken(),
                                           HubnestHelp::Instance()->GetAppKey());
    flashSaleQuery.StartSyncRequest(kFlashSaleTimeoutMs);
    m_pCheckWayRequest->SetAccessToken(QString::fromLatin1(response.token));
    m_pCheckWayRequest->StartRequest();
}

bool LoginDialog::SaveAccount()
{
    utils::entity::UserEntity record;
    m_session.FillAccountRecord(record, m_bSavePass->isChecked(), m_AutoLoginCheckbox->isChecked());
    return SavedAccounts::Save(record);
}

void LoginDialog::OnNeedVerificationRequestFinish(bool bResult, QString &strErr, QString &checkType,
                                                  QString strPhone)
{
    // When the kind of check cannot be learned, the login is refused as for a failed check; it
    // does not fall back to the password alone.
    if (!bResult) {
        SecondFactorFailed(strErr);
        return;
    }
    if (checkType == QLatin1String("PHONE_CHECK"))
        VerifyPhone(strPhone);
    else if (checkType == QLatin1String("NO_CHECK"))
        LoginSucceeded(tr("只用账号密码验证通过, 登录成功"), kReportOperationNoCheck);
    else if (checkType == QLatin1String("CA_CHECK"))
        CheckCertificate();
}

// exec holds this function until the dialog closes. Any result but Accepted, closing it included,
// counts as a failed check, which is reported before SecondFactorFailed clears the user and
// enables the form.
void LoginDialog::VerifyPhone(const QString &phone)
{
    core::ui::BaseDialog<VerificationDialog> dialog(parentWidget());
    if (dialog.Content())
        dialog.Content()->SetPhone(phone);
    dialog.setFixedSize(290, 242);
    if (dialog.exec() == QDialog::Accepted) {
        LoginSucceeded(tr("手机验证通过，登录成功"), kReportOperation);
        return;
    }
    LoginSession::ReportSecondFactor(tr("手机验证不通过，登录失败"), kReportOperation);
    SecondFactorFailed(tr("手机验证失败"));
}

void LoginDialog::CheckCertificate()
{
    if (Interface::CurrentCertCheck()) {
        LoginSucceeded(tr("数字证书验证通过，登录成功"), kReportOperation);
        return;
    }
    LoginSession::ReportSecondFactor(tr("数字证书验证不通过，登录失败"), kReportOperation);
    if (!AskInstallCertificate())
        SecondFactorFailed(tr("数字证书验证失败"));
}

// Returns true when it has dealt with the login itself, by accepting it or by resetting the form
// after an installation, and false when the merchant declines, which leaves the failure to
// CheckCertificate. The certificate is checked once more first, so one that has become valid
// meanwhile is accepted without a question.
bool LoginDialog::AskInstallCertificate()
{
    if (Interface::CurrentCertCheck()) {
        AcceptLogin();
        return true;
    }
    const int answer = core::ui::ShowAppErrorMsgBox(tr("无法登录，数字证书不合法，是否安装证书？"), parentWidget(),
                                                    QMessageBox::Yes | QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return false;
    emit SigShowMinimized();
    if (!Interface::InstallPluginAndCert(parentWidget()))
        core::ui::ShowAppErrorMsgBox(tr("安装失败！"), nullptr, QMessageBox::Ok);
    emit SigShowNormal();
    // The login is not resumed after an installation, whether it worked or not: the merchant has
    // to log in again.
    ResetLogin();
    return true;
}

void LoginDialog::LoginSucceeded(const QString &report, int operationType)
{
    AcceptLogin();
    utils::ZVLogStatisticsSingleton::Instance()->AddLogStatistics(1, 100000, 1);
    LoginSession::ReportSecondFactor(report, operationType);
}

// The parent window may be a dialog too, and accepting this one alone would leave it open. The
// cast gives null for a missing parent or another kind of widget, and then just this dialog is
// accepted.
void LoginDialog::AcceptLogin()
{
    accept();
    if (auto *window = qobject_cast<QDialog *>(parentWidget()))
        window->accept();
}

// Texts may carry the account name or a server's words: they are shown as text, never as markup.
void LoginDialog::ShowInfo(const QString &text)
{
    if (text.isEmpty()) {
        m_LoginInfo->setText(QString());
    } else {
        m_LoginInfo->setText(QStringLiteral("<table><tr><td><img width=16 height=16 src=\":/images/info.png\">  "
                                            "</td><td>%1</td></tr></table>")
                                 .arg(text.toHtmlEscaped()));
    }
    m_LoginInfo->setToolTip(text.isEmpty() ? QString() : Qt::convertFromPlainText(text));
}

// Common end of a failed login. Without the release the account would stay taken while the
// merchant tries another name, and without enabling the form no second try would be possible.
void LoginDialog::LoginFailed(const QString &text)
{
    ShowInfo(text);
    ZLOG_INFO("main", text);
    m_accountLock.Release();
    SetFormEnabled(true);
    m_Name->setFocus();
}

// The first factor already put a logged-in user into the shared state; a
// failed second one must take it out again.
void LoginDialog::SecondFactorFailed(const QString &text)
{
    LoginSession::ResetCurrentUser();
    LoginFailed(text);
}

void LoginDialog::ResetLogin()
{
    LoginSession::ResetCurrentUser();
    SetFormEnabled(true);
    m_Name->setFocus();
    m_LoginInfo->setText(QString());
    m_LoginInfo->setToolTip(QString());
}

void LoginDialog::LoginWithHandOver(const QByteArray &param)
{
    if (param.isEmpty())
        return;
    QString name;
    QString password;
    if (!LoginSecrets::ReadHandOver(param, name, password)) {
        m_endsShell = true;
        return;
    }
    if (m_accountLock.Take(name) == AccountLock::HeldElsewhere) {
        // The window never shows here: the notice goes to the log.
        ZLOG_DEBUG("main", tr("用户%1已经在本地登录，不能重复登录！").arg(name));
        ShellWindowRaiser::AskHolderToRaise(m_accountLock, name);
        m_endsShell = true;
        return;
    }
    m_Name->setEditText(name);
    m_Password->setText(kPasswordFiller);
    m_session.SetAccount(name);
    m_session.SetPassword(password);
    m_session.SetKind(LoginSession::HandedOver);
    DoLogin();
}

// Escape would reject the card alone and leave the window standing empty: it
// does what the face's close button does.
void LoginDialog::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        OnClose();
        return;
    }
    QDialog::keyPressEvent(event);
}

void LoginDialog::OnWidgetChanged(int curindex)
{
    if (curindex == 1) {
        OnSettingBtnClicked();
        return;
    }
    if (curindex != 0)
        return;
    mainWidget->show();
    weixinLabel->hide();
    mobileLabel->hide();
    m_pSettingsFace->hide();
    m_SettingButton->show();
    MiniBtn->show();
    ShowFaceButtons(true);
    // The network face's buttons took the default while it showed: Enter logs in again.
    m_LoginButton->setDefault(true);
}

void LoginDialog::OnSettingBtnClicked()
{
    if (!m_pSettingsFace)
        return;
    EnsureProxy();
    m_pSettingsFace->NetworkPage()->SetTargetProxy(m_pProxy.data());
    m_pSettingsFace->show();
    mainWidget->hide();
    weixinLabel->hide();
    mobileLabel->hide();
    m_SettingButton->hide();
    MiniBtn->hide();
    ShowFaceButtons(false);
}

void LoginDialog::ShowFaceButtons(bool shown)
{
    logindlg_BtnMobile->setVisible(shown);
    logindlg_BtnWeixin->setVisible(shown);
}

// Unlike the settings face, this one leaves the bottom buttons visible, so the merchant can go
// straight from one picture to the other.
void LoginDialog::OnShowMobileWidget()
{
    mainWidget->hide();
    weixinLabel->hide();
    mobileLabel->show();
    m_pSettingsFace->hide();
    m_SettingButton->hide();
    MiniBtn->hide();
}

void LoginDialog::OnShowWeixinWidget()
{
    mainWidget->hide();
    mobileLabel->hide();
    weixinLabel->show();
    m_pSettingsFace->hide();
    m_SettingButton->hide();
    MiniBtn->hide();
}

void LoginDialog::OnClose()
{
    // Closing depends on the face: the login face closes the dialog, the settings face just emits
    // a signal, and a picture face goes back to the login face. isVisibleTo(this) tells which face
    // is chosen even while the dialog is not shown, when isVisible would be false for them all.
    if (mainWidget->isVisibleTo(this)) {
        emit SigClose();
        close();
    } else if (m_pSettingsFace->isVisibleTo(this)) {
        emit SigCloseBtnClicked();
    } else {
        mainWidget->show();
        weixinLabel->hide();
        mobileLabel->hide();
        m_SettingButton->show();
        MiniBtn->show();
    }
}

// As a card of the login window the dialog leaves minimising to the window:
// a minimised card would stay hidden when the window is restored.
void LoginDialog::OnMini()
{
    emit SigShowMinimized();
    if (!graphicsProxyWidget())
        showMinimized();
}

void LoginDialog::OnNormal()
{
    emit SigShowNormal();
    if (!graphicsProxyWidget())
        showNormal();
}

void LoginDialog::OnChangeEnvironment()
{
    network::config::NetworkConfig::Instance()->ChangeEnvironment();
    core::ui::ShowAppMsgBox(tr("切换成功"), parentWidget(), QMessageBox::Ok);
}

// Shown as a card of the login window, the dialog leaves dragging to the
// window's view: moving itself would shift the card inside the window.
void LoginDialog::mousePressEvent(QMouseEvent *event)
{
    // The distance from the dialog's corner to the pointer stays fixed during a drag. A press at
    // (500, 300) on a dialog at (460, 280) gives (40, 20); moving to (510, 310) then puts the
    // corner at (470, 290).
    m_dragOffset = event->globalPos() - frameGeometry().topLeft();
    m_dragging = !graphicsProxyWidget();
    QDialog::mousePressEvent(event);
}

void LoginDialog::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragging)
        move(event->globalPos() - m_dragOffset);
    QDialog::mouseMoveEvent(event);
}

void LoginDialog::mouseReleaseEvent(QMouseEvent *event)
{
    m_dragging = false;
    QDialog::mouseReleaseEvent(event);
}

void LoginDialog::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    // The constructor made the background translucent, so places where the picture is transparent
    // stay see-through. It is drawn unscaled from the top left corner, so its size has to suit
    // kDialogSize.
    painter.drawPixmap(0, 0, m_background);
    QDialog::paintEvent(event);
}

void LoginDialog::showEvent(QShowEvent *event)
{
    RepaintAfterShow(this);
    QDialog::showEvent(event);
}

} // namespace shell
} // namespace Zentrova
