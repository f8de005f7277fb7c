#pragma once

#include "common/network/request/ZekRequestImpl.h"
#include "shell/login/LOGIN_RESPONSE.h"

namespace Zentrova {
namespace network {
namespace request {

// The login itself: name, password digest, client identifier, version and the
// per-login AES key go out RSA-encrypted under the server's public key; the
// account's token, keys and shop come back AES-encrypted under the per-login
// key, which both directions read from the shared state.
class LoginRequet : public ZekRequestImpl
{
    Q_OBJECT

public:
    explicit LoginRequet(QObject *parent = nullptr);

    // password: the 32 lower-case hex digits of the password's MD5 digest.
    void SetLoginInfo(const QString &name, const QString &password);
    void SetPubKey(const QByteArray &pem);

    QByteArray GetMethod() const override;
    // {"body":"<Base64 of the RSA cipher text of the login text>"}
    QByteArray GetParamJson() const override;
    QString GetServerUrl() const override;
    bool RequstResult(http::HTTP_RETURN_STATE state, const http::HTTP_RETURN_RESULT &result) override;
    void FillParams(ParamMap &params) override;
    QByteArray Sign(const ParamMap &params) const override;

signals:
    // errorMsg empty means success; otherwise reponse holds its initial values.
    void LoginRequestFinish(const LOGIN_RESPONSE &reponse, const QString &errorMsg);

protected:
    bool IsParamJsonSecret() const override;

private:
    QByteArray LoginText() const;
    bool ReadReply(const QByteArray &body, QVariantMap &reply) const;
    // The refusal text: the server's description, or a generic text with the code.
    static QString RefusalText(const QVariantMap &reply);
    static LOGIN_RESPONSE ToResponse(const QVariantMap &reply);
    bool Fail(const QString &errorMsg);

    QString m_name;
    QString m_password;
    QByteArray m_pubKey;
};

} // namespace request
} // namespace network
} // namespace Zentrova
