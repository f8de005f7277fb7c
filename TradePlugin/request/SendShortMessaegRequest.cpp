#include "TradePlugin/request/SendShortMessaegRequest.h"

#include "common/network/config/NetworkConfig.h"
#include "common/network/http/LogRedaction.h"
#include "common/network/request/JsonObjectText.h"
#include "common/utils/ZLog.h"

namespace Zentrova {
namespace trade {

SendShortMessaegRequest::SendShortMessaegRequest(QObject *parent)
    : ZekRequestBase(parent)
{
}

// The blocking exchange logs its body itself, bare keys and all: the password
// is masked by its value wherever a line would hold it.
void SendShortMessaegRequest::SetParam(const QString &password, const QString &identityNumber)
{
    network::http::RememberSecretForLog(password);
    m_password = password;
    m_identityNumber = identityNumber;
}

QByteArray SendShortMessaegRequest::GetMethod() const
{
    return QByteArrayLiteral("zentrova.send.coupon.verify");
}

// The server reads the keys bare, as they were always sent.
QByteArray SendShortMessaegRequest::GetParamJson() const
{
    using network::request::JsonObjectText;
    return JsonObjectText(JsonObjectText::BareKeys)
        .Add(QStringLiteral("unzip_pwd"), m_password)
        .Add(QStringLiteral("identity_num"), m_identityNumber)
        .Utf8();
}

QString SendShortMessaegRequest::GetServerUrl() const
{
    return network::config::NetworkConfig::Instance()->GetPfApiServerUrl();
}

QByteArray SendShortMessaegRequest::GetVersion() const
{
    return QByteArrayLiteral("1.0");
}

bool SendShortMessaegRequest::IsParamJsonSecret() const
{
    return true;
}

bool SendShortMessaegRequest::RequstResult(network::http::HTTP_RETURN_STATE,
                                           const network::http::HTTP_RETURN_RESULT &result)
{
    ZLOG_INFO("trade", BodyForLog(result.body));
    QVariant json;
    const QString error = CheckResultError(result, json) ? AnswerError(json) : m_errorMsg;
    emit SendShortMessageFinished(error);
    return error.isEmpty();
}

QString SendShortMessaegRequest::AnswerError(const QVariant &json)
{
    const QVariantMap answer = ValueAt(json, {"zentrova.coupon.verify.response"}).toMap();
    if (!answer.contains(QStringLiteral("code")))
        return tr("发送密码失败");
    bool numeric = false;
    if (answer.value(QStringLiteral("code")).toInt(&numeric) == 0 && numeric)
        return QString();
    // A refusal without a description must still read as a failure to callers.
    const QString description = answer.value(QStringLiteral("zh_desc")).toString();
    return description.isEmpty() ? tr("发送密码失败") : description;
}

} // namespace trade
} // namespace Zentrova
