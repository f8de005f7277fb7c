/*
 * Lays out the phone check by hand and drives two requests from it: one asks for a code, the other
 * checks the code typed. The constructor builds the widgets first, since ConnectSignals() needs
 * existing senders. A click on the send button starts the request together with a repeating timer,
 * and the button gives way to a message label until the count-down ends. A click on the login
 * button starts the check, whose result either accepts the surrounding dialog or opens the button
 * again for another try.
 */
#include "shell/loginui/VerificationDialog.h"

#include "shell/login/SendPhoneCodeRequest.h"
#include "shell/login/VerificationRequest.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimer>

namespace Zentrova {
namespace shell {

using network::request::SendPhoneCodeRequest;
using network::request::VerificationRequest;

namespace {

const QString kNoticeMarker = QStringLiteral("手机");

} // namespace

VerificationDialog::VerificationDialog(QWidget *parent)
    : QDialog(parent)
    , m_pVerificationRequest(new VerificationRequest(this))
    , m_pSendCodeRequest(new SendPhoneCodeRequest(this))
    , m_pTimer(new QTimer(this))
{
    SetupUi();
    // This replaces the flags set by QDialog, Qt::Dialog included, so with a parent the dialog is
    // a child widget inside it and not a window of its own.
    setWindowFlags(Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    ConnectSignals();
}

void VerificationDialog::SetPhone(const QString &phone)
{
    // The marker is searched for anywhere in the text, and the text is shown either way. Each call
    // sets both buttons anew, whatever state they were in.
    const bool isNumber = !phone.contains(kNoticeMarker);
    m_pSendCodeButton->setEnabled(isNumber);
    m_pLoginButton->setEnabled(isNumber);
    m_pPhoneEdit->setText(phone);
}

void VerificationDialog::SetTickInterval(int milliseconds)
{
    // Only stored here: a timer already running keeps its interval until the next send click
    // starts it again.
    m_tickIntervalMs = milliseconds;
}

void VerificationDialog::OnLoginBtnClicked()
{
    // Disabled until a failure comes back, so that one check runs at a time. The error of the
    // previous try is hidden before the new one starts.
    m_pLoginButton->setEnabled(false);
    m_pLoginErrLabel->hide();
    m_pVerificationRequest->SetPhoneAndCode(m_pPhoneEdit->text(), m_pCodeEdit->text());
    m_pVerificationRequest->StartRequest();
}

void VerificationDialog::OnSendCodeBtnClicked()
{
    // The count-down is reset before the timer runs, so the first tick counts from the start. With
    // the button hidden, no second code can be asked for by click meanwhile.
    m_countdown.Start();
    m_pMsgLabel->show();
    m_pSendCodeButton->hide();
    m_pTimer->start(m_tickIntervalMs);
    m_pSendCodeRequest->SetPhone(m_pPhoneEdit->text());
    m_pSendCodeRequest->StartRequest();
}

void VerificationDialog::OnVerificationFinished(bool bResult, QString &)
{
    if (!bResult) {
        m_pLoginErrLabel->show();
        m_pLoginButton->setEnabled(true);
        return;
    }
    // Inside a frame it is the frame that must be accepted, as its result is what the frame's
    // caller sees. Without a dialog as parent only this widget closes. The login button stays
    // disabled after a success.
    if (auto *frame = qobject_cast<QDialog *>(parentWidget()))
        frame->accept();
    else
        close();
}

// The count-down runs on whether the code went out or not; the merchant may
// simply ask again when it ends.
void VerificationDialog::OnSendCodeFinished(bool, QString &)
{
}

void VerificationDialog::OnTimerOut()
{
    if (!m_countdown.Tick()) {
        m_pTimer->stop();
        m_pMsgLabel->hide();
        m_pSendCodeButton->show();
    }
    // Also runs on the last tick, when the label is already hidden; that text is what the next
    // send click shows until its first tick.
    m_pMsgLabel->setText(m_countdown.Text());
}

void VerificationDialog::SetupUi()
{
    setObjectName(QStringLiteral("Dialog_Verification"));
    setFixedSize(284, 186);

    m_pPhoneLabel = new QLabel(this);
    m_pPhoneLabel->setObjectName(QStringLiteral("label_2"));
    m_pPhoneLabel->setGeometry(20, 20, 91, 20);

    m_pPhoneEdit = new QLineEdit(this);
    m_pPhoneEdit->setObjectName(QStringLiteral("lineEdit_Phone"));
    m_pPhoneEdit->setGeometry(100, 20, 113, 20);
    m_pPhoneEdit->setEnabled(false);
    m_pPhoneEdit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^[0-9]{1,11}")), m_pPhoneEdit));

    m_pSendCodeButton = new QPushButton(this);
    m_pSendCodeButton->setObjectName(QStringLiteral("pushButton_SendCode"));
    m_pSendCodeButton->setGeometry(100, 50, 75, 23);

    m_pMsgLabel = new QLabel(this);
    m_pMsgLabel->setObjectName(QStringLiteral("label_Msg"));
    // Shares space with the send button, which covers y 50 to 72 while this begins at y 60, so the
    // two are shown in turn.
    m_pMsgLabel->setGeometry(60, 60, 191, 20);
    m_pMsgLabel->hide();

    m_pCodeLabel = new QLabel(this);
    m_pCodeLabel->setObjectName(QStringLiteral("label"));
    m_pCodeLabel->setGeometry(10, 90, 91, 16);

    m_pCodeEdit = new QLineEdit(this);
    m_pCodeEdit->setObjectName(QStringLiteral("lineEdit_VerificationCode"));
    m_pCodeEdit->setGeometry(100, 90, 113, 20);

    m_pLoginButton = new QPushButton(this);
    m_pLoginButton->setObjectName(QStringLiteral("pushButton_Login"));
    m_pLoginButton->setGeometry(100, 120, 81, 23);

    m_pLoginErrLabel = new QLabel(this);
    m_pLoginErrLabel->setObjectName(QStringLiteral("label_LoginErr"));
    m_pLoginErrLabel->setGeometry(100, 160, 121, 16);
    m_pLoginErrLabel->hide();

    RetranslateUi();
}

void VerificationDialog::RetranslateUi()
{
    setWindowTitle(tr("手机验证"));
    m_pPhoneLabel->setText(tr("手机号码："));
    m_pSendCodeButton->setText(tr("发送验证码"));
    m_pMsgLabel->setText(tr("60秒后可重新发送验证码"));
    m_pCodeLabel->setText(tr("输入验证码："));
    m_pLoginButton->setText(tr("登录"));
    m_pLoginErrLabel->setText(tr("登录失败！请重试"));
}

void VerificationDialog::ConnectSignals()
{
    connect(m_pLoginButton, &QPushButton::clicked, this, &VerificationDialog::OnLoginBtnClicked);
    connect(m_pSendCodeButton, &QPushButton::clicked, this, &VerificationDialog::OnSendCodeBtnClicked);
    connect(m_pTimer, &QTimer::timeout, this, &VerificationDialog::OnTimerOut);
    connect(m_pVerificationRequest, &VerificationRequest::VerificationFinished, this,
            &VerificationDialog::OnVerificationFinished);
    connect(m_pSendCodeRequest, &SendPhoneCodeRequest::SendCodeFinished, this,
            &VerificationDialog::OnSendCodeFinished);
}

} // namespace shell
} // namespace Zentrova
