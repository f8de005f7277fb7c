#pragma once

#include "shell/login/PhoneVerificationRequestImpl.h"

namespace Zentrova {
namespace network {
namespace request {

// Makes the service server send a verification code to the account's phone.
class SendPhoneCodeRequest : public PhoneVerificationRequestImpl
{
    Q_OBJECT

public:
    explicit SendPhoneCodeRequest(QObject *parent = nullptr);

    void SetPhone(const QString &phone);

    QByteArray GetMethod() const override;
    // {"phone":"…","timestamp":"…"}, AES-encrypted under the request key.
    QByteArray GetParamJson() const override;
    bool RequstResult(http::HTTP_RETURN_STATE state, const http::HTTP_RETURN_RESULT &result) override;

signals:
    void SendCodeFinished(bool bSuccess, QString &strErr);

private:
    bool CheckErr(const http::HTTP_RETURN_RESULT &result);

    QString m_phone;
};

} // namespace request
} // namespace network
} // namespace Zentrova
