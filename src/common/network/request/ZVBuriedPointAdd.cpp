/*
 * Sends one event record through the service-server request path and judges the reply.
 * SetPointInfo stores the fields and GetParamJson reads them when the form is filled, so it has to
 * run before the request starts; otherwise the texts go out empty and the time as 0.
 */
#include "common/network/request/ZVBuriedPointAdd.h"

#include "common/network/request/JsonObjectText.h"

namespace Zentrova {
namespace network {
namespace request {

ZVBuriedPointAdd::ZVBuriedPointAdd(QObject *parent)
    : ZekServerRequestImpl(parent)
{
}

void ZVBuriedPointAdd::SetPointInfo(const QString &bizType, const QString &opObject, const QString &opType,
                                    const QString &bizId, int opTime, const QString &opContent,
                                    const QString &visitSource, const QString &accountType)
{
    m_bizType = bizType;
    m_opObject = opObject;
    m_opType = opType;
    m_bizId = bizId;
    m_opTime = opTime;
    m_opContent = opContent;
    m_visitSource = visitSource;
    m_accountType = accountType;
}

QByteArray ZVBuriedPointAdd::GetMethod() const
{
    return QByteArrayLiteral("zentrova.buried.point.add");
}

// The content travels as Base64 of its UTF-8 bytes, so "ok" is sent as "b2s="; the other texts are
// only JSON-escaped.
QByteArray ZVBuriedPointAdd::GetParamJson() const
{
    return JsonObjectText()
        .Add(QStringLiteral("biz_type"), m_bizType)
        .Add(QStringLiteral("op_object"), m_opObject)
        .Add(QStringLiteral("op_type"), m_opType)
        .Add(QStringLiteral("biz_id"), m_bizId)
        .Add(QStringLiteral("op_time"), qint64(m_opTime))
        .Add(QStringLiteral("op_content"), QString::fromLatin1(m_opContent.toUtf8().toBase64()))
        .Add(QStringLiteral("visit_source"), m_visitSource)
        .Add(QStringLiteral("account_type"), m_accountType)
        .Utf8();
}

QByteArray ZVBuriedPointAdd::GetVersion() const
{
    return QByteArrayLiteral("1.0");
}

// A time-out object is valid JSON without an error_response, so CheckResultError lets it pass and
// the "timeout" member has to be looked for separately.
bool ZVBuriedPointAdd::RequstResult(http::HTTP_RETURN_STATE, const http::HTTP_RETURN_RESULT &result)
{
    QVariant json;
    if (!CheckResultError(result, json))
        return false;
    return !json.toMap().contains(QStringLiteral("timeout"));
}

} // namespace request
} // namespace network
} // namespace Zentrova
