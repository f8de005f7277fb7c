#pragma once

#include "common/network/request/ZekServerRequestImpl.h"

namespace Zentrova {
namespace network {
namespace request {

// Asks the service server for a login-free token with which the merchant's
// back-office pages open without a second login. Run blocking; the token is
// read after a true result.
class ZVGetPassportToken : public ZekServerRequestImpl
{
    Q_OBJECT

public:
    explicit ZVGetPassportToken(QObject *parent = nullptr);

    QByteArray GetMethod() const override;
    QByteArray GetParamJson() const override;
    QString GetServerUrl() const override;
    bool RequstResult(http::HTTP_RETURN_STATE state, const http::HTTP_RETURN_RESULT &result) override;

    QByteArray GetToken() const;

private:
    bool Refuse(const QVariant &json);

    QByteArray m_token;
};

} // namespace request
} // namespace network
} // namespace Zentrova
