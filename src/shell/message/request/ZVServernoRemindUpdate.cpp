/*
 * Sends a service number's new reminder type to the message URL and reduces the reply to one
 * boolean. The overrides supply method name, parameters and address; RequstResult hands a rule to
 * the inherited ReadReply and emits its verdict.
 */
#include "shell/message/request/ZVServernoRemindUpdate.h"

#include "common/network/config/NetworkConfig.h"
#include "common/network/request/JsonObjectText.h"

namespace Zentrova {
namespace message {

ZVServernoRemindUpdate::ZVServernoRemindUpdate(QObject *parent)
    : network::request::MsgSettingRequest(parent)
{
}

QByteArray ZVServernoRemindUpdate::GetMethod() const
{
    return QByteArrayLiteral("zentrova.serverno.remind.update");
}

QByteArray ZVServernoRemindUpdate::GetParamJson() const
{
    // Both integers travel as JSON text: a remindType of 2 is added as "2".
    return network::request::JsonObjectText()
        .Add(QStringLiteral("servicenoId"), QString::number(servicenoId))
        .Add(QStringLiteral("remindType"), QString::number(remindType))
        .Utf8();
}

QString ZVServernoRemindUpdate::GetServerUrl() const
{
    return network::config::NetworkConfig::Instance()->GetMsgUrl();
}

bool ZVServernoRemindUpdate::RequstResult(network::http::HTTP_RETURN_STATE,
                                          const network::http::HTTP_RETURN_RESULT &result)
{
    // The id goes into the rule as text, as it was sent. The transport state is ignored, so the
    // verdict rests on the result alone.
    const ReplyRule rule{QStringLiteral("zentrova.handle.result.response"),
                         QStringLiteral("handleResult"),
                         QStringLiteral("true"),
                         QString::number(servicenoId),
                         tr("更新%1服务号的提醒方式失败，请稍后再试！ (%2)"),
                         tr("更新%1服务号的提醒方式失败，请稍后再试！"),
                         tr("更新%1服务号的提醒方式失败，请稍后重试")};
    // Slots connected directly to requestFinished run before this method returns.
    const bool done = ReadReply(result, rule);
    emit requestFinished(done);
    return done;
}

} // namespace message
} // namespace Zentrova
