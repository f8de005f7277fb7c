/*
 * Asks whether a plug-in is authorised and keeps the consent page next to the fields that
 * PluginAuthorizeRequest stores. The base class builds the parameters and reads the record; only
 * the page is taken here.
 */
#include "shell/plugin/request/ZVAuthCheck.h"

namespace Zentrova {
namespace Plugin {
namespace request {

ZVAuthCheck::ZVAuthCheck(QObject *parent)
    : PluginAuthorizeRequest(parent)
{
}

QByteArray ZVAuthCheck::GetMethod() const
{
    return QByteArrayLiteral("zentrova.plugin.authorize.get");
}

bool ZVAuthCheck::RequstResult(network::http::HTTP_RETURN_STATE, const network::http::HTTP_RETURN_RESULT &result)
{
    // For code 7 the first message ends in "(7)"; the second is the stem used when the common
    // check refuses.
    const PluginReplyTexts texts{QStringLiteral("plugin_authorize_get_response"),
                                 tr("获取授权信息失败，请稍后再试！ (%1)"), tr("获取授权信息失败，请稍后再试！")};
    QVariantMap authorize;
    if (!ReadAuthorize(result, texts, authorize))
        return false;
    m_strAuthorizePage = authorize.value(QStringLiteral("authorize_page")).toString();
    return true;
}

// Overwrites both arguments, with empty text where the last answer had none.
void ZVAuthCheck::GetAuthInfo(QString &accessToken, QString &authorizePage) const
{
    accessToken = GetAccessToken();
    authorizePage = m_strAuthorizePage;
}

QString ZVAuthCheck::GetAuthorizePage() const
{
    return m_strAuthorizePage;
}

} // namespace request
} // namespace Plugin
} // namespace Zentrova
