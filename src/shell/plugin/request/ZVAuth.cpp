#include "shell/plugin/request/ZVAuth.h"

namespace Zentrova {
namespace Plugin {
namespace request {

ZVAuth::ZVAuth(QObject *parent)
    : PluginAuthorizeRequest(parent)
{
}

QByteArray ZVAuth::GetMethod() const
{
    return QByteArrayLiteral("zentrova.plugin.authorize.submit");
}

// The server answers a submit under the check's response name.
bool ZVAuth::RequstResult(network::http::HTTP_RETURN_STATE, const network::http::HTTP_RETURN_RESULT &result)
{
    const PluginReplyTexts texts{QStringLiteral("plugin_authorize_get_response"), tr("授权接口调用失败，错误码%1"),
                                 tr("授权失败，请稍后再试！")};
    QVariantMap authorize;
    return ReadAuthorize(result, texts, authorize);
}

} // namespace request
} // namespace Plugin
} // namespace Zentrova
