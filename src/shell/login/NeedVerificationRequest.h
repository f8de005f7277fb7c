#pragma once

#include "shell/login/PhoneVerificationRequestImpl.h"

namespace Zentrova {
namespace network {
namespace request {

// Asks after a login which second factor the account must pass:
// "PHONE_CHECK" (with the phone to show), "CA_CHECK" or "NO_CHECK".
class NeedVerificationRequest : public PhoneVerificationRequestImpl
{
    Q_OBJECT

public:
    explicit NeedVerificationRequest(QObject *parent = nullptr);

    // The token of the login just made; the shared state does not hold it yet.
    void SetAccessToken(const QString &accessToken);

    QByteArray GetMethod() const override;
    QByteArray GetParamJson() const override;
    bool RequstResult(http::HTTP_RETURN_STATE state, const http::HTTP_RETURN_RESULT &result) override;

signals:
    void NeedVerificationFinished(bool bSuccess, QString &strErr, QString &checkType, QString strPhone);

protected:
    QByteArray AccessToken() const override;

private:
    static bool ReadCheckWay(const QVariantMap &root, QString &checkType, QString &phone);
    static bool ReadRequiredCheck(const QVariantMap &way, QString &checkType, QString &phone);

    QString m_accessToken;
};

} // namespace request
} // namespace network
} // namespace Zentrova
