/*
 * Requests the service server's public key and turns the reply into PEM text. FillParams assembles
 * and signs the request's parameters, and RequstResult reads the answer. It emits GetPubKeyFinish
 * in both outcomes, so a receiver has to look at the error text before it uses the bytes as a key.
 */
#include "shell/login/VasRequestPubKey.h"

#include "common/network/config/NetworkConfig.h"
#include "common/utils/ZLog.h"

namespace Zentrova {
namespace network {
namespace request {

VasRequestPubKey::VasRequestPubKey(QObject *parent)
    : ZekRequestImpl(parent)
{
}

QByteArray VasRequestPubKey::GetMethod() const
{
    return QByteArrayLiteral("zentrova.publickey.get");
}

QByteArray VasRequestPubKey::GetParamJson() const
{
    return QByteArrayLiteral("{}");
}

QString VasRequestPubKey::GetServerUrl() const
{
    return config::NetworkConfig::Instance()->GetLoginUrl();
}

bool VasRequestPubKey::RequstResult(http::HTTP_RETURN_STATE, const http::HTTP_RETURN_RESULT &result)
{
    if (!IsKeyReply(result)) {
        m_errorMsg = tr("登录失败，请稍后重试！ (%1)").arg(result.statusCode);
        ZLOG_ERROR("main", QStringLiteral("[%1] request return %2").arg(MethodText(), BodyForLog(result.body)));
        emit GetPubKeyFinish(result.body, m_errorMsg);
        return false;
    }
    // The reply's last line ends in a line feed, so the end marker follows directly.
    const QByteArray pem = QByteArrayLiteral("-----BEGIN PUBLIC KEY-----\n") + result.body
                           + QByteArrayLiteral("-----END PUBLIC KEY-----");
    emit GetPubKeyFinish(pem, m_errorMsg);
    return true;
}

void VasRequestPubKey::FillParams(ParamMap &params)
{
    params.insert("timestamp", ServerTimestamp());
    params.insert("method", GetMethod());
    params.insert("zeltro_param_json", GetParamJson());
    params.insert("v", GetVersion());
    // The sign goes in last because it is computed over the parameters already in the map; one
    // added after it would not be covered.
    params.insert("sign", Sign(params));
}

QByteArray VasRequestPubKey::Sign(const ParamMap &params) const
{
    return ServiceSign(params);
}

bool VasRequestPubKey::IsKeyReply(const http::HTTP_RETURN_RESULT &result)
{
    // Status 200 alone is not enough: a body that names error_response would otherwise be wrapped
    // and passed on as a key.
    return result.statusCode == 200 && !result.body.isEmpty() && !result.body.contains("error_response");
}

} // namespace request
} // namespace network
} // namespace Zentrova
