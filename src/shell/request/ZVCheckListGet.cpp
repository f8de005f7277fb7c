#include "shell/request/ZVCheckListGet.h"

#include "common/network/config/NetworkConfig.h"
#include "common/network/request/JsonObjectText.h"
#include "common/utils/HubnestHelp.h"
#include "common/utils/ZLog.h"

namespace Zentrova {
namespace network {
namespace request {

ZVCheckListGet::ZVCheckListGet(QObject *parent)
    : ZekServerRequestImpl(parent)
{
}

QByteArray ZVCheckListGet::GetMethod() const
{
    return QByteArrayLiteral("zentrova.client.checklist");
}

QByteArray ZVCheckListGet::GetParamJson() const
{
    // The server reads the key unquoted, as it has always been sent.
    using network::request::JsonObjectText;
    return JsonObjectText(JsonObjectText::BareKeys)
        .Add(QStringLiteral("assistId"), utils::HubnestHelp::Instance()->GetUUID())
        .Utf8();
}

QString ZVCheckListGet::GetServerUrl() const
{
    return config::NetworkConfig::Instance()->GetMsgUrl();
}

bool ZVCheckListGet::RequstResult(http::HTTP_RETURN_STATE, const http::HTTP_RETURN_RESULT &result)
{
    QVariant json;
    if (!CheckResultError(result, json))
        return false;
    QVariantMap response;
    // The response object is named unlike the method; a reply without it is refused.
    const int code = GetResponseObject(json, QStringLiteral("zentrova.handle.result.response"), response)
        ? response.value(QStringLiteral("code")).toInt()
        : RejectedReplyCode;
    if (code != 0) {
        ZLOG_ERROR("main", QStringLiteral("api[%1] request failed! json:%2").arg(MethodText(), BodyForLog(result.body)));
        m_errorMsg = tr("向ISV发送消息的白名单接口调用失败，错误码%1").arg(code);
        return false;
    }
    handleResult = response.value(QStringLiteral("handleResult")).toBool();
    emit requestFinished(true);
    return true;
}

} // namespace request
} // namespace network
} // namespace Zentrova
