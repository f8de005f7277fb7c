#pragma once

#include "shell/login/PhoneVerificationRequestImpl.h"

namespace Zentrova {
namespace network {
namespace request {

// Submits the code the merchant typed for the phone check of a login.
class VerificationRequest : public PhoneVerificationRequestImpl
{
    Q_OBJECT

public:
    explicit VerificationRequest(QObject *parent = nullptr);

    void SetPhoneAndCode(const QString &phone, const QString &code);

    QByteArray GetMethod() const override;
    // {"phone":"…","code":"…","timestamp":"…"}, AES-encrypted under the request key.
    QByteArray GetParamJson() const override;
    bool RequstResult(http::HTTP_RETURN_STATE state, const http::HTTP_RETURN_RESULT &result) override;

signals:
    void VerificationFinished(bool bSuccess, QString &strErr);

private:
    static bool IsVerified(const QVariantMap &root);

    QString m_phone;
    QString m_code;
};

} // namespace request
} // namespace network
} // namespace Zentrova
