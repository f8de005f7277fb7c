/*
 * Exchanges a test plug-in's key, secret and redirect address for an access token and the user it
 * belongs to. SetParams supplies what GetParamJson writes, and RequstResult fills the fields that
 * the getters return. A failed reply leaves those fields as they were, so the result must be
 * checked before they are used.
 */
#include "shell/plugin/request/ISVGetToken.h"

#include "common/network/request/JsonText.h"

namespace Zentrova {
namespace Plugin {
namespace request {

using network::request::JsonEscaped;

ISVGetToken::ISVGetToken(QObject *parent)
    : PluginRequestImpl(parent)
{
}

QByteArray ISVGetToken::GetMethod() const
{
    return QByteArrayLiteral("zentrova.isv.test.accesstoken.get");
}

QByteArray ISVGetToken::GetParamJson() const
{
    // One arg call with three texts fills all places in a single pass. Chained calls would also
    // replace a "%2" that happens to stand inside the app key.
    return QStringLiteral("{\"app_key\":\"%1\",\"app_secret\":\"%2\",\"redirect_url\":\"%3\"}")
        .arg(JsonEscaped(m_strAppKey), JsonEscaped(m_strAppSecret), JsonEscaped(m_strRedirectUrl))
        .toUtf8();
}

// The test server answers the keys in its response object itself.
bool ISVGetToken::RequstResult(network::http::HTTP_RETURN_STATE, const network::http::HTTP_RETURN_RESULT &result)
{
    const PluginReplyTexts texts{QStringLiteral("isv_test_token_get_response"), tr("ISV测试接口调用失败，错误码%1"),
                                 QString()};
    QVariantMap response;
    if (!ReadResponse(result, texts, response))
        return false;
    // Absent keys become empty text without making the request fail.
    m_strAccessToken = response.value(QStringLiteral("access_token")).toString();
    m_strUid = response.value(QStringLiteral("uid")).toString();
    m_strNickName = response.value(QStringLiteral("nick_name")).toString();
    return true;
}

void ISVGetToken::SetParams(const QString &appKey, const QString &appSecret, const QString &redirectUrl)
{
    m_strAppKey = appKey;
    m_strAppSecret = appSecret;
    m_strRedirectUrl = redirectUrl;
}

QString ISVGetToken::GetAccessToken() const
{
    return m_strAccessToken;
}

QString ISVGetToken::GetUid() const
{
    return m_strUid;
}

QString ISVGetToken::GetNickName() const
{
    return m_strNickName;
}

} // namespace request
} // namespace Plugin
} // namespace Zentrova
