/*
 * Carries a message query from reply to result: the subclass names its method, parameters and
 * response object, and this class checks the reply, hands that object to ReadResults and signals
 * the outcome. Results are cleared first, so a failed reply leaves none behind. The error text or
 * the results are in place before requestFinished goes out, so directly connected slots can read
 * them.
 */
#include "message/request/MsgQueryBase.h"

#include "common/network/config/NetworkConfig.h"
#include "common/utils/ZLog.h"

namespace Zentrova {
namespace message {

MsgQueryBase::MsgQueryBase(QObject *parent)
    : ZekServerRequestImpl(parent)
{
}

void MsgQueryBase::BeforeRequest()
{
    ClearResults();
}

QString MsgQueryBase::GetServerUrl() const
{
    return network::config::NetworkConfig::Instance()->GetMsgUrl();
}

bool MsgQueryBase::RequstResult(network::http::HTTP_RETURN_STATE, const network::http::HTTP_RETURN_RESULT &result)
{
    ClearResults();
    QVariant json;
    QVariantMap response;
    // The order matters: CheckResultError works on json first, and GetResponseObject then takes
    // the named object from it.
    if (!CheckResultError(result, json) || !GetResponseObject(json, ResponseName(), response)) {
        m_errorMsg = FailureText(FailureSentence(), json);
        return Finish(false);
    }
    // A reply without a code reads as 0 and so counts as success.
    const int code = response.value(QStringLiteral("code")).toInt();
    if (code != 0) {
        ZLOG_ERROR("main", QStringLiteral("api[%1] request failed! json:%2").arg(MethodText(), BodyForLog(result.body)));
        m_errorMsg = tr("获取消息分类接口调用失败，错误码%1").arg(code);
        return Finish(false);
    }
    ReadResults(response);
    return Finish(true);
}

QString MsgQueryBase::FailureSentence() const
{
    return tr("获取消息类别失败，请稍后再试！");
}

QList<QVariantMap> MsgQueryBase::ElementsOf(const QVariant &array)
{
    QList<QVariantMap> elements;
    for (const QVariant &element : array.toList())
        elements.append(element.toMap());
    return elements;
}

bool MsgQueryBase::IntFlag(const QVariant &value)
{
    // Any non-zero number is true; the text "true" converts to 0 and gives false.
    return value.toInt() != 0;
}

QList<QSharedPointer<_tagMsgRemindInfo>> MsgQueryBase::ReadReminds(const QVariant &array, bool withStatus)
{
    QList<QSharedPointer<_tagMsgRemindInfo>> reminds;
    for (const QVariantMap &object : ElementsOf(array)) {
        auto remind = QSharedPointer<_tagMsgRemindInfo>::create();
        remind->checked = IntFlag(object.value(QStringLiteral("checked")));
        remind->id = object.value(QStringLiteral("id")).toInt();
        remind->remindName = object.value(QStringLiteral("remindName")).toString();
        // Without the flag, status stays as the new record was created.
        if (withStatus)
            remind->status = object.value(QStringLiteral("status")).toInt();
        reminds.append(remind);
    }
    return reminds;
}

bool MsgQueryBase::Finish(bool success)
{
    emit requestFinished(success);
    return success;
}

} // namespace message
} // namespace Zentrova
