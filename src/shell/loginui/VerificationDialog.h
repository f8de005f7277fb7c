#pragma once

#include "shell/login/ResendCountdown.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace Zentrova {
namespace network {
namespace request {
class SendPhoneCodeRequest;
class VerificationRequest;
} // namespace request
} // namespace network

namespace shell {

// The phone check of a login: the merchant asks for a code sent to the shown
// phone and types it. Shown in BaseDialog<VerificationDialog>; a right code
// accepts that frame.
class VerificationDialog : public QDialog
{
    Q_OBJECT

public:
    explicit VerificationDialog(QWidget *parent);

    // A phone text holding "手机" is a notice instead of a number: then
    // nothing can be sent or checked.
    void SetPhone(const QString &phone);
    // The count-down's second, 1000 ms unless changed.
    void SetTickInterval(int milliseconds);

public slots:
    void OnLoginBtnClicked();
    void OnSendCodeBtnClicked();
    void OnVerificationFinished(bool bResult, QString &strErr);
    void OnSendCodeFinished(bool bResult, QString &strErr);
    void OnTimerOut();

private:
    void SetupUi();
    void RetranslateUi();
    void ConnectSignals();

    QLabel *m_pPhoneLabel = nullptr;
    QLineEdit *m_pPhoneEdit = nullptr;
    QPushButton *m_pSendCodeButton = nullptr;
    QLabel *m_pMsgLabel = nullptr;
    QLabel *m_pCodeLabel = nullptr;
    QLineEdit *m_pCodeEdit = nullptr;
    QPushButton *m_pLoginButton = nullptr;
    QLabel *m_pLoginErrLabel = nullptr;

    network::request::VerificationRequest *m_pVerificationRequest = nullptr;
    network::request::SendPhoneCodeRequest *m_pSendCodeRequest = nullptr;
    QTimer *m_pTimer = nullptr;
    int m_tickIntervalMs = 1000;
    ResendCountdown m_countdown;
};

} // namespace shell
} // namespace Zentrova
