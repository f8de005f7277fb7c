/*
 * Gives the shared subscription request its cancelling method name and failure wording.
 */
#include "shell/message/request/ZVMsgSubscribeDel.h"

namespace Zentrova {
namespace network {
namespace request {

ZVMsgSubscribeDel::ZVMsgSubscribeDel(QObject *parent)
    : MsgSubscribeRequest(parent)
{
}

QByteArray ZVMsgSubscribeDel::GetMethod() const
{
    return QByteArrayLiteral("zentrova.message.subscribe.del");
}

ZVMsgSubscribeDel::FailureTexts ZVMsgSubscribeDel::Failures() const
{
    // Only the first text has a %2, because only withDetail is given a detail.
    return {tr("取消订阅%1类型消息失败，请稍后再试！ (%2)"), tr("取消订阅%1类型消息失败，请稍后再试！"),
            tr("取消订阅%1类型消息失败，请稍后重试")};
}

} // namespace request
} // namespace network
} // namespace Zentrova
