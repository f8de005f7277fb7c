#include "shell/plugin/request/ZVTradePrivilege.h"

#include "common/network/config/NetworkConfig.h"

namespace Zentrova {
namespace Plugin {
namespace request {

ZVTradePrivilege::ZVTradePrivilege(QObject *parent)
    : PluginRequestImpl(parent)
{
}

QByteArray ZVTradePrivilege::GetMethod() const
{
    return QByteArrayLiteral("zentrova.auth.check");
}

QByteArray ZVTradePrivilege::GetParamJson() const
{
    return QByteArrayLiteral("{}");
}

QString ZVTradePrivilege::GetServerUrl() const
{
    return network::config::NetworkConfig::Instance()->GetCertUrl();
}

// A reply that does not decrypt to this run's time stamp is refused before
// anything is read, and the flag keeps what it held.
bool ZVTradePrivilege::RequstResult(network::http::HTTP_RETURN_STATE,
                                    const network::http::HTTP_RETURN_RESULT &result)
{
    QByteArray body = result.body;
    if (!DecryptResultAndCheck(body))
        return false;
    m_bHasPrivilege = false;
    const PluginReplyTexts texts{QStringLiteral("zentrova.handle.result.response"), tr("获取订单权限失败，错误码%1"),
                                 tr("获取订单权限失败，请稍后再试！")};
    QVariantMap response;
    if (!ReadResponse(network::http::HTTP_RETURN_RESULT(result.statusCode, body), texts, response))
        return false;
    m_bHasPrivilege = response.value(QStringLiteral("handleResult")).toString() == QLatin1String("true");
    return true;
}

bool ZVTradePrivilege::HasPrivilege() const
{
    return m_bHasPrivilege;
}

} // namespace request
} // namespace Plugin
} // namespace Zentrova
