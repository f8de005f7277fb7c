#include "shell/plugin/request/ZVAuthCheck.h"

namespace Zentrova {
namespace Plugin {
namespace request {

ZVAuthCheck::ZVAuthCheck(QObject *parent)
    : PluginRequestImpl(parent)
{
}

QByteArray ZVAuthCheck::GetMethod() const
{
    return QByteArrayLiteral("zentrova.plugin.authorize.get");
}

QByteArray ZVAuthCheck::GetParamJson() const
{
    return QStringLiteral("{\"category_id\": %1,\"plugin_id\": %2}").arg(m_nCategoryId).arg(m_nPluginId).toUtf8();
}

bool ZVAuthCheck::RequstResult(network::http::HTTP_RETURN_STATE, const network::http::HTTP_RETURN_RESULT &result)
{
    const PluginReplyTexts texts{QStringLiteral("plugin_authorize_get_response"),
                                 tr("获取授权信息失败，请稍后再试！ (%1)"), tr("获取授权信息失败，请稍后再试！")};
    QVariantMap response;
    if (!ReadResponse(result, texts, response))
        return false;
    const QVariantMap authorize = response.value(QStringLiteral("plugin_authorize")).toMap();
    m_strAccessToken = authorize.value(QStringLiteral("access_token")).toString();
    m_strAuthorizePage = authorize.value(QStringLiteral("authorize_page")).toString();
    m_strUid = authorize.value(QStringLiteral("uid")).toString();
    m_strNickName = authorize.value(QStringLiteral("nick_name")).toString();
    return true;
}

void ZVAuthCheck::SetPlugin(int categoryId, int pluginId)
{
    m_nCategoryId = categoryId;
    m_nPluginId = pluginId;
}

void ZVAuthCheck::GetAuthInfo(QString &accessToken, QString &authorizePage) const
{
    accessToken = m_strAccessToken;
    authorizePage = m_strAuthorizePage;
}

QString ZVAuthCheck::GetAccessToken() const
{
    return m_strAccessToken;
}

QString ZVAuthCheck::GetAuthorizePage() const
{
    return m_strAuthorizePage;
}

QString ZVAuthCheck::GetUid() const
{
    return m_strUid;
}

QString ZVAuthCheck::GetNickName() const
{
    return m_strNickName;
}

} // namespace request
} // namespace Plugin
} // namespace Zentrova
