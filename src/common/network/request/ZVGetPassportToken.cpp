/*
 * Fetches a token with an empty parameter object and keeps it only if the reply is complete.
 * RequstResult goes from the common check to the response object, its code and the token itself,
 * and a failure at one of these steps leaves a message in m_errorMsg. GetToken is meaningful only
 * after a true result.
 */
#include "common/network/request/ZVGetPassportToken.h"

#include "common/network/config/NetworkConfig.h"
#include "common/network/http/LogRedaction.h"
#include "common/utils/ZLog.h"

namespace Zentrova {
namespace network {
namespace request {

ZVGetPassportToken::ZVGetPassportToken(QObject *parent)
    : ZekServerRequestImpl(parent)
{
}

QByteArray ZVGetPassportToken::GetMethod() const
{
    return QByteArrayLiteral("zentrova.nptoken.get");
}

QByteArray ZVGetPassportToken::GetParamJson() const
{
    return QByteArrayLiteral("{}");
}

QString ZVGetPassportToken::GetServerUrl() const
{
    return config::NetworkConfig::Instance()->GetPlatformUrl();
}

bool ZVGetPassportToken::RequstResult(http::HTTP_RETURN_STATE, const http::HTTP_RETURN_RESULT &result)
{
    // Cleared first, so that a failed reply on a reused object does not leave the earlier token
    // readable.
    m_token.clear();
    QVariant json;
    QVariantMap response;
    if (!CheckResultError(result, json)
        || !GetResponseObject(json, QStringLiteral("zentrova.nptoken.get_response"), response))
        return Refuse(json);
    // A missing code reads as 0 and goes on to the token test below.
    const int code = response.value(QStringLiteral("code")).toInt();
    if (code != 0) {
        ZLOG_ERROR("main", QStringLiteral("api[%1] request failed! json:%2").arg(MethodText(), BodyForLog(result.body)));
        m_errorMsg = tr("免登接口调用失败，错误码%1").arg(code);
        return false;
    }
    // Success without a token would open the pages with nothing to log in with.
    m_token = response.value(QStringLiteral("nptoken")).toString().toUtf8();
    http::RememberSecretForLog(QString::fromUtf8(m_token));
    return !m_token.isEmpty() || Refuse(json);
}

QByteArray ZVGetPassportToken::GetToken() const
{
    return m_token;
}

// Replaces the text CheckResultError set, which may be the raw reply, with a fixed sentence and a
// code.
bool ZVGetPassportToken::Refuse(const QVariant &json)
{
    m_errorMsg = FailureText(tr("免登失败，请稍后再试！"), json);
    return false;
}

} // namespace request
} // namespace network
} // namespace Zentrova
