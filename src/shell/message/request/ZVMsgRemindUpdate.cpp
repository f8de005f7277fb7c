/*
 * Sends a category's new remind type and reports whether the server took it. The fields go out as
 * JSON, and the answer is judged by the inherited ReadReply under the rule built in RequstResult.
 */
#include "shell/message/request/ZVMsgRemindUpdate.h"

#include "common/network/config/NetworkConfig.h"
#include "common/network/request/JsonObjectText.h"

namespace Zentrova {
namespace network {
namespace request {

ZVMsgRemindUpdate::ZVMsgRemindUpdate(QObject *parent)
    : MsgSettingRequest(parent)
{
}

QByteArray ZVMsgRemindUpdate::GetMethod() const
{
    return QByteArrayLiteral("zentrova.message.remind.update");
}

QByteArray ZVMsgRemindUpdate::GetParamJson() const
{
    // The platform is fixed, so the request names "pc" whatever the category.
    return JsonObjectText()
        .Add(QStringLiteral("category_identity"), categoryIdentity)
        .Add(QStringLiteral("platform"), "pc")
        .Add(QStringLiteral("remindType"), remindType)
        .Utf8();
}

QString ZVMsgRemindUpdate::GetServerUrl() const
{
    return config::NetworkConfig::Instance()->GetMsgUrl();
}

bool ZVMsgRemindUpdate::RequstResult(http::HTTP_RETURN_STATE, const http::HTTP_RETURN_RESULT &result)
{
    // The category fills %1 and the detail %2: an answer with code 5 ends the text in "(5)".
    const ReplyRule rule{QStringLiteral("zentrova.handle.result.response"),
                         QStringLiteral("handleResult"),
                         QStringLiteral("true"),
                         categoryIdentity,
                         tr("更新%1类型的提醒方式失败，请稍后再试！ (%2)"),
                         tr("更新%1类型的提醒方式失败，请稍后再试！"),
                         tr("更新%1类型的提醒方式失败，请稍后重试")};
    const bool done = ReadReply(result, rule);
    // Both fields are read at this point, so they must stay unchanged from start to reply for the
    // signal to name the change that was sent.
    emit requestFinished(categoryIdentity, remindType, done);
    return done;
}

} // namespace request
} // namespace network
} // namespace Zentrova
