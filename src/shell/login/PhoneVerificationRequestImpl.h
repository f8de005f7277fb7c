#pragma once

#include "common/network/request/ZekRequestImpl.h"

#include <functional>

namespace Zentrova {
namespace network {
namespace request {

// What the second-factor requests of the login share: their address and
// version, a parameter map without application key and platform signed with
// the service constant, and replies that arrive AES-encrypted, ending with
// "##" and the time stamp of the request.
class PhoneVerificationRequestImpl : public ZekRequestImpl
{
    Q_OBJECT

public:
    explicit PhoneVerificationRequestImpl(QObject *parent = nullptr);

    QString GetServerUrl() const override;
    QByteArray GetVersion() const override;
    void FillParams(ParamMap &params) override;
    QByteArray Sign(const ParamMap &params) const override;

protected:
    typedef std::function<bool(const QVariantMap &root)> ReplyCheck;

    bool IsParamJsonSecret() const override;
    // The access token sent with the request: the current user's by default.
    virtual QByteArray AccessToken() const;

    // Decrypts the reply and checks the echoed time stamp; json receives the
    // JSON text in front of the echo.
    bool OpenReply(const http::HTTP_RETURN_RESULT &result, QByteArray &json);
    // Opens and parses the reply and lets accept judge its root object; every
    // failure after the decryption is logged.
    bool ReadReply(const http::HTTP_RETURN_RESULT &result, const ReplyCheck &accept);
    // The "code" of a response, present and 0 (a number or its text).
    static bool HasZeroCode(const QVariantMap &response);

private:
    bool ParseReply(const QByteArray &json, QVariantMap &root) const;
    void LogUnreadable(const QByteArray &json) const;

    QString m_timestamp;
};

} // namespace request
} // namespace network
} // namespace Zentrova
