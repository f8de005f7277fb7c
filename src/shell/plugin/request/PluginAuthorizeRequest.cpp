/*
 * Holds what the authorisation check and submit have in common: the parameters naming the plug-in
 * and the reading of the answered record. A subclass passes its reply and texts to ReadAuthorize,
 * which keeps token, uid and nick name for the getters and hands back the whole record for further
 * fields.
 */
#include "shell/plugin/request/PluginAuthorizeRequest.h"

namespace Zentrova {
namespace Plugin {
namespace request {

PluginAuthorizeRequest::PluginAuthorizeRequest(QObject *parent)
    : PluginRequestImpl(parent)
{
}

QByteArray PluginAuthorizeRequest::GetParamJson() const
{
    return QStringLiteral("{\"category_id\": %1,\"plugin_id\": %2}").arg(m_nCategoryId).arg(m_nPluginId).toUtf8();
}

bool PluginAuthorizeRequest::ReadAuthorize(const network::http::HTTP_RETURN_RESULT &result,
                                           const PluginReplyTexts &texts, QVariantMap &authorize)
{
    QVariantMap response;
    // On failure neither authorize nor the kept fields are touched.
    if (!ReadResponse(result, texts, response))
        return false;
    // Without this member the map is empty, so all three fields are cleared, yet the result is
    // true.
    authorize = response.value(QStringLiteral("plugin_authorize")).toMap();
    m_strAccessToken = authorize.value(QStringLiteral("access_token")).toString();
    m_strUid = authorize.value(QStringLiteral("uid")).toString();
    m_strNickName = authorize.value(QStringLiteral("nick_name")).toString();
    return true;
}

void PluginAuthorizeRequest::SetPlugin(int categoryId, int pluginId)
{
    m_nCategoryId = categoryId;
    m_nPluginId = pluginId;
}

QString PluginAuthorizeRequest::GetAccessToken() const
{
    return m_strAccessToken;
}

QString PluginAuthorizeRequest::GetUid() const
{
    return m_strUid;
}

QString PluginAuthorizeRequest::GetNickName() const
{
    return m_strNickName;
}

} // namespace request
} // namespace Plugin
} // namespace Zentrova
