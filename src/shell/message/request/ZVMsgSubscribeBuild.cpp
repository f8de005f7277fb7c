/*
 * Gives the shared subscription request its subscribe method name and failure wording.
 */
#include "shell/message/request/ZVMsgSubscribeBuild.h"

namespace Zentrova {
namespace network {
namespace request {

ZVMsgSubscribeBuild::ZVMsgSubscribeBuild(QObject *parent)
    : MsgSubscribeRequest(parent)
{
}

QByteArray ZVMsgSubscribeBuild::GetMethod() const
{
    return QByteArrayLiteral("zentrova.message.subscribe.build");
}

ZVMsgSubscribeBuild::FailureTexts ZVMsgSubscribeBuild::Failures() const
{
    // The order must follow FailureTexts; a swap would still compile, as each member is a QString.
    return {tr("订阅%1类型消息失败，请稍后再试！ (%2)"), tr("订阅%1类型消息失败，请稍后再试！"),
            tr("订阅%1类型消息失败，请稍后重试")};
}

} // namespace request
} // namespace network
} // namespace Zentrova
