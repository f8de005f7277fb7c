#include "shell/plugin/request/ZVAuth.h"

namespace Zentrova {
namespace Plugin {
namespace request {

ZVAuth::ZVAuth(QObject *parent)
    : PluginRequestImpl(parent)
{
}

QByteArray ZVAuth::GetMethod() const
{
    return QByteArrayLiteral("zentrova.plugin.authorize.submit");
}

QByteArray ZVAuth::GetParamJson() const
{
    return QStringLiteral("{\"category_id\": %1,\"plugin_id\": %2}").arg(m_nCategoryId).arg(m_nPluginId).toUtf8();
}

// The server answers a submit under the check's response name.
bool ZVAuth::RequstResult(network::http::HTTP_RETURN_STATE, const network::http::HTTP_RETURN_RESULT &result)
{
    const PluginReplyTexts texts{QStringLiteral("plugin_authorize_get_response"), tr("授权接口调用失败，错误码%1"),
                                 tr("授权失败，请稍后再试！")};
    QVariantMap response;
    if (!ReadResponse(result, texts, response))
        return false;
    const QVariantMap authorize = response.value(QStringLiteral("plugin_authorize")).toMap();
    m_strAccessToken = authorize.value(QStringLiteral("access_token")).toString();
    m_strUid = authorize.value(QStringLiteral("uid")).toString();
    m_strNickName = authorize.value(QStringLiteral("nick_name")).toString();
    return true;
}

void ZVAuth::SetPlugin(int categoryId, int pluginId)
{
    m_nCategoryId = categoryId;
    m_nPluginId = pluginId;
}

QString ZVAuth::GetAccessToken() const
{
    return m_strAccessToken;
}

QString ZVAuth::GetUid() const
{
    return m_strUid;
}

QString ZVAuth::GetNickName() const
{
    return m_strNickName;
}

} // namespace request
} // namespace Plugin
} // namespace Zentrova
