/*
 * Sends a follow or leave request for a service number to the platform URL and reports the outcome
 * as one boolean, which RequstResult gets from the inherited ReadReply.
 */
#include "shell/message/request/ZVServernoSub.h"

#include "common/network/config/NetworkConfig.h"
#include "common/network/request/JsonObjectText.h"

namespace Zentrova {
namespace network {
namespace request {

ZVServernoSub::ZVServernoSub(QObject *parent)
    : MsgSettingRequest(parent)
{
}

QByteArray ZVServernoSub::GetMethod() const
{
    return QByteArrayLiteral("zentrova.serverno.sub");
}

QByteArray ZVServernoSub::GetParamJson() const
{
    // Both values are added as the caller set them, without conversion, so subFlag must already be
    // the text "1" or "0".
    return JsonObjectText()
        .Add(QStringLiteral("servicenoId"), servicenoId)
        .Add(QStringLiteral("subFlag"), subFlag)
        .Utf8();
}

QString ZVServernoSub::GetServerUrl() const
{
    return config::NetworkConfig::Instance()->GetPlatformUrl();
}

bool ZVServernoSub::RequstResult(http::HTTP_RETURN_STATE, const http::HTTP_RETURN_RESULT &result)
{
    // The fourth entry stays empty because these texts name no service number; their one
    // placeholder is in the first text.
    const ReplyRule rule{QStringLiteral("zentrova.serviceno.sub.get_response"),
                         QStringLiteral("subResult"),
                         QStringLiteral("success"),
                         QString(),
                         tr("服务号订阅或取消失败，请稍后再试！ (%1)"),
                         tr("服务号订阅或取消失败，请稍后再试！"),
                         tr("服务号订阅或取消失败，请稍后重试")};
    const bool done = ReadReply(result, rule);
    emit requestFinished(done);
    return done;
}

} // namespace request
} // namespace network
} // namespace Zentrova
