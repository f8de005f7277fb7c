#pragma once

#include "common/network/request/ZekRequestImpl.h"

namespace Zentrova {
namespace network {
namespace request {

// Fetches the service server's RSA public key that protects the login body.
// The server sends the key's Base64 lines; they are wrapped into PEM here.
class VasRequestPubKey : public ZekRequestImpl
{
    Q_OBJECT

public:
    explicit VasRequestPubKey(QObject *parent = nullptr);

    QByteArray GetMethod() const override;
    QByteArray GetParamJson() const override;
    QString GetServerUrl() const override;
    bool RequstResult(http::HTTP_RETURN_STATE state, const http::HTTP_RETURN_RESULT &result) override;
    void FillParams(ParamMap &params) override;
    QByteArray Sign(const ParamMap &params) const override;

signals:
    // errorMsg empty: pubKey is the PEM key; otherwise pubKey is the raw reply body.
    void GetPubKeyFinish(QByteArray pubKey, QString errorMsg);

private:
    static bool IsKeyReply(const http::HTTP_RETURN_RESULT &result);
};

} // namespace request
} // namespace network
} // namespace Zentrova
