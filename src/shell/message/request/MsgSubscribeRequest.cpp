/*
 * Holds what subscribing and cancelling share: the two identity fields, the server address and the
 * reading of the answer. A derived class supplies the failure texts through Failures, which
 * RequstResult puts into the rule for ReadReply.
 */
#include "shell/message/request/MsgSubscribeRequest.h"

#include "common/network/config/NetworkConfig.h"
#include "common/network/request/JsonObjectText.h"

namespace Zentrova {
namespace network {
namespace request {

MsgSubscribeRequest::MsgSubscribeRequest(QObject *parent)
    : MsgSettingRequest(parent)
{
}

QByteArray MsgSubscribeRequest::GetParamJson() const
{
    return JsonObjectText()
        .Add(QStringLiteral("category_identity"), categoryIdentity)
        .Add(QStringLiteral("message_identity"), messageIdentity)
        .Utf8();
}

QString MsgSubscribeRequest::GetServerUrl() const
{
    return config::NetworkConfig::Instance()->GetMsgUrl();
}

// The transport state is ignored; success is judged from the result alone.
bool MsgSubscribeRequest::RequstResult(http::HTTP_RETURN_STATE, const http::HTTP_RETURN_RESULT &result)
{
    const FailureTexts texts = Failures();
    const ReplyRule rule{QStringLiteral("zentrova.handle.result.response"),
                         QStringLiteral("handleResult"),
                         QStringLiteral("true"),
                         messageIdentity,
                         texts.withDetail,
                         texts.plain,
                         texts.retry};
    const bool done = ReadReply(result, rule);
    // Emitted after ReadReply, so a directly connected slot already finds the error text set. It
    // carries both identities, which tell the receiver which item was answered.
    emit requestFinished(categoryIdentity, messageIdentity, done);
    return done;
}

} // namespace request
} // namespace network
} // namespace Zentrova
