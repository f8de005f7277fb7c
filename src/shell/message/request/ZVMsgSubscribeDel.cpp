#include "shell/message/request/ZVMsgSubscribeDel.h"

#include "common/network/config/NetworkConfig.h"
#include "common/network/request/JsonObjectText.h"

namespace Zentrova {
namespace network {
namespace request {

ZVMsgSubscribeDel::ZVMsgSubscribeDel(QObject *parent)
    : MsgSettingRequest(parent)
{
}

QByteArray ZVMsgSubscribeDel::GetMethod() const
{
    return QByteArrayLiteral("zentrova.message.subscribe.del");
}

QByteArray ZVMsgSubscribeDel::GetParamJson() const
{
    return JsonObjectText()
        .Add(QStringLiteral("category_identity"), categoryIdentity)
        .Add(QStringLiteral("message_identity"), messageIdentity)
        .Utf8();
}

QString ZVMsgSubscribeDel::GetServerUrl() const
{
    return config::NetworkConfig::Instance()->GetMsgUrl();
}

bool ZVMsgSubscribeDel::RequstResult(http::HTTP_RETURN_STATE, const http::HTTP_RETURN_RESULT &result)
{
    const ReplyRule rule{QStringLiteral("zentrova.handle.result.response"),
                         QStringLiteral("handleResult"),
                         QStringLiteral("true"),
                         messageIdentity,
                         tr("取消订阅%1类型消息失败，请稍后再试！ (%2)"),
                         tr("取消订阅%1类型消息失败，请稍后再试！"),
                         tr("取消订阅%1类型消息失败，请稍后重试")};
    const bool done = ReadReply(result, rule);
    emit requestFinished(categoryIdentity, messageIdentity, done);
    return done;
}

} // namespace request
} // namespace network
} // namespace Zentrova
